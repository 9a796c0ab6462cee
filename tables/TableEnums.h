#pragma once
// The enumerations the tables store. They sit here, below the state layer, because the
// tables hold them; the state layer uses these same types.

#include <cstdint>

// A weapon's class (the weapon table's "type").
enum class WEAPON_TYPE : int32_t {
    e_NONE = 0,
    e_PISTOL = 1,
    e_ASSAULT = 2,
    e_SMG = 3,
    e_SHOTGUN = 4,
    e_SNIPER = 5,
    e_HEAVY = 6,
    e_EQUIP = 7,
    e_EQUIP_ITEM_TYPE_MAX = 8,
};

// Heavy weapons and equipment are attachments: counted in pieces, not levelled or worn.
inline constexpr bool CountsPieces(WEAPON_TYPE eType) { return eType >= WEAPON_TYPE::e_HEAVY; }

// An item's class; the item table stores any number it is given, named or not.
enum class ITEM_TYPE : int32_t {
    e_NONE = 0,
    e_AMMO = 1,
    e_ENCHANT = 2,
    e_MAGAZINE = 3,
    e_CONSUME = 4,
    e_STAMINA = 5,
    e_WEAPON = 6,
    e_GRENADE = 7,
    e_OPENBOX = 9,  // there is no 8
    e_GOLD = 10,
    e_CASH = 11,
    e_ITEM_TYPE_MAX = 12,
};

// A character's own weapon class.
enum class PRIVATE_WEAPON : int32_t {
    e_SHOTGUN = 0,
    e_ASSAULT = 1,
    e_SMG = 2,
    e_SNIPER = 3,
    e_MAX = 4,
};
