/*
 * Keeps one character's equipped slots and its weapon and item inventories as fixed-size arrays in
 * which id 0 marks a free record. Lookups go through small templates that return a pointer or
 * nullptr, so an unknown id or slot falls through without effect. Adding a record overwrites the
 * first free one and then sorts the inventory by id, so a record's position can change. A weapon's
 * equipped state lives both in its inventory record and in the equipped slot array, and the
 * setters here change one side each, so callers update both. Sums are made in 64 bits and clamped
 * to int.
 */
#include "state/Player.h"

#include <algorithm>
#include <cstdint>

#include "state/Character.h"
#include "state/Saturating.h"
#include "state/Contents.h"

namespace {

constexpr int kAddMagazineSlots = 4;

// The first element the predicate accepts, or nullptr; const when the vector is.
template <typename Vector, typename Predicate>
auto FirstWhere(Vector& elements, Predicate accepts) -> decltype(&elements[0]) {
    const auto it = std::find_if(elements.begin(), elements.end(), accepts);
    return it != elements.end() ? &*it : nullptr;
}

// Id 0 finds the first empty record, which is how the add methods look for room. The search is
// linear and does not rely on the sort order, so a gap left in the middle by RemoveInvenItem does
// no harm.
template <typename Vector>
auto FirstWithId(Vector& records, int nID) -> decltype(&records[0]) {
    return FirstWhere(records, [&](const auto& r) { return r.nID == nID; });
}

// Id ascending with the empty records first; equal ids keep their order, as the game's
// neighbour-exchange sort leaves them.
template <typename Record>
void SortById(std::vector<Record>& records) {
    // Sorting moves records between positions, so a pointer obtained before the call may
    // afterwards point at a different weapon or item.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.nID < b.nID; });
}

// The element at the index, or nullptr outside the vector; const when the vector is.
template <typename Vector>
auto At(Vector& elements, int index) -> decltype(&elements[0]) {
    // The sign is tested before the cast, because a negative index cast to size_t would become a
    // huge positive one.
    return index >= 0 && static_cast<size_t>(index) < elements.size() ? &elements[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// The models must be added before the calls that unlock and equip them, since those calls do
// nothing for an id that is not in the inventory.
Player::Player(const WeaponData& weapons)
    : m_nLevel(1),
      m_nAddMagazine(kAddMagazineSlots),
      m_EquipWeapon(Character::MAX_WEAPON_SLOT),
      m_EquipedItems(Character::MAX_ITEM_SLOT),
      m_InventoryWeapons(Character::MAX_INVENTORY_WEAPONS),
      m_InventoryItems(Character::MAX_INVENTORY_ITEMS),
      m_nQuickSlotCount(1),
      m_nCampaign(1) {
    // Character 0 leaves each record unequipped, and AddInvenWeapon adds it locked with a stack of
    // 1.
    for (const int nID : kWeaponModels) AddInvenWeapon(nID, 0, weapons);
    LockInvenWeapon(1001, false);
    EquipInvenWeapon(1001, true);
    // Slot numbers here are the array index plus one: 1001 has slot 3 and is stored at index 2
    // below, while 2001 has slot 1 and is stored at index 0.
    EquipInvenWeaponSlot(1001, 3);
    LockInvenWeapon(2001, false);
    EquipInvenWeapon(2001, true);
    EquipInvenWeaponSlot(2001, 1);
    // 7001 is only unlocked: it is owned from the start but sits in no slot.
    LockInvenWeapon(7001, false);
    SetEquipWeapon(0, EquipedWeapons{2001, 1, weapons.GetDurability(2001)});
    SetEquipWeapon(2, EquipedWeapons{1001, 1, weapons.GetDurability(1001)});
}

// Widening before the addition keeps a large gain from overflowing: 2147483647 plus 10 stays at
// 2147483647. A negative amount lowers the experience, with no stop at 0.
void Player::AddExp(int nExp) { m_nExp = ClampToInt(int64_t{m_nExp} + nExp); }

void Player::SetAddMagazine(int nSlot, int nMagazine) {
    if (int* slot = At(m_nAddMagazine, nSlot)) *slot = nMagazine;
}

int Player::GetAddMagazine(int nSlot) const {
    const int* slot = At(m_nAddMagazine, nSlot);
    return slot != nullptr ? *slot : 0;
}

void Player::SetEquipWeapon(int nSlot, const EquipedWeapons& wWeaponID) {
    if (EquipedWeapons* slot = At(m_EquipWeapon, nSlot)) *slot = wWeaponID;
}

EquipedWeapons Player::GetEquipWeapon(int nSlot) const {
    const EquipedWeapons* slot = At(m_EquipWeapon, nSlot);
    return slot != nullptr ? *slot : EquipedWeapons{};
}

void Player::SetEquipWeaponID(int nSlot, int nID) {
    if (EquipedWeapons* slot = At(m_EquipWeapon, nSlot)) slot->nID = nID;
}

InventoryWeapons* Player::FindInvenWeapon(int nID) { return FirstWithId(m_InventoryWeapons, nID); }

const InventoryWeapons* Player::FindInvenWeapon(int nID) const { return FirstWithId(m_InventoryWeapons, nID); }

// Slot 0 matches the first record that is in no slot, which can be an empty one, so just the
// numbers from 1 up identify an equipped weapon.
const InventoryWeapons* Player::FindInvenWeaponBySlot(int nSlot) const {
    return FirstWhere(m_InventoryWeapons, [&](const InventoryWeapons& w) { return w.nSlot == nSlot; });
}

// Id 0 is refused too: it either matches an empty record as already present or finds no empty
// record to fill.
bool Player::AddInvenWeapon(int nID, int nEquipChar, const WeaponData& weapons) {
    if (FindInvenWeapon(nID) != nullptr) return false;
    InventoryWeapons* empty = FindInvenWeapon(0);
    if (empty == nullptr) return false;
    *empty = InventoryWeapons{
        .nID = nID,
        .nLevel = 1,
        .bEquiped = nEquipChar > 0,
        .bLocked = true,
        .nSlot = 0,
        .nDurability = weapons.GetDurability(nID),
        .nStack = 1,
        .nExp = 0,
        .nWeaponIndex = weapons.GetWeaponIndex(nID),
    };
    // The new record was written over an empty one near the front, so it has to be moved to its
    // place by id; the pointer to it is not used after this.
    SortById(m_InventoryWeapons);
    return true;
}

void Player::LockInvenWeapon(int nID, bool bLock) {
    if (InventoryWeapons* w = FindInvenWeapon(nID)) w->bLocked = bLock;
}

void Player::EquipInvenWeapon(int nID, bool bEquip) {
    if (InventoryWeapons* w = FindInvenWeapon(nID)) w->bEquiped = bEquip;
}

void Player::EquipInvenWeaponSlot(int nID, int nSlot) {
    if (InventoryWeapons* w = FindInvenWeapon(nID)) w->nSlot = nSlot;
}

InventoryWeapons Player::GetInvenWeapon(int nID) const {
    const InventoryWeapons* w = FindInvenWeapon(nID);
    return w != nullptr ? *w : InventoryWeapons{};
}

void Player::SetInvenWeaponLevel(int nID, int nLevel) {
    for (InventoryWeapons& w : m_InventoryWeapons) {
        if (w.nID == nID) w.nLevel = nLevel;
    }
}

// A locked record already counts one copy from AddInvenWeapon, so the first piece just clears the
// lock and the stack stays at 1. The second piece makes it 2.
void Player::AddInvenAttachment(int nID) {
    InventoryWeapons* w = FindInvenWeapon(nID);
    if (w == nullptr) return;
    if (w->bLocked) {
        w->bLocked = false;
    } else {
        w->nStack = ClampToInt(int64_t{w->nStack} + 1);
    }
    if (w->nStack > Contents::MAX_ATTATCH) w->nStack = Contents::MAX_ATTATCH;
}

int Player::CreditInvenAttachment(int nID) {
    // A copy is taken because the next call changes the record in place. With a stack of 98 the
    // difference is 1, with 99 it is 0, and an unknown id compares two blank records and also
    // gives 0.
    const InventoryWeapons before = GetInvenWeapon(nID);
    AddInvenAttachment(nID);
    return before.bLocked ? 1 : GetInvenWeapon(nID).nStack - before.nStack;
}

void Player::RemoveInvenAttachment(int nID) {
    InventoryWeapons* w = FindInvenWeapon(nID);
    if (w == nullptr) return;
    w->bLocked = false;
    // A weapon whose stack reaches 0 keeps its record and id, unlike an item, which is cleared.
    w->nStack = std::max(0, ClampToInt(int64_t{w->nStack} - 1));
}

int Player::GetInvenWeaponDur(int nID) const {
    const InventoryWeapons* w = FindInvenWeapon(nID);
    return w != nullptr ? w->nDurability : 0;
}

void Player::SetInvenWeaponDur(int nID, int nDur) {
    if (InventoryWeapons* w = FindInvenWeapon(nID)) w->nDurability = nDur;
}

void Player::RemoveInvenWeaponDur(int nID, int nDur) {
    // Wear beyond what is left stops at 0: 10 minus 30 is stored as 0.
    if (InventoryWeapons* w = FindInvenWeapon(nID)) w->nDurability = std::max(0, ClampToInt(int64_t{w->nDurability} - nDur));
}

void Player::SetInvenWeaponStack(int nID, int nStack) {
    if (InventoryWeapons* w = FindInvenWeapon(nID)) w->nStack = nStack;
}

int Player::GetInvenWeaponSlotID(int nSlot) const {
    const InventoryWeapons* w = FindInvenWeaponBySlot(nSlot);
    return w != nullptr ? w->nID : -1;
}

int Player::GetInvenWeaponSlotIndex(int nSlot) const {
    const InventoryWeapons* w = FindInvenWeaponBySlot(nSlot);
    return w != nullptr ? w->nWeaponIndex : -1;
}

// An id already held grows its stack even when the inventory is full; a free record is needed for
// a new id alone.
bool Player::AddInvenItem(int nID) {
    if (nID <= 0) return false;
    if (InventoryItems* item = FirstWithId(m_InventoryItems, nID)) {
        item->nStack = ClampToInt(int64_t{item->nStack} + 1);
        return true;
    }
    InventoryItems* empty = FirstWithId(m_InventoryItems, 0);
    if (empty == nullptr) return false;
    *empty = InventoryItems{nID, 1, 0};
    SortById(m_InventoryItems);
    return true;
}

void Player::RemoveInvenItem(int nID) {
    // Without this check id 0 would match an empty record and work on it as if it were an item.
    if (nID <= 0) return;
    InventoryItems* item = FirstWithId(m_InventoryItems, nID);
    if (item == nullptr) return;
    item->nStack = ClampToInt(int64_t{item->nStack} - 1);
    // Clearing the whole record resets the id to 0, which frees it for the next AddInvenItem. That
    // call sorts again, so the gap closes then.
    if (item->nStack <= 0) *item = InventoryItems{};
}
