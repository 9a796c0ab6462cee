/*
 * Fills a grid with weapon entries when the component starts. Start walks the weapon table through
 * InitItemList, which hands each row's name and picture to AddItem and asks the grid to reposition
 * once, after the last entry.
 */
#include "lobby/StoreWeaponItemAddList.h"

#include <string>

#include "lobby/ListEntry.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Grid.h"
#include "state/DataManager.h"

platform::ComponentType StoreWeaponItemAddList::ContentType() {
    return platform::ComponentTypeOf<StoreWeaponItemAddList>("StoreWeaponItemAddList").Done();
}

void StoreWeaponItemAddList::Start() { InitItemList(); }

void StoreWeaponItemAddList::InitItemList() {
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    for (int index = 0; index < weapons.GetItemCount(); ++index) {
        const int id = weapons.GetID(index);
        AddItem(weapons.GetName(id).value_or(""), weapons.GetPicture(id).value_or(""), 0, false);
    }
    if (auto* grid = GetGameObject().GetComponent<platform::Grid>()) grid->Reposition();
}

// The position follows the entries already added: -60 for the first, 280 for the second, 620 for
// the third. The count rises only after an entry was made, so a failed one leaves no gap.
void StoreWeaponItemAddList::AddItem(const std::string& strName, const std::string& strPic, int nPrice, bool bCash) {
    const float x = static_cast<float>(m_nItemCount) * ENTRY_SPACING + FIRST_ENTRY_X;
    const std::optional<ListEntry> entry = ListEntry::Add(GetEngine(), GetGameObject(), ENTRY_TEMPLATE, x, strName);
    if (!entry) return;
    entry->SetLabel(0, strName);
    entry->SetLabel(2, std::to_string(nPrice));
    entry->SetSprite(0, "Gun_" + strPic);
    entry->SetSprite(1, bCash ? "ui_cash" : "ui_gold");
    ++m_nItemCount;
}
