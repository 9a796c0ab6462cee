#pragma once
// The arithmetic of the weapon detail panel: upgrade and repair costs, durability and the stat
// gauges. Single precision, as the panel has always computed them, so the truncated costs match
// what players were charged; every float is turned into an integer through TruncateToInt.

#include "state/Saturating.h"
#include "tables/TableEnums.h"
#include "tables/Weapons.h"

namespace inventory_costs {

inline constexpr int MAX_LEVEL = 10;  // a weapon upgrades up to this level

// Gold for the next level: a tenth of the price (a fifth for a gem weapon) at level 1, a tenth
// of that more per level above.
int UpgradeCost(int nPrice, bool bGem, int nLevel);

struct Durability {
    float ratio = 0;     // current over full, the gauge's fill
    int percent = 0;     // the whole part of ratio x 100
    int repairCost = 0;  // gold for a full repair
};
// A weapon with no full durability in the table reads as worn out and costs nothing to repair.
Durability WeaponDurability(WEAPON_TYPE eType, int nCurrent, int nMaximum);

struct Gauges {
    float damage = 0;
    float fireRate = 0;
    float accuracy = 0;
    float reload = 0;
};
// Each level above 1 adds 5 % of the base damage and 1 % of the base range and accuracy.
Gauges WeaponGauges(const Weapons& weapon, int nLevel);

}  // namespace inventory_costs
