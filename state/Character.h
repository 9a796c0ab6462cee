#pragma once
// Sizes of an account's characters and their inventories.

class Character {
public:
    static constexpr int MAX_CHARACTER = 4;
    static constexpr int MAX_LEVEL = 18;
    static constexpr int MAX_INVENTORY_WEAPONS = 100;
    static constexpr int MAX_INVENTORY_ITEMS = 100;
    static constexpr int MAX_INVENTORY_GRENADES = 20;
    static constexpr int MAX_WEAPONS_MODEL = 23;  // weapon models every character holds a record of
    static constexpr int MAX_WEAPON_SLOT = 4;
    static constexpr int MAX_ITEM_SLOT = 3;
};
