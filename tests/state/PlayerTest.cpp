/*
 * These tests drive a Player's inventories, equipped slots and counters through its own
 * operations, then compare whole records by value. Most start from a new character built from the
 * game's weapon table; the one about repeated ids fills the records by hand. Inventories are
 * fixed-size vectors in which id 0 marks an empty record. Adding fills an empty record and sorts
 * by id, so the empty ones gather at the front and expected positions are counted from the back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "state/Player.h"
#include "tests/state/StateTestSupport.h"

namespace {

// Ids in ascending order, because the new-character test expects model i at position 77 + i. There
// are 23 of them, so 77 of the 100 records stay empty.
const std::vector<int> kModels{1001, 1002, 1003, 2001, 2002, 2003, 2004, 3001, 3002, 3003, 4001, 4002,
                               4003, 4004, 4005, 5001, 5002, 6001, 6002, 6003, 6004, 7001, 7002};

Player NewCharacter() { return Player(GameWeapons()); }

}  // namespace

TEST(Player, NewCharacterHoldsTheModelsSortedAfterTheEmptyRecords) {
    const Player p = NewCharacter();
    ASSERT_EQ(p.m_InventoryWeapons.size(), 100u);
    for (size_t i = 0; i < 77; ++i) EXPECT_EQ(p.m_InventoryWeapons[i], InventoryWeapons{}) << i;
    for (size_t i = 0; i < kModels.size(); ++i) {
        const InventoryWeapons& w = p.m_InventoryWeapons[77 + i];
        const int id = kModels[i];
        EXPECT_EQ(w.nID, id);
        EXPECT_EQ(w.nLevel, 1);
        EXPECT_EQ(w.nStack, 1);
        EXPECT_EQ(w.nExp, 0);
        // 1001, 2001 and 7001 start unlocked, but only the first two are also equipped; 7001 is
        // merely available.
        EXPECT_EQ(w.bLocked, id != 1001 && id != 2001 && id != 7001) << id;
        EXPECT_EQ(w.bEquiped, id == 1001 || id == 2001) << id;
        // The slot number in a record counts from 1 and 0 means not equipped. Weapon 2001 has slot
        // 1 and so stands at index 0 of m_EquipWeapon; 1001 has slot 3 and stands at index 2.
        EXPECT_EQ(w.nSlot, id == 2001 ? 1 : id == 1001 ? 3 : 0) << id;
        EXPECT_EQ(w.nDurability, GameWeapons().GetDurability(id)) << id;
        EXPECT_EQ(w.nWeaponIndex, GameWeapons().GetWeaponIndex(id)) << id;
    }
    EXPECT_EQ(p.m_EquipWeapon, (std::vector<EquipedWeapons>{{2001, 1, GameWeapons().GetDurability(2001)},
                                                            {},
                                                            {1001, 1, GameWeapons().GetDurability(1001)},
                                                            {}}));
    EXPECT_EQ(p.m_EquipedItems, std::vector<EquipedItems>(3));
    EXPECT_EQ(p.m_InventoryItems, std::vector<InventoryItems>(100));
    EXPECT_EQ(p.m_nAddMagazine, std::vector<int>(4, 0));
    EXPECT_EQ(p.GetLevel(), 1);
    EXPECT_EQ(p.m_nQuickSlotCount, 1);
    EXPECT_EQ(p.m_nCampaign, 1);
    EXPECT_EQ(p.m_nMission, 0);
    EXPECT_EQ(p.GetID() + p.GetExp() + p.GetHP() + p.GetAttack() + p.GetDefense(), 0);
}

TEST(Player, AddingAWeaponSortsAndRefusesDuplicatesAndAFullInventory) {
    Player p = NewCharacter();
    const std::vector<InventoryWeapons> before = p.m_InventoryWeapons;
    EXPECT_FALSE(p.AddInvenWeapon(2001, 1, GameWeapons()));
    EXPECT_FALSE(p.AddInvenWeapon(0, 0, GameWeapons()));  // an empty record already has id 0
    EXPECT_EQ(p.m_InventoryWeapons, before);

    // The new record uses up one empty one, so the ids below 1500 move down a place: 1003 goes
    // from 79 to 78, 1500 lands at 79, and 2001 stays at 80.
    EXPECT_TRUE(p.AddInvenWeapon(1500, 1, GameWeapons()));
    EXPECT_EQ(p.m_InventoryWeapons[78].nID, 1003);
    EXPECT_EQ(p.m_InventoryWeapons[79], (InventoryWeapons{1500, 1, true, true, 0, 0, 1, 0, 0}));  // not in the table
    EXPECT_EQ(p.m_InventoryWeapons[80].nID, 2001);
    EXPECT_TRUE(std::is_sorted(p.m_InventoryWeapons.begin(), p.m_InventoryWeapons.end(),
                               [](const auto& a, const auto& b) { return a.nID < b.nID; }));

    // Recounts the empty records before each add. 76 are left after 1500 went in, so ids 8000 to
    // 8075 fill them. The assertion also ends the loop if an add is refused, as the count would
    // then never reach zero.
    for (int id = 8000; std::count_if(p.m_InventoryWeapons.begin(), p.m_InventoryWeapons.end(),
                                      [](const auto& w) { return w.nID == 0; }) > 0;
         ++id) {
        ASSERT_TRUE(p.AddInvenWeapon(id, 0, GameWeapons()));
    }
    const std::vector<InventoryWeapons> full = p.m_InventoryWeapons;
    // 9999 is not held yet, so this refusal comes from the lack of an empty record and not from
    // the duplicate check.
    EXPECT_FALSE(p.AddInvenWeapon(9999, 0, GameWeapons()));
    EXPECT_EQ(p.m_InventoryWeapons, full);
}

TEST(Player, AttachmentsUnlockFirstThenStackUpToTheCap) {
    Player p = NewCharacter();
    // A locked record already has a stack of 1. The first add only clears the lock and leaves that
    // 1; the second raises it to 2.
    p.AddInvenAttachment(3001);
    EXPECT_FALSE(p.GetInvenWeapon(3001).bLocked);
    EXPECT_EQ(p.GetInvenWeapon(3001).nStack, 1);
    p.AddInvenAttachment(3001);
    EXPECT_EQ(p.GetInvenWeapon(3001).nStack, 2);
    p.SetInvenWeaponStack(3001, 99);
    p.AddInvenAttachment(3001);
    EXPECT_EQ(p.GetInvenWeapon(3001).nStack, 99);
    // A locked record above the cap is unlocked and brought down to it.
    p.LockInvenWeapon(3002, true);
    // The setter itself does not clamp: 150 is stored as given, and the cap of 99 applies only
    // when an attachment is added.
    p.SetInvenWeaponStack(3002, 150);
    p.AddInvenAttachment(3002);
    EXPECT_EQ(p.GetInvenWeapon(3002), (InventoryWeapons{3002, 1, false, false, 0, GameWeapons().GetDurability(3002), 99, 0,
                                                        GameWeapons().GetWeaponIndex(3002)}));
    // The largest int on an unlocked record: adding one before comparing with the cap would
    // overflow, so the cap has to be applied without that sum.
    p.SetInvenWeaponStack(3003, INT32_MAX);
    p.LockInvenWeapon(3003, false);
    p.AddInvenAttachment(3003);
    EXPECT_EQ(p.GetInvenWeapon(3003).nStack, 99);
}

TEST(Player, UsingAnAttachmentUnlocksAndStopsAtZero) {
    Player p = NewCharacter();
    // Unlike the first add, the first removal does both things at once: it unlocks the record and
    // takes its stack from 1 to 0.
    p.RemoveInvenAttachment(4001);
    EXPECT_FALSE(p.GetInvenWeapon(4001).bLocked);
    EXPECT_EQ(p.GetInvenWeapon(4001).nStack, 0);
    p.RemoveInvenAttachment(4001);
    EXPECT_EQ(p.GetInvenWeapon(4001).nStack, 0);
    EXPECT_FALSE(p.GetInvenWeapon(4001).bLocked);
}

TEST(Player, DurabilityWearsDownToZeroAndSetsUnclamped) {
    Player p = NewCharacter();
    p.SetInvenWeaponDur(2001, 10);
    p.RemoveInvenWeaponDur(2001, 5);
    EXPECT_EQ(p.GetInvenWeaponDur(2001), 5);
    // 5 - 6 would be -1, but wear stops at 0. The setter below keeps -3 as given.
    p.RemoveInvenWeaponDur(2001, 6);
    EXPECT_EQ(p.GetInvenWeaponDur(2001), 0);
    p.SetInvenWeaponDur(2001, -3);
    EXPECT_EQ(p.GetInvenWeaponDur(2001), -3);
    // INT32_MIN - INT32_MAX does not fit in an int. Wear must still end at 0, without wrapping
    // round to a positive durability.
    p.SetInvenWeaponDur(2001, INT32_MIN);
    p.RemoveInvenWeaponDur(2001, INT32_MAX);
    EXPECT_EQ(p.GetInvenWeaponDur(2001), 0);
    // An id that is not held reads as durability 0 and as an empty record, not as an error.
    EXPECT_EQ(p.GetInvenWeaponDur(4242), 0);
    EXPECT_EQ(p.GetInvenWeapon(4242), InventoryWeapons{});
}

TEST(Player, SlotLookupsAnswerByTheSlotNumber) {
    const Player p = NewCharacter();
    const struct {
        int slot;
        int id;
        int index;
    } cases[] = {
        {1, 2001, GameWeapons().GetWeaponIndex(2001)},
        {2, -1, -1},
        {3, 1001, GameWeapons().GetWeaponIndex(1001)},
        {4, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(p.GetInvenWeaponSlotID(c.slot), c.id) << c.slot;
        EXPECT_EQ(p.GetInvenWeaponSlotIndex(c.slot), c.index) << c.slot;
    }
}

TEST(Player, OperationsActOnTheFirstMatchExceptTheLevel) {
    Player p;
    // Two records with the same id, which AddInvenWeapon would refuse, so they are set directly.
    // Different durabilities, 10 and 20, show which one an operation touched.
    p.m_InventoryWeapons = {{5001, 1, false, true, 0, 10, 1, 0, 0}, {5001, 1, false, true, 0, 20, 1, 0, 0}};
    p.LockInvenWeapon(5001, false);
    p.EquipInvenWeapon(5001, true);
    p.EquipInvenWeaponSlot(5001, 2);
    p.RemoveInvenWeaponDur(5001, 4);
    p.SetInvenWeaponLevel(5001, 3);
    // The first record takes every change, with durability 10 - 4 = 6. The second differs from its
    // start only in its level, now 3, since setting the level reaches every match.
    EXPECT_EQ(p.m_InventoryWeapons[0], (InventoryWeapons{5001, 3, true, false, 2, 6, 1, 0, 0}));
    EXPECT_EQ(p.m_InventoryWeapons[1], (InventoryWeapons{5001, 3, false, true, 0, 20, 1, 0, 0}));
    EXPECT_EQ(p.GetInvenWeaponDur(5001), 6);
    // Unknown ids change nothing.
    const std::vector<InventoryWeapons> before = p.m_InventoryWeapons;
    p.LockInvenWeapon(1, true);
    p.AddInvenAttachment(1);
    p.RemoveInvenAttachment(1);
    p.SetInvenWeaponStack(1, 5);
    EXPECT_EQ(p.m_InventoryWeapons, before);
}

TEST(Player, ItemsStackAndEmptyWithoutResorting) {
    Player p = NewCharacter();
    EXPECT_TRUE(p.AddInvenItem(5));
    EXPECT_TRUE(p.AddInvenItem(5));
    EXPECT_EQ(p.m_InventoryItems[99], (InventoryItems{5, 2, 0}));
    // Item 3 is new, so this add sorts: it takes position 98, ahead of item 5 at 99.
    EXPECT_TRUE(p.AddInvenItem(3));
    EXPECT_EQ(p.m_InventoryItems[98], (InventoryItems{3, 1, 0}));
    EXPECT_EQ(p.m_InventoryItems[99], (InventoryItems{5, 2, 0}));

    p.RemoveInvenItem(3);  // emptied in place: a hole before item 5 until the next add
    EXPECT_EQ(p.m_InventoryItems[98], InventoryItems{});
    p.RemoveInvenItem(5);
    EXPECT_EQ(p.m_InventoryItems[99], (InventoryItems{5, 1, 0}));
    // Taking the last unit clears the whole record, id included, which makes it free for another
    // item.
    p.RemoveInvenItem(5);
    EXPECT_EQ(p.m_InventoryItems, std::vector<InventoryItems>(100));

    const std::vector<InventoryItems> empty = p.m_InventoryItems;
    // Zero would look like an empty record, so ids must be positive.
    EXPECT_FALSE(p.AddInvenItem(0));
    EXPECT_FALSE(p.AddInvenItem(-4));
    p.RemoveInvenItem(0);
    p.RemoveInvenItem(77);
    EXPECT_EQ(p.m_InventoryItems, empty);
}

TEST(Player, AddingToAFullItemInventoryChangesNothing) {
    Player p = NewCharacter();
    for (int id = 1; id <= 100; ++id) ASSERT_TRUE(p.AddInvenItem(id));
    const std::vector<InventoryItems> full = p.m_InventoryItems;
    EXPECT_FALSE(p.AddInvenItem(101));
    EXPECT_EQ(p.m_InventoryItems, full);
    // The stack is looked for before a free record, so a full inventory still accepts an id it
    // holds.
    EXPECT_TRUE(p.AddInvenItem(100));  // an existing id still stacks
    EXPECT_EQ(p.m_InventoryItems[99], (InventoryItems{100, 2, 0}));
}

TEST(Player, SlotAccessorsIgnoreSlotsOutsideTheArrays) {
    Player p = NewCharacter();
    // These accessors take an index from 0 to 3, not the slot number from 1 that weapon records
    // carry. Index 1 starts empty, so setting just the id leaves the other two fields at 0.
    p.SetEquipWeaponID(1, 3001);
    EXPECT_EQ(p.GetEquipWeapon(1), (EquipedWeapons{3001, 0, 0}));
    p.SetEquipWeapon(1, EquipedWeapons{3002, 2, 40});
    EXPECT_EQ(p.GetEquipWeapon(1), (EquipedWeapons{3002, 2, 40}));
    p.SetAddMagazine(2, 6);
    EXPECT_EQ(p.GetAddMagazine(2), 6);
    const Player before = p;
    // 4 is one past the last index and -1 is before the first; both writes must be dropped. Reads
    // outside the range give an empty record or 0.
    p.SetEquipWeapon(4, EquipedWeapons{1, 1, 1});
    p.SetEquipWeaponID(-1, 1);
    p.SetAddMagazine(4, 1);
    EXPECT_EQ(p, before);
    EXPECT_EQ(p.GetEquipWeapon(9), EquipedWeapons{});
    EXPECT_EQ(p.GetAddMagazine(-1), 0);
    p.SetMoveSpeed(7);
    EXPECT_EQ(p.GetMoveSpeed(), 7.0f);
    p.SetExp(INT32_MAX - 1);
    // Experience stops at the largest int: INT32_MAX - 1 plus 5 would otherwise overflow.
    p.AddExp(5);
    EXPECT_EQ(p.GetExp(), INT32_MAX);
}
