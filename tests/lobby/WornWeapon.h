#pragma once
// A character shaped as equipping in the inventory leaves it: the weapon owned, in the slot, its
// record marked with the slot; the weapon it replaces taken off. A load keeps only such equipment.

#include "state/Player.h"

inline void Wear(Player& player, int nSlot, int nID) {
    const int replaced = player.GetEquipWeapon(nSlot).nID;
    player.EquipInvenWeapon(replaced, false);
    player.EquipInvenWeaponSlot(replaced, 0);
    player.SetEquipWeaponID(nSlot, nID);
    if (nID == 0) return;
    player.LockInvenWeapon(nID, false);
    player.EquipInvenWeapon(nID, true);
    player.EquipInvenWeaponSlot(nID, nSlot + 1);
}
