#pragma once
// One row of the weapon table.

#include <optional>
#include <string>

#include "tables/TableEnums.h"

struct Weapons {
    int nID = 0;
    int nLevel = 0;                          // not used by the table
    int nExp = 0;
    WEAPON_TYPE eType = WEAPON_TYPE::e_NONE;
    std::optional<std::string> strName;
    std::optional<std::string> strPicture;   // sprite name of the weapon picture
    std::optional<std::string> strScript;    // not used: always null
    int nWeaponIndex = 0;                    // model index the battle shows and fires
    int nPrice = 0;
    int nDurability = 0;                     // full durability
    bool bGem = false;                       // the price is in gems rather than gold
    bool bLimit = false;
    int nLimit = 0;
    int nMagazine = 0;
    int nCurrMagazine = 0;                   // not used by the table
    int nBullet = 0;                         // rounds per magazine
    int nCurrBullet = 0;                     // not used by the table
    float fReload = 0;                       // seconds
    float fRefire = 0;                       // seconds between shots
    float fDamage = 0;
    int nDamageRange = 0;
    float fCritical = 0;
    int nAccurate = 0;
};

// Visits the fields in declaration order, for tools that print rows.
template <typename Visitor>
void ForEachField(const Weapons& w, Visitor&& visit) {
    visit("nID", w.nID);
    visit("nLevel", w.nLevel);
    visit("nExp", w.nExp);
    visit("eType", w.eType);
    visit("strName", w.strName);
    visit("strPicture", w.strPicture);
    visit("strScript", w.strScript);
    visit("nWeaponIndex", w.nWeaponIndex);
    visit("nPrice", w.nPrice);
    visit("nDurability", w.nDurability);
    visit("bGem", w.bGem);
    visit("bLimit", w.bLimit);
    visit("nLimit", w.nLimit);
    visit("nMagazine", w.nMagazine);
    visit("nCurrMagazine", w.nCurrMagazine);
    visit("nBullet", w.nBullet);
    visit("nCurrBullet", w.nCurrBullet);
    visit("fReload", w.fReload);
    visit("fRefire", w.fRefire);
    visit("fDamage", w.fDamage);
    visit("nDamageRange", w.nDamageRange);
    visit("fCritical", w.fCritical);
    visit("nAccurate", w.nAccurate);
}
