#pragma once
// The inventory's list of weapons or items, on a grid object: entries from the templates
// "UI/Lobby/SelectInvenWeapon" and "UI/Lobby/SelectInvenItem" for the current character's
// records. No lobby screen calls it; a scene may host it and bind its operations.

#include <string>
#include <string_view>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class InventoryItemAddList : public platform::Component {
public:
    static constexpr std::string_view WEAPON_TEMPLATE = "UI/Lobby/SelectInvenWeapon";
    static constexpr std::string_view ITEM_TEMPLATE = "UI/Lobby/SelectInvenItem";
    static constexpr float ENTRY_SPACING = 340;
    static constexpr float FIRST_ENTRY_X = -60;
    static constexpr int TEXT_USE = 1307;
    static constexpr int TEXT_EQUIP = 1308;
    static constexpr int TEXT_SELL = 1309;

    static platform::ComponentType ContentType();

    // Every weapon record of the current character with an id, in a row.
    void InitItemList();
    void AddItem(const std::string& strName, const std::string& strPic, int nLevel, int nDurability, bool bEquiped);
    // The pistols (bPistol) or every other weapon, each at the origin for the grid to place.
    void SetInventoryWeaponList(bool bPistol);
    void AddInventoryWeaponList(const std::string& strName, const std::string& strPic, int nLevel, int nMaxDurability,
                                int nDurability, bool bEquiped);
    void SetInventoryItemList();
    void AddInventoryItemList(const std::string& strName, const std::string& strPic, int nStack, int nMaxStack,
                              int nEquipedSlot);
    void RemoveAllInventoryList();
    int GetInventoryCount() const;

    int m_nItemCount = 0;  // entries added since the list was last emptied

private:
    // The grid placed again and the scroll view around it back at its top.
    void Rearrange(bool bResetScroll);
};
