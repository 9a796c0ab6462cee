#pragma once
// The item table, resource "item_data": names, pictures and stack sizes of inventory items.

#include <optional>
#include <string>

#include "tables/Items.h"
#include "tables/XmlDataLoad.h"

class ItemData : public XmlTable<Items> {
public:
    explicit ItemData(platform::TextResources resources = platform::TextResources::Default());

    using XmlTable::GetID;
    // The first row whose English or, failing that, Korean name matches; 0 when none.
    int GetID(const std::string& strName) const;
    Items GetItems(int nID) const;  // an all-zero row when absent
    std::optional<std::string> GetName(int nID) const { return FieldOf(nID, &Items::strName); }
    std::optional<std::string> GetNameKr(int nID) const { return FieldOf(nID, &Items::strNamekr); }
    std::optional<std::string> GetPicture(int nID) const { return FieldOf(nID, &Items::strPicture); }
    std::optional<std::string> GetComment(int nID) const { return FieldOf(nID, &Items::strComment); }
    std::optional<std::string> GetComment_kr(int nID) const { return FieldOf(nID, &Items::strComment_kr); }
    ITEM_TYPE GetType(int nID) const { return FieldOf(nID, &Items::eType); }
    int GetWidth(int nID) const { return FieldOf(nID, &Items::nWidth); }
    int GetHeight(int nID) const { return FieldOf(nID, &Items::nHeight); }
    int GetLevel(int nID) const { return FieldOf(nID, &Items::nLevel); }
    int GetStack(int nID) const { return FieldOf(nID, &Items::nStack); }
    int GetGold(int nID) const { return FieldOf(nID, &Items::nGold); }
    int GetCash(int nID) const { return FieldOf(nID, &Items::nCash); }
    int GetGauge(int nID) const { return FieldOf(nID, &Items::nGauge); }
};
