#include "battle/weapons/WeaponSelector.h"

#include <string>

#include "platform/content/ComponentTypeOf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "state/DataManager.h"
#include "state/Player.h"

platform::ComponentType WeaponSelector::ContentType() { return platform::ComponentTypeOf<WeaponSelector>("WeaponSelector").Done(); }

int WeaponSelector::StartingSlot(const Player& player) {
    for (int nSlot = 1; nSlot <= 4; ++nSlot) {
        const int nID = player.GetInvenWeaponSlotID(nSlot);
        if (nID > 0 && player.GetInvenWeaponDur(nID) > 0 && player.GetInvenWeaponSlotIndex(nSlot) > 0) return nSlot;
    }
    return NO_SLOT;
}

void WeaponSelector::Start() {
    const Player& player = DataManager::Instance().GetAccount().GetPlayer();
    const int nSlot = StartingSlot(player);
    m_nCurrentIndex = nSlot != NO_SLOT ? player.GetInvenWeaponSlotIndex(nSlot) : NO_WEAPON;
    for (platform::Transform* child : GetTransform().Children()) {
        child->GetGameObject().SetActive(child->GetGameObject().GetName() == "Weapon_" + std::to_string(m_nCurrentIndex));
    }
}

void WeaponSelector::SelectWeapon(int nNewIndex, int nPrevIndex) {
    if (platform::AudioSource* sound = GetGameObject().GetComponent<platform::AudioSource>()) sound->Play();
    ShowModel(nPrevIndex, false);
    ShowModel(nNewIndex, true);
    m_nCurrentIndex = nNewIndex;
    ++m_nSwitchCount;
}

void WeaponSelector::ShowModel(int nIndex, bool bShow) {
    if (platform::Transform* model = GetTransform().Find("Weapon_" + std::to_string(nIndex))) model->GetGameObject().SetActive(bShow);
}
