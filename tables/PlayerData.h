/*
 * Offers the character rows as one getter per field, each looking the row up by id again in the
 * list that the base class filled during construction.
 */
#pragma once
// The character table, resource "player_data".

#include <optional>
#include <string>

#include "tables/PlayerStats.h"
#include "tables/XmlDataLoad.h"

class PlayerData : public XmlTable<PlayerStats> {
public:
    explicit PlayerData(platform::TextResources resources = platform::TextResources::Default());

    using XmlTable::GetID;
    // The using line above keeps the base's GetID by position visible, which this overload would
    // otherwise hide.
    int GetID(const std::string& strName) const;  // 0 when no row has the name
    // Null means either an unknown id or a row without the attribute.
    std::optional<std::string> GetName(int nID) const { return FieldOf(nID, &PlayerStats::strName); }
    std::optional<std::string> GetPicture(int nID) const { return FieldOf(nID, &PlayerStats::strPicture); }
    std::optional<std::string> GetComment(int nID) const { return FieldOf(nID, &PlayerStats::strComment); }
    std::optional<std::string> GetComment_kr(int nID) const { return FieldOf(nID, &PlayerStats::strComment_kr); }
    // An unknown id gives 0, the same as a row whose hp is absent.
    int GetHP(int nID) const { return FieldOf(nID, &PlayerStats::nHP); }
    float GetEndurance(int nID) const { return FieldOf(nID, &PlayerStats::fEndurance); }
    float GetSpeed(int nID) const { return FieldOf(nID, &PlayerStats::fSpeed); }
};
