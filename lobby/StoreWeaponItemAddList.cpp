#include "lobby/StoreWeaponItemAddList.h"

#include <string>
#include <vector>

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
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

void StoreWeaponItemAddList::AddItem(const std::string& strName, const std::string& strPic, int nPrice, bool bCash) {
    platform::GameObject* entry = GetEngine().Instantiate(ENTRY_TEMPLATE);
    if (entry == nullptr) return;
    platform::Transform& place = entry->GetTransform();
    place.SetParent(&GetGameObject().GetTransform(), false);
    place.SetLocalPosition({static_cast<float>(m_nItemCount) * ENTRY_SPACING + FIRST_ENTRY_X, 0, 0});
    place.SetLocalScale({1, 1, 1});
    const std::vector<platform::Label*> labels = entry->GetComponentsInChildren<platform::Label>(true);
    if (!labels.empty()) labels[0]->SetText(strName);
    if (labels.size() > 2) labels[2]->SetText(std::to_string(nPrice));
    const std::vector<platform::Sprite*> sprites = entry->GetComponentsInChildren<platform::Sprite>(true);
    if (!sprites.empty()) sprites[0]->SetSpriteName("Gun_" + strPic);
    if (sprites.size() > 1) sprites[1]->SetSpriteName(bCash ? "ui_cash" : "ui_gold");
    if (auto* button = entry->GetComponentInChildren<platform::Button>(true)) {
        button->GetGameObject().SetName("ib_" + strName);
    }
    ++m_nItemCount;
}
