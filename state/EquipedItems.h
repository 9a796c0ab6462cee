#pragma once
// One equipped item slot (kept in the save file, read by nothing).

struct EquipedItems {
    int nID = 0;
    int nStack = 0;

    bool operator==(const EquipedItems&) const = default;
};
