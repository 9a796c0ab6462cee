/*
 * Turns weapon elements into Weapons rows and answers lookups by name or id from the rows in
 * memory. The base constructor runs ReadWeapon over the resource once and keeps nothing if a row
 * fails, so the other methods work on a finished list.
 */
#include "tables/WeaponData.h"

namespace {

// Only 1 to 7 reach the cast: 7 converts, while 8, or the 0 of an absent attribute, gives e_NONE.
WEAPON_TYPE ToWeaponType(int32_t type) {
    return type >= 1 && type <= 7 ? static_cast<WEAPON_TYPE>(type) : WEAPON_TYPE::e_NONE;
}

Weapons ReadWeapon(XmlRow& row) {
    Weapons w;
    w.nID = row.Int("id");
    w.strName = row.Name("name");
    w.strPicture = row.Name("pic");
    w.nWeaponIndex = row.Int("windex", kAmount);
    w.eType = ToWeaponType(row.Int("type"));
    w.bLimit = row.Int("limit") == 1;
    w.nMagazine = row.Int("magazine", kAmount);
    w.nBullet = row.Int("bullet", kAmount);
    w.nDurability = row.Int("durability", kAmount);
    w.nExp = row.Int("exp", kAmount);
    w.bGem = row.Int("gem") == 1;
    w.nPrice = row.Int("price", kAmount);
    // The reader only moves forward, so these child reads must stay in the order of the elements
    // in the file.
    w.fReload = row.ChildDecimal("reload", 1, kAmount);
    w.fRefire = row.ChildDecimal("refire", 1, kAmount);
    w.fDamage = row.ChildDecimal("damage", 30, kAmount);
    w.nDamageRange = row.ChildInt("range", 10, kAmount);
    w.fCritical = row.ChildDecimal("critical", 5, kAmount);
    w.nAccurate = row.ChildInt("accurate", 70, kAmount);
    return w;
}

}  // namespace

WeaponData::WeaponData(platform::TextResources resources)
    : XmlTable(std::move(resources), "weapon_data", "weapon", ReadWeapon) {}

int WeaponData::GetID(const std::string& strName) const {
    return IdOfFirst([&](const Weapons& w) { return w.strName == strName; });
}

Weapons WeaponData::GetWeapons(int nID) const { return RowOf(nID); }

void WeaponData::SetDurability(int nID, int nDurability) {
    for (Weapons& w : m_lst) {
        if (w.nID == nID) w.nDurability = nDurability;
    }
}
