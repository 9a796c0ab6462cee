#pragma once
// The arithmetic of the weapon detail panel: upgrade and repair costs, durability and the stat
// gauges. Costs and the durability percent are exact integer arithmetic in 64 bits, truncated
// toward zero and held at the ends of the int range: a float product such as 0.7f x 1000 lands
// just below the whole number and charged a gold piece less. Only the gauges' fills are floats.

#include "tables/TableEnums.h"
#include "tables/Weapons.h"

namespace inventory_costs {

inline constexpr int MAX_LEVEL = 10;  // a weapon upgrades up to this level

// Gold for the next level: a tenth of the price (a fifth for a gem weapon) at level 1, a tenth
// of that more per level above: base x (level + 9) / 10.
int UpgradeCost(int nPrice, bool bGem, int nLevel);

struct Durability {
    float ratio = 0;     // current over full, the gauge's fill
    int percent = 0;     // current x 100 / full
    int repairCost = 0;  // gold for a full repair: (full - current) x the type's factor / full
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
