#pragma once
// One equipped weapon slot; an empty slot is all zeros.

struct EquipedWeapons {
    int nID = 0;
    int nLevel = 0;
    int nDurability = 0;

    bool operator==(const EquipedWeapons&) const = default;
};
