#pragma once
// One record of a character's item inventory; nID 0 marks an empty record.

struct InventoryItems {
    int nID = 0;
    int nStack = 0;
    int nEquipedSlot = 0;

    bool operator==(const InventoryItems&) const = default;
};
