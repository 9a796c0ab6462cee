#pragma once
// How a firearm is set up from the weapon table each time it is readied: damage and range grow
// with the weapon's level, recoil shrinks with accuracy and level, and a worn-out weapon (no
// durability left) kicks five times harder and, by its type, hits weaker.

#include "tables/TableEnums.h"

// Which of the set-up rules a firearm takes.
enum class FirearmKind {
    Ray,         // shoots bullet rays: every rule
    Projectile,  // launches a physical projectile: the recoil rule only
    Own,         // rocket launcher, knife and the like: its own values
};

// What the table says of the weapon and what the character's copy of it is.
struct FirearmRecord {
    WEAPON_TYPE eType = WEAPON_TYPE::e_NONE;
    float fDamage = 0;  // the table's damage D
    float fRange = 0;   // the table's range Rg
    float fAccurate = 0;  // the table's accuracy A
    float fLevel = 1;   // the copy's level
    int nDurability = 0;
};

struct FirearmValues {
    float damage = 0;
    float range = 0;
    float recoil = 0;
};

// The values a firearm of that kind takes; those the kind keeps come from current.
FirearmValues SetUpFirearm(FirearmKind kind, const FirearmRecord& record, const FirearmValues& current);
