#pragma once
// An account read from a save made sound before any screen uses it. A save may hold anything its
// format allows, and the screens index arrays, pay and level up by what it holds; every load goes
// through MakeSound (DataManager::LoadGame). A value in range is kept exactly as read, so an
// account the game wrote loads bit for bit as it was saved. The rules:
//
//  - the selected character slot is 0 to 3, else 0; there are four characters at least, a
//    missing one made as a new account makes it;
//  - the experience table holds the game's 18 thresholds, as a new account's does; entries past
//    them are kept;
//  - the unlock flags cover the four characters (grown locked, never shrunk); slot 0 is unlocked;
//  - the attendance count is 0 to 28; the graphics level 0 to 4, else a new account's (2); the
//    language one of the device's numbers 0 to 42, else the device's; the aiming sensitivities
//    0 to 1, a value that is not a number 0.5 as a new account has;
//  - gold is 0 to Security::MAX_GOLD, free gems 0 to Security::MAX_FREECASH, paid gems at least 0;
//    the best results at least 0;
//  - each character: level 1 to 18, experience at least 0, mission progress 0 to 50; at least a new
//    character's 4 equip slots, 100 weapon and 100 item records (grown empty); a record of each of
//    the 23 weapon models, a missing one added locked as a new character gets it;
//  - a weapon or item record with an id of 0 or less is empty, all zeros, and so is an item record
//    with nothing in its stack; a weapon record's level is 1 to 10, its durability 0 to the
//    table's full durability (when the table has one), its stack 0 to 99;
//  - an equip slot holds a weapon the character owns (its first record is unlocked) of a kind the
//    slot takes (EquipSlotTakes), not already in an earlier slot, or else it is emptied (all zeros);
//  - the first record of each weapon is equipped, in slot n + 1, exactly when equip slot n holds
//    it; every other record is unequipped, in slot 0.
//
// Members nothing reads (those the record headers mark "stored only") are kept as read.

#include "state/Account.h"
#include "tables/TableEnums.h"
#include "tables/WeaponData.h"

// nSystemLanguage is the device's language number, which a new account is given.
void MakeSound(Account& account, const WeaponData& weapons, int nSystemLanguage);

// Whether equip slot nSlot takes a weapon of this kind: slots 0 and 1 a rifle-panel gun (assault
// rifle, sub-machine gun, shotgun, sniper rifle), slot 2 a pistol, slot 3 an attachment (heavy or
// equipment); no other slot takes anything.
bool EquipSlotTakes(int nSlot, WEAPON_TYPE eType);
