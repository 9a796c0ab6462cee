/*
 * Fills a grid object with one entry for each weapon or item record of the current player that has
 * an id. The filling methods walk the records, look up name and picture in the data tables, build
 * an entry through ListEntry and finally have the grid placed again. They append to what is there,
 * so RemoveAllInventoryList must run first when the list is to be replaced. m_nItemCount is shared
 * by the adding methods and rises only when an entry was really created.
 */
#include "lobby/InventoryItemAddList.h"

#include <optional>

#include "flow/GameText.h"
#include "lobby/ListEntry.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "state/DataManager.h"
#include "state/SystemLanguage.h"
#include "tables/TableEnums.h"

namespace {

std::string Text(int nID) { return GameText(DataManager::Instance(), nID).value_or(""); }

std::string EquipedText(bool bEquiped) { return bEquiped ? "Equiped" : ""; }

}  // namespace

platform::ComponentType InventoryItemAddList::ContentType() {
    return platform::ComponentTypeOf<InventoryItemAddList>("InventoryItemAddList").Done();
}

void InventoryItemAddList::InitItemList() {
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    for (const InventoryWeapons& record : DataManager::Instance().GetAccount().GetPlayer().m_InventoryWeapons) {
        // A record without a positive id names no weapon and gets no entry.
        if (record.nID <= 0) continue;
        // The 0 stands for the durability, a parameter AddItem leaves unnamed and does not use.
        AddItem(weapons.GetName(record.nID).value_or(""), weapons.GetPicture(record.nID).value_or(""), record.nLevel, 0,
                record.bEquiped);
    }
    // Passing false leaves the scroll view where it is, whereas the two Set methods send it back
    // to the start.
    Rearrange(false);
}

void InventoryItemAddList::AddItem(const std::string& strName, const std::string& strPic, int nLevel, int, bool bEquiped) {
    // The running count gives the place in the row: the first entry lies at -60, the second at
    // 280, the third at 620.
    const float x = static_cast<float>(m_nItemCount) * ENTRY_SPACING + FIRST_ENTRY_X;
    const std::optional<ListEntry> entry = ListEntry::Add(GetEngine(), GetGameObject(), WEAPON_TEMPLATE, x, strName);
    // If the template cannot be instantiated the count stays unchanged, so the next entry takes
    // this place and no gap appears.
    if (!entry) return;
    entry->SetLabel(0, strName);
    entry->SetLabel(1, EquipedText(bEquiped));
    entry->SetLabel(2, "Lv." + std::to_string(nLevel));
    entry->SetSprite(0, "Gun_" + strPic);
    ++m_nItemCount;
}

void InventoryItemAddList::SetInventoryWeaponList(bool bPistol) {
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    for (const InventoryWeapons& record : DataManager::Instance().GetAccount().GetPlayer().m_InventoryWeapons) {
        // Comparing the type test with bPistol serves both lists: true skips what is not a pistol,
        // false skips the pistols.
        if (record.nID <= 0 || (weapons.GetType(record.nID) == WEAPON_TYPE::e_PISTOL) != bPistol) continue;
        AddInventoryWeaponList(weapons.GetName(record.nID).value_or(""), weapons.GetPicture(record.nID).value_or(""),
                               record.nLevel, weapons.GetDurability(record.nID), record.nDurability, record.bEquiped);
    }
    Rearrange(true);
}

void InventoryItemAddList::AddInventoryWeaponList(const std::string& strName, const std::string& strPic, int nLevel,
                                                  int nMaxDurability, int nDurability, bool bEquiped) {
    // The x of 0 is provisional, because Rearrange lets the grid position the entries once they
    // have all been added.
    const std::optional<ListEntry> entry = ListEntry::Add(GetEngine(), GetGameObject(), WEAPON_TEMPLATE, 0, strName);
    if (!entry) return;
    entry->SetLabel(0, strName);
    entry->SetLabel(1, EquipedText(bEquiped));
    entry->SetLabel(2, "Lv." + std::to_string(nLevel));
    // The current durability comes from the player's record and the full one from the weapon
    // table, shown for example as "40/100".
    entry->SetLabel(3, std::to_string(nDurability) + "/" + std::to_string(nMaxDurability));
    entry->SetLabel(4, Text(TEXT_EQUIP));
    entry->SetLabel(5, Text(TEXT_SELL));
    entry->SetSprite(0, "Gun_" + strPic);
    // Buttons count from 0 in the order ListEntry found them, so this is the second one.
    entry->EnableButton(1, true);
    ++m_nItemCount;
}

void InventoryItemAddList::SetInventoryItemList() {
    DataManager& data = DataManager::Instance();
    const ItemData& items = data.GetItemData();
    // The language is read once before the loop, so one list never mixes the two name columns.
    const bool korean = data.GetAccount().m_eLanguageOption == SystemLanguage::Korean;
    for (const InventoryItems& record : data.GetAccount().GetPlayer().m_InventoryItems) {
        if (record.nID <= 0) continue;
        const std::optional<std::string> name = korean ? items.GetNameKr(record.nID) : items.GetName(record.nID);
        AddInventoryItemList(name.value_or(""), items.GetPicture(record.nID).value_or(""), record.nStack,
                             items.GetStack(record.nID), record.nEquipedSlot);
    }
    Rearrange(true);
}

void InventoryItemAddList::AddInventoryItemList(const std::string& strName, const std::string& strPic, int nStack,
                                                int nMaxStack, int) {
    const std::optional<ListEntry> entry = ListEntry::Add(GetEngine(), GetGameObject(), ITEM_TEMPLATE, 0, strName);
    if (!entry) return;
    entry->SetLabel(0, strName);
    // Labels 1 and 2 hold the equipped mark and the level on weapon entries. Items have neither,
    // so the texts are blanked rather than left as the template has them.
    entry->SetLabel(1, "");
    entry->SetLabel(2, "");
    // The count appears from a stack limit of 3 upwards: 2 of 5 reads "2/5", while a limit of 1 or
    // 2 leaves the label empty.
    entry->SetLabel(3, nMaxStack >= 3 ? std::to_string(nStack) + "/" + std::to_string(nMaxStack) : "");
    entry->SetLabel(4, Text(TEXT_USE));
    entry->SetLabel(5, Text(TEXT_SELL));
    // Item pictures are used under their table name, without the "Gun_" prefix of the weapon
    // entries.
    entry->SetSprite(0, strPic);
    entry->EnableButton(1, true);
    ++m_nItemCount;
}

void InventoryItemAddList::RemoveAllInventoryList() {
    // Whatever hangs below the grid is destroyed, whichever method added it. Resetting the count
    // makes AddItem start again at the first position.
    for (platform::Transform* child : GetTransform().Children()) GetEngine().Destroy(child->GetGameObject());
    m_nItemCount = 0;
}

// Counts the children present under the grid, independently of m_nItemCount.
int InventoryItemAddList::GetInventoryCount() const { return static_cast<int>(GetTransform().Children().size()); }

void InventoryItemAddList::Rearrange(bool bResetScroll) {
    // Grid and scroll view are both optional: where one is missing its step is skipped. The
    // entries are placed before the view is reset, so that the reset follows the new layout.
    if (auto* grid = GetGameObject().GetComponent<platform::Grid>()) grid->Reposition();
    if (!bResetScroll) return;
    if (auto* view = GetGameObject().GetComponentInParent<platform::ScrollView>()) view->ResetPosition();
}
