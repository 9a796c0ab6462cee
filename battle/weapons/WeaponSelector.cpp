/*
 * Keeps one weapon model showing and the ammunition of each model by its index. Start picks the
 * first model from the player's equipped slots, and SelectWeapon swaps models later; both go
 * through ShowModel, which sends the ready and put-away messages. The ammunition methods mostly
 * work on m_nCurrentIndex, so that index must be right before a model is told it is up.
 */
#include "battle/weapons/WeaponSelector.h"

#include <algorithm>
#include <string>

#include "battle/PlayManager.h"
#include "battle/weapons/Knife.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "state/DataManager.h"
#include "state/Player.h"

platform::ComponentType WeaponSelector::ContentType() {
    return platform::ComponentTypeOf<WeaponSelector>("WeaponSelector").Property("grenades", &WeaponSelector::SetGrenadeCount).Done();
}

int WeaponSelector::StartingSlot(const Player& player) {
    for (int nSlot = 1; nSlot <= 4; ++nSlot) {
        const int nID = player.GetInvenWeaponSlotID(nSlot);
        // Durability is looked up by weapon id, not by slot, so the id is checked first. If slot 1
        // is empty and slot 2 holds a weapon with durability 0, slot 3 is tried next.
        if (nID > 0 && player.GetInvenWeaponDur(nID) > 0 && player.GetInvenWeaponSlotIndex(nSlot) > 0) return nSlot;
    }
    return NO_SLOT;
}

void WeaponSelector::Start() {
    const Player& player = DataManager::Instance().GetAccount().GetPlayer();
    const int nSlot = StartingSlot(player);
    m_nCurrentIndex = nSlot != NO_SLOT ? player.GetInvenWeaponSlotIndex(nSlot) : NO_WEAPON;
    // All models are hidden first, without doRetract, so that only the chosen one is left showing.
    for (platform::Transform* child : GetTransform().Children()) {
        const std::string& name = child->GetGameObject().GetName();
        if (name.starts_with("Weapon_")) child->GetGameObject().SetActive(false);
    }
    ShowModel(m_nCurrentIndex, true);
}

void WeaponSelector::SelectWeapon(int nNewIndex, int nPrevIndex) {
    if (platform::AudioSource* sound = GetGameObject().GetComponent<platform::AudioSource>()) sound->Play();
    ShowModel(nPrevIndex, false);
    // The index changes between the two ShowModel calls so that a model readied by doNormal finds
    // its own rounds through CurrentAmmo and LoadFirstTime.
    m_nCurrentIndex = nNewIndex;
    ShowModel(nNewIndex, true);
    ++m_nSwitchCount;
}

WeaponAmmo WeaponSelector::AmmoOf(int nIndex) const {
    // Looks up with find because indexing the map would add an entry; an unknown model reads as 0
    // and 0.
    const auto found = m_ammo.find(nIndex);
    return found != m_ammo.end() ? found->second : WeaponAmmo{};
}

bool WeaponSelector::LoadFirstTime(int nClip, int nReserve) {
    // insert reports false for an index already in the set, so a weapon drawn again keeps its
    // rounds.
    if (!m_loaded.insert(m_nCurrentIndex).second) return false;
    WeaponAmmo& ammo = CurrentAmmo();
    ammo.clip = nClip;
    // The reserve is added to, not replaced: after InitAmmo(30), loading 10 and 60 gives a clip of
    // 10 and a reserve of 90.
    ammo.reserve += nReserve;
    return true;
}

void WeaponSelector::InitAmmo(int nReserve) { CurrentAmmo() = {0, nReserve}; }

void WeaponSelector::ReportAmmo() {
    PlayManager* manager = PlayManager::Find(GetEngine());
    if (manager == nullptr) return;
    const WeaponAmmo& ammo = CurrentAmmo();
    if (ammo.reserve == UNCOUNTED) {
        manager->SetAmmo(0, 0, false);
    } else {
        manager->SetAmmo(ammo.clip, ammo.reserve, true);
    }
}

bool WeaponSelector::UseGrenade() {
    if (m_nGrenades <= 0) return false;
    --m_nGrenades;
    return true;
}

void WeaponSelector::HideWeapons(bool bHide) {
    if (bHide == m_bHidden) return;
    m_bHidden = bHide;
    // Only visibility changes here; the model hears neither doRetract nor doNormal.
    if (platform::GameObject* model = Model(m_nCurrentIndex)) model->SetActive(!bHide);
}

bool WeaponSelector::IsKnife(int nIndex) const {
    const platform::GameObject* model = Model(nIndex);
    return model != nullptr && model->GetComponent<knife>() != nullptr;
}

platform::GameObject* WeaponSelector::Model(int nIndex) const {
    platform::Transform* model = GetTransform().Find("Weapon_" + std::to_string(nIndex));
    return model != nullptr ? &model->GetGameObject() : nullptr;
}

// A model is told it goes before it is hidden and that it is up once it shows, so that it
// hears both while active.
void WeaponSelector::ShowModel(int nIndex, bool bShow) {
    platform::GameObject* model = Model(nIndex);
    if (model == nullptr) return;
    if (!bShow) model->SendMessage(doRetract);
    // A model selected while weapons are hidden stays inactive until HideWeapons(false) shows it.
    model->SetActive(bShow && !m_bHidden);
    if (bShow) model->SendMessage(doNormal);
}

void WeaponSelector::AddToReserve(int nIndex, int nRounds, int nMost) {
    if (!m_loaded.contains(nIndex)) return;
    WeaponAmmo& ammo = m_ammo[nIndex];
    if (ammo.reserve == UNCOUNTED || ammo.reserve >= nMost) return;
    // A negative nRounds counts as 0, so this never lowers the reserve. With 50 held, 30 added and
    // nMost 60, the result is 60.
    ammo.reserve = std::min(ammo.reserve + std::max(nRounds, 0), nMost);
}
