#include "lobby/InventoryCosts.h"

#include <cstdint>

#include "state/Saturating.h"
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

// a x b / c truncated toward zero, held in the int range; c is not 0. The callers' products stay
// far inside 64 bits: a price share times a level, a durability span times at most 6,500.
int ScaledToInt(int64_t a, int64_t b, int64_t c) { return ClampToInt(a * b / c); }

}  // namespace

int UpgradeCost(int nPrice, bool bGem, int nLevel) {
    const int base = bGem ? nPrice / 5 : nPrice / 10;
    return ScaledToInt(base, int64_t{nLevel} + 9, 10);
}

Durability WeaponDurability(WEAPON_TYPE eType, int nCurrent, int nMaximum) {
    if (nMaximum == 0) return {};
    return {
        .ratio = static_cast<float>(nCurrent) / static_cast<float>(nMaximum),
        .percent = ScaledToInt(nCurrent, 100, nMaximum),
        .repairCost = ScaledToInt(int64_t{nMaximum} - nCurrent, RepairFactor(eType), nMaximum),
    };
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
