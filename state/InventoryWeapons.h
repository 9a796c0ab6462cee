#pragma once
// One record of a character's weapon inventory; nID 0 marks an empty record.

struct InventoryWeapons {
    int nID = 0;
    int nLevel = 0;         // upgrade level
    bool bEquiped = false;  // equipped by this character
    bool bLocked = false;   // true while the model is not yet owned
    int nSlot = 0;          // equipped slot number (m_EquipWeapon index + 1), 0 when in no slot
    int nDurability = 0;
    int nStack = 0;         // copies held, at most Contents::MAX_ATTATCH
    int nExp = 0;
    int nWeaponIndex = 0;   // model index from the weapon table

    bool operator==(const InventoryWeapons&) const = default;
};
