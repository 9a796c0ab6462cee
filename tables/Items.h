#pragma once
// One row of the item table.

#include <optional>
#include <string>

#include "tables/TableEnums.h"

struct Items {
    int nID = 0;
    std::optional<std::string> strName;
    std::optional<std::string> strNamekr;      // Korean name
    std::optional<std::string> strPicture;     // sprite name
    ITEM_TYPE eType = ITEM_TYPE::e_NONE;       // any number the file gives, named or not
    std::optional<std::string> strComment;
    std::optional<std::string> strComment_kr;
    int nWidth = 0;
    int nHeight = 0;
    int nLevel = 0;
    int nStack = 0;                            // largest stack
    int nGold = 0;                             // gold price
    int nCash = 0;                             // gem price
    int nGauge = 0;
};

template <typename Visitor>
void ForEachField(const Items& i, Visitor&& visit) {
    visit("nID", i.nID);
    visit("strName", i.strName);
    visit("strNamekr", i.strNamekr);
    visit("strPicture", i.strPicture);
    visit("eType", i.eType);
    visit("strComment", i.strComment);
    visit("strComment_kr", i.strComment_kr);
    visit("nWidth", i.nWidth);
    visit("nHeight", i.nHeight);
    visit("nLevel", i.nLevel);
    visit("nStack", i.nStack);
    visit("nGold", i.nGold);
    visit("nCash", i.nCash);
    visit("nGauge", i.nGauge);
}
