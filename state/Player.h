#pragma once
// One character of the account: level and experience, the equipped weapon slots and the
// weapon and item inventories. Fields are the save file's members, in its order.
//
// Inventory operations search from index 0 and act on the first record with the id; an
// unknown id changes nothing and getters give neutral values. Slot numbers outside an array
// are ignored the same way.

#include <array>
#include <vector>

#include "state/Character.h"
#include "state/EquipedItems.h"
#include "state/EquipedWeapons.h"
#include "state/InventoryItems.h"
#include "state/InventoryWeapons.h"
#include "tables/WeaponData.h"

class Player {
public:
    // The weapon models every new character holds, in the order they are added.
    static constexpr std::array<int, Character::MAX_WEAPONS_MODEL> kWeaponModels{
        1001, 1002, 1003, 2001, 2002, 2003, 2004, 3001, 3002, 3003, 4001, 4002,
        4003, 4004, 4005, 5001, 5002, 6001, 6002, 6003, 6004, 7001, 7002};

    // A blank record with empty arrays: what the save reader fills in.
    Player() = default;
    // A new character: level 1, the 23 weapon models, 2001 and 1001 equipped. Durabilities
    // and model indexes come from the weapon table.
    explicit Player(const WeaponData& weapons);

    void SetID(int nID) { m_nID = nID; }
    int GetID() const { return m_nID; }
    void SetLevel(int nLevel) { m_nLevel = nLevel; }
    int GetLevel() const { return m_nLevel; }
    void SetExp(int nExp) { m_nExp = nExp; }
    int GetExp() const { return m_nExp; }
    void AddExp(int nExp);  // no upper clamp
    void SetHP(int nHP) { m_nHP = nHP; }
    int GetHP() const { return m_nHP; }
    void SetAttack(int nAttack) { m_nAttack = nAttack; }
    int GetAttack() const { return m_nAttack; }
    void SetDefense(int nDefense) { m_nDefense = nDefense; }
    int GetDefense() const { return m_nDefense; }
    void SetMoveSpeed(int nSpeed) { m_nMoveSpeed = static_cast<float>(nSpeed); }
    float GetMoveSpeed() const { return m_nMoveSpeed; }
    void SetAddMagazine(int nSlot, int nMagazine);
    int GetAddMagazine(int nSlot) const;  // 0 outside the array

    void SetEquipWeapon(int nSlot, const EquipedWeapons& wWeaponID);
    EquipedWeapons GetEquipWeapon(int nSlot) const;  // all zeros outside the array
    void SetEquipWeaponID(int nSlot, int nID);       // level and durability kept

    // False, changing nothing, when a record already has the id or no record is empty.
    bool AddInvenWeapon(int nID, int nEquipChar, const WeaponData& weapons);
    void LockInvenWeapon(int nID, bool bLock);
    void EquipInvenWeapon(int nID, bool bEquip);
    void EquipInvenWeaponSlot(int nID, int nSlot);
    InventoryWeapons GetInvenWeapon(int nID) const;  // all zeros when absent
    void SetInvenWeaponLevel(int nID, int nLevel);   // every record with the id
    void AddInvenAttachment(int nID);                // unlocks, or adds one to the stack (at most 99)
    // AddInvenAttachment, answering how many it gave: a first piece unlocks without raising the
    // count, and one at 99 gives none.
    int CreditInvenAttachment(int nID);
    void RemoveInvenAttachment(int nID);             // unlocks and takes one from the stack (at least 0)
    int GetInvenWeaponDur(int nID) const;            // 0 when absent
    void SetInvenWeaponDur(int nID, int nDur);
    void RemoveInvenWeaponDur(int nID, int nDur);    // at least 0
    void SetInvenWeaponStack(int nID, int nStack);
    int GetInvenWeaponSlotID(int nSlot) const;       // -1 when no record has the slot number
    int GetInvenWeaponSlotIndex(int nSlot) const;    // -1 when no record has the slot number

    // Ids of 0 or less are ignored. False when the id is new and no record is empty.
    bool AddInvenItem(int nID);
    void RemoveInvenItem(int nID);  // one off the stack; an emptied record is cleared, not re-sorted

    bool operator==(const Player&) const = default;

    int m_nID = 0;                    // 1001 to 1004
    int m_nLevel = 0;                 // 1 to 18
    int m_nExp = 0;                   // experience within the level
    int m_nHP = 0;                    // stored only
    int m_nAttack = 0;                // stored only
    int m_nDefense = 0;               // stored only
    float m_nMoveSpeed = 0;           // stored only
    std::vector<int> m_nAddMagazine;  // per slot, stored only
    std::vector<EquipedWeapons> m_EquipWeapon;
    std::vector<EquipedItems> m_EquipedItems;  // stored only
    std::vector<InventoryWeapons> m_InventoryWeapons;
    std::vector<InventoryItems> m_InventoryItems;
    int m_nQuickSlotCount = 0;        // stored only
    int m_nCampaign = 0;              // campaign progress
    int m_nMission = 0;               // next mission to clear, as a global mission number

private:
    InventoryWeapons* FindInvenWeapon(int nID);
    const InventoryWeapons* FindInvenWeapon(int nID) const;
    const InventoryWeapons* FindInvenWeaponBySlot(int nSlot) const;
};
