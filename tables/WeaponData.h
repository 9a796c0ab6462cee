#pragma once
// The weapon table, resource "weapon_data": every weapon model, its price, durability and
// combat values, and the rows 9998 and 9999 that name gold and gems in reward displays.

#include <optional>
#include <string>

#include "tables/Weapons.h"
#include "tables/XmlDataLoad.h"

class WeaponData : public XmlTable<Weapons> {
public:
    explicit WeaponData(platform::TextResources resources = platform::TextResources::Default());

    using XmlTable::GetID;
    int GetID(const std::string& strName) const;  // 0 when no row has the name
    Weapons GetWeapons(int nID) const;             // an all-zero row when absent
    std::optional<std::string> GetPicture(int nID) const { return FieldOf(nID, &Weapons::strPicture); }
    int GetWeaponIndex(int nID) const { return FieldOf(nID, &Weapons::nWeaponIndex); }
    std::optional<std::string> GetName(int nID) const { return FieldOf(nID, &Weapons::strName); }
    WEAPON_TYPE GetType(int nID) const { return FieldOf(nID, &Weapons::eType); }
    bool GetLimit(int nID) const { return FieldOf(nID, &Weapons::bLimit); }
    bool GetGem(int nID) const { return FieldOf(nID, &Weapons::bGem); }
    int GetPrice(int nID) const { return FieldOf(nID, &Weapons::nPrice); }
    int GetDurability(int nID) const { return FieldOf(nID, &Weapons::nDurability); }
    int GetExp(int nID) const { return FieldOf(nID, &Weapons::nExp); }
    int GetLimitCount(int nID) const { return FieldOf(nID, &Weapons::nLimit); }
    int GetMagazine(int nID) const { return FieldOf(nID, &Weapons::nMagazine); }
    int GetBullet(int nID) const { return FieldOf(nID, &Weapons::nBullet); }
    float GetReload(int nID) const { return FieldOf(nID, &Weapons::fReload); }
    float GetRefire(int nID) const { return FieldOf(nID, &Weapons::fRefire); }
    float GetDamage(int nID) const { return FieldOf(nID, &Weapons::fDamage); }
    int GetDamageRange(int nID) const { return FieldOf(nID, &Weapons::nDamageRange); }
    float GetCritical(int nID) const { return FieldOf(nID, &Weapons::fCritical); }
    int GetAccurate(int nID) const { return FieldOf(nID, &Weapons::nAccurate); }

    // Sets the durability of every row with this id.
    void SetDurability(int nID, int nDurability);
};
