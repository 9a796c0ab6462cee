/*
 * Computes the numbers of the weapon detail panel from plain arguments and constants, keeping no
 * state, so the functions can be called in any order. Integer table values are turned into floats,
 * scaled by level or wear, and the costs and the percentage are cut back to whole numbers at the
 * end. The gauges stay fractions of the WeaponMaxStat limits.
 */
#include "lobby/InventoryCosts.h"


#include "state/WeaponMaxStat.h"

namespace inventory_costs {

namespace {

// Each figure is the gold for a repair from zero durability; WeaponDurability charges the missing
// share of it.
constexpr int REPAIR_ASSAULT = 3500;
constexpr int REPAIR_SMG = 4000;
constexpr int REPAIR_SHOTGUN = 5000;
constexpr int REPAIR_SNIPER = 6500;

int RepairFactor(WEAPON_TYPE eType) {
    switch (eType) {
        case WEAPON_TYPE::e_ASSAULT: return REPAIR_ASSAULT;
        case WEAPON_TYPE::e_SMG: return REPAIR_SMG;
        case WEAPON_TYPE::e_SHOTGUN: return REPAIR_SHOTGUN;
        case WEAPON_TYPE::e_SNIPER: return REPAIR_SNIPER;
        // Other weapon types get a factor of 0, which makes their repair cost 0 too.
        default: return 0;
    }
}

}  // namespace

int UpgradeCost(int nPrice, bool bGem, int nLevel) {
    // This is integer division, so the fraction is lost before the level is applied: a gold price
    // of 1999 gives a base of 199.
    const int base = bGem ? nPrice / 5 : nPrice / 10;
    // For a gold price of 10000 the base is 1000; level 1 multiplies it by 1.0 and level 6 by 1.5,
    // giving 1500.
    return TruncateToInt(static_cast<float>(base) * (static_cast<float>(nLevel) * 0.1f + 0.9f));
}

Durability WeaponDurability(WEAPON_TYPE eType, int nCurrent, int nMaximum) {
    if (nMaximum == 0) return {};
    Durability durability;
    durability.ratio = static_cast<float>(nCurrent) / static_cast<float>(nMaximum);
    durability.percent = TruncateToInt(durability.ratio * 100.0f);
    // A sniper weapon at 75 of 100 has ratio 0.75, so a quarter of 6500 is charged: 1625.
    durability.repairCost = TruncateToInt((1.0f - durability.ratio) * static_cast<float>(RepairFactor(eType)));
    return durability;
}

// Damage 40 at level 3 becomes 40 + 40 x 2 x 0.05 = 44 before the division by the maximum. Reload
// ignores the level and runs the other way: the smaller fReload is, the fuller the gauge.
Gauges WeaponGauges(const Weapons& weapon, int nLevel) {
    const float above = static_cast<float>(nLevel) - 1.0f;  // in float: no int overflow at the range's end
    const float damage = weapon.fDamage;
    const auto range = static_cast<float>(weapon.nDamageRange);
    const auto accuracy = static_cast<float>(weapon.nAccurate);
    return {
        .damage = (damage + damage * above * 0.05f) / WeaponMaxStat::MAX_DAMAGE,
        .fireRate = (range + range * above * 0.01f) / WeaponMaxStat::MAX_FIRERANGE,
        .accuracy = (accuracy + accuracy * above * 0.01f) / WeaponMaxStat::MAX_ACCURACY,
        .reload = (WeaponMaxStat::MAX_RELOAD - weapon.fReload) / WeaponMaxStat::MAX_RELOAD,
    };
}

}  // namespace inventory_costs
