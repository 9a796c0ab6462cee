// The weapon HUD (the aiming cross hidden while the knife is held), the change button and its
// half-second lock, the slot buttons, ammunition and the health bar.

#include <algorithm>
#include <string>

#include "battle/PlayManager.h"
#include "battle/weapons/WeaponSelector.h"
#include "platform/engine/Engine.h"
#include "platform/ui/WidgetSwitches.h"
#include "state/DataManager.h"

namespace {

// Keeps the weapon widgets in step with the player's four inventory slots and passes weapon
// changes to the WeaponSelector. The change button and the slot buttons both set m_nSlot and
// m_nUsingWeaponID, then go through SelectWeapon, which switches the weapon and redraws the HUD.
// Only the change button obeys the lock, which UpdateWeaponChangeLock releases as frame time adds
// up.
constexpr float WEAPON_CHANGE_LOCK = 0.5f;  // seconds

const Player& CurrentPlayer() { return DataManager::Instance().GetAccount().GetPlayer(); }

}  // namespace

void PlayManager::UpdateWeaponChangeLock() {
    if (m_bWeaponChangeEnable) return;
    m_fWeaponChangeTime += GetEngine().GetTime().DeltaTime();
    // Strictly greater: at exactly 0.5 the button is still locked. Clearing the time on release
    // lets the next lock count from zero.
    if (m_fWeaponChangeTime > WEAPON_CHANGE_LOCK) {
        m_bWeaponChangeEnable = true;
        m_fWeaponChangeTime = 0;
    }
}

void PlayManager::InitWeaponHUD() {
    const DataManager& data = DataManager::Instance();
    for (int nSlot = 1; nSlot <= WEAPON_SLOTS; ++nSlot) {
        // Slots count from 1, as the inventory does, while the button array counts from 0.
        platform::Button* button = m_BtnWeaponSlot[static_cast<size_t>(nSlot - 1)].Get();
        if (button == nullptr) continue;
        const int nID = CurrentPlayer().GetInvenWeaponSlotID(nSlot);
        if (nID <= 0) {
            button->SetNormalSprite("empty");
            button->SetEnabled(false);
        } else {
            button->SetNormalSprite(data.m_WeaponData.GetPicture(nID).value_or(""));
        }
    }
    SetWeaponHUD();
}

void PlayManager::SetWeaponHUD() {
    // Without a selector the cross is shown.
    widgets::Show(m_objAimCross, m_pWeaponSelector == nullptr || !m_pWeaponSelector->IsKnife(m_nPrvWeaponIndex));
    platform::Sprite* current = m_sprCurrentWeapon.Get();
    if (current == nullptr) return;
    const int nID = CurrentPlayer().GetInvenWeaponSlotID(m_nSlot);
    current->SetSpriteName(DataManager::Instance().m_WeaponData.GetPicture(nID).value_or(""));
}

void PlayManager::SelectWeapon(int nNewIndex) {
    if (m_pWeaponSelector != nullptr) m_pWeaponSelector->SelectWeapon(nNewIndex, m_nPrvWeaponIndex);
    // Stored only after the selector has been given the old index, and before SetWeaponHUD, which
    // tests this field for the knife.
    m_nPrvWeaponIndex = nNewIndex;
    SetWeaponHUD();
}

void PlayManager::OnPressChangeWeapon() {
    if (!m_bWeaponChangeEnable) return;
    m_bWeaponChangeEnable = false;
    const Player& player = CurrentPlayer();
    int nNewIndex = 0;
    // Durability is not looked at: a worn-out weapon can be taken up in battle.
    for (int i = 0; i < WEAPON_SLOTS && nNewIndex < 1; ++i) {
        // Steps to the next slot and wraps: from 3 it goes to 4, then 4 % 4 + 1 = 1. Four steps
        // end on the starting slot, so a lone weapon is found again.
        m_nSlot = m_nSlot % WEAPON_SLOTS + 1;
        const int nID = player.GetInvenWeaponSlotID(m_nSlot);
        if (nID >= 1) {
            nNewIndex = player.GetInvenWeaponSlotIndex(m_nSlot);
            m_nUsingWeaponID = nID;
        }
    }
    SelectWeapon(nNewIndex);
}

void PlayManager::OnPressWeaponSlot(platform::GameObject& button) {
    const std::string& name = button.GetName();
    for (int nSlot = 1; nSlot <= WEAPON_SLOTS; ++nSlot) {
        if (name == "btn_WeaponSlot_" + std::to_string(nSlot)) m_nSlot = nSlot;
    }
    const Player& player = CurrentPlayer();
    const int nIndex = player.GetInvenWeaponSlotIndex(m_nSlot);
    if (nIndex <= 0) return;
    m_nUsingWeaponID = player.GetInvenWeaponSlotID(m_nSlot);
    SelectWeapon(nIndex);
}

void PlayManager::SetAmmo(int nCurrent, int nMax, bool bShow) {
    widgets::SetText(m_lbCurrentAmmo, bShow ? std::to_string(nCurrent) : "");
    widgets::SetText(m_lbMaxAmmo, bShow ? "/" + std::to_string(nMax) : "");
}

void PlayManager::SetPlayerHP(float fHP) {
    // The bar takes a fraction: 1.2 fills it, -0.1 empties it.
    if (platform::Sprite* bar = m_sprPlayerHP.Get()) bar->SetFillAmount(std::clamp(fHP, 0.0f, 1.0f));
}
