#pragma once
// One row of the character table.

#include <optional>
#include <string>

#include "tables/TableEnums.h"

struct PlayerStats {
    int nID = 0;
    std::optional<std::string> strName;
    std::optional<std::string> strPicture;
    std::optional<std::string> strComment;
    std::optional<std::string> strComment_kr;
    PRIVATE_WEAPON eType = PRIVATE_WEAPON::e_SHOTGUN;  // never read from the file
    int nHP = 0;
    float fEndurance = 0;  // written as a whole number
    float fSpeed = 0;      // written as a whole number
};

template <typename Visitor>
void ForEachField(const PlayerStats& p, Visitor&& visit) {
    visit("nID", p.nID);
    visit("strName", p.strName);
    visit("strPicture", p.strPicture);
    visit("strComment", p.strComment);
    visit("strComment_kr", p.strComment_kr);
    visit("eType", p.eType);
    visit("nHP", p.nHP);
    visit("fEndurance", p.fEndurance);
    visit("fSpeed", p.fSpeed);
}
