/*
 * Gathers dropped magazines into heaps and pays a heap out to the player's firearms. Drop feeds
 * the heap HeapNear finds or makes a new pickup, Update ages it, and OnTriggerEnter refills
 * through the WeaponSelector before destroying it. A heap marked as destroyed can still be met in
 * the same frame, so both the search and the trigger test for that.
 */
#include "battle/weapons/AmmoPickup.h"

#include <set>
#include <string>

#include "battle/PlayManager.h"
#include "battle/weapons/Firearm.h"
#include "battle/weapons/WeaponSelector.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "state/DataManager.h"
#include "state/Player.h"

platform::ComponentType AmmoPickup::ContentType() {
    return platform::ComponentTypeOf<AmmoPickup>("AmmoPickup").Property("lifeSeconds", &AmmoPickup::SetLifeSeconds).Done();
}

void AmmoPickup::Drop(platform::Engine& engine, platform::Vector3 at) {
    if (AmmoPickup* heap = HeapNear(engine, at)) {
        ++heap->m_nMagazines;
        heap->m_fAge = 0;
        return;
    }
    engine.Instantiate(TEMPLATE, at, platform::Quaternion::Identity());
}

AmmoPickup* AmmoPickup::HeapNear(const platform::Engine& engine, platform::Vector3 at) {
    for (platform::GameObject* lying : engine.FindAllNamed(NAME)) {
        AmmoPickup* heap = lying->GetComponent<AmmoPickup>();
        // A heap already taken or timed out is passed over, or a magazine added to it would vanish
        // with it.
        if (heap == nullptr || lying->IsDestroyed()) continue;
        // The first heap found within reach is used, not the nearest.
        if (platform::Vector3::Distance(lying->GetTransform().GetPosition(), at) <= HEAP_REACH) return heap;
    }
    return nullptr;
}

void AmmoPickup::Update() {
    m_fAge += GetEngine().GetTime().DeltaTime();
    if (m_fAge >= m_fLifeSeconds) GetEngine().Destroy(GetGameObject());
}

void AmmoPickup::OnTriggerEnter(platform::Collider& other) {
    WeaponSelector* selector = other.GetGameObject().GetComponent<WeaponSelector>();
    if (selector == nullptr || GetGameObject().IsDestroyed()) return;  // not the player, or taken this frame
    Refill(*selector);
    GetEngine().Destroy(GetGameObject());
}

void AmmoPickup::Refill(WeaponSelector& selector) const {
    const Player& player = DataManager::Instance().GetAccount().GetPlayer();
    std::set<int> filled;  // two slots may hold one model
    for (int nSlot = 1; nSlot <= PlayManager::WEAPON_SLOTS; ++nSlot) {
        const int nIndex = player.GetInvenWeaponSlotIndex(nSlot);
        if (nIndex <= 0 || !filled.insert(nIndex).second) continue;
        const platform::Transform* model = selector.GetTransform().Find("Weapon_" + std::to_string(nIndex));
        const Firearm* firearm = model != nullptr ? model->GetGameObject().GetComponent<Firearm>() : nullptr;
        // Three magazines for a 30-round clip offer 90 rounds; the starting reserve goes along as
        // the ceiling.
        if (firearm != nullptr) selector.AddToReserve(nIndex, firearm->clipSize * m_nMagazines, firearm->startingReserve);
    }
    // Reported once after the loop, so the counts include what each slot gained.
    selector.ReportAmmo();
}
