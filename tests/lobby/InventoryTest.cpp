// The inventory menu as a player uses it: the detail panel's costs, durability and gauges, the
// slots and their panels, the kinds of weapon each slot takes, equipping and unequipping, and
// the used-up attachment that leaves its slot when the lobby opens.

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "lobby/InventoryCosts.h"
#include "state/SAVE.h"
#include "state/Saturating.h"
#include "tables/WeaponData.h"
#include "tests/lobby/StoreFixture.h"

namespace {

using inventory_costs::UpgradeCost;
using inventory_costs::WeaponDurability;

// Each row calls the cost rule directly, with no lobby or engine. Upgrade costs start from a base,
// a tenth of a gold price or a fifth of a gem price, and add a tenth of that base for each level
// above the first. For 1,200 gems at level 7 the base is 240 and six tenths of it, 144, make 384.
// Repair costs scale a full price per weapon type by the missing share of the durability.
TEST(InventoryCosts, UpgradeAndRepairCostsFollowTheirRules) {
    const struct {
        const char* what;
        int price;
        bool gem;
        int level;
        // The expected amount in the weapon's own currency. The last row gives the largest level,
        // whose product does not fit an int, so the result has to stop at 2147483647 instead of
        // wrapping to a negative cost.
        int cost;
    } upgrades[] = {
        {"a 10,000-gold weapon at level 1 costs a tenth", 10000, false, 1, 1000},
        {"at level 9 eight tenths more", 10000, false, 9, 1800},
        {"at level 10 (no further upgrade offered)", 10000, false, 10, 1900},
        {"a 500-gem weapon at level 2: a fifth, plus a tenth of it", 500, true, 2, 110},
        {"at level 3", 500, true, 3, 120},
        {"the AR-7 at level 7: seven tenths of 500 more, not a gold piece less", 5000, false, 7, 800},
        {"a 1,200-gem weapon at level 7", 1200, true, 7, 384},
        {"a 28,000-gold weapon at level 4", 28000, false, 4, 3640},
        {"a level beyond any float holds at the largest cost", 10000, false, std::numeric_limits<int>::max(), 2147483647},
    };
    for (const auto& u : upgrades) EXPECT_EQ(UpgradeCost(u.price, u.gem, u.level), u.cost) << u.what;

    const struct {
        const char* what;
        WEAPON_TYPE type;
        // The maximum is the divisor, so the row with 0 here holds the guard against a division by
        // zero: it must yield 0 percent and 0 cost.
        int current, maximum;
        // Both values truncate, but the cost comes from the unrounded share. At 150 of 350 the
        // percent is 42 while the repair is 3,500 * 200 / 350 = 2,000; working from the shown 42
        // would give 2,030. Above full durability the missing share is negative, so the cost goes
        // down to the smallest int as the percent goes up to the largest.
        int percent, repair;
    } repairs[] = {
        {"an assault rifle at 40 of 100", WEAPON_TYPE::e_ASSAULT, 40, 100, 40, 2100},
        {"an SMG at half", WEAPON_TYPE::e_SMG, 50, 100, 50, 2000},
        {"a shotgun worn out", WEAPON_TYPE::e_SHOTGUN, 0, 240, 0, 5000},
        {"a sniper rifle at 3 of 4", WEAPON_TYPE::e_SNIPER, 3, 4, 75, 1625},
        {"a pistol repairs for nothing", WEAPON_TYPE::e_PISTOL, 10, 200, 5, 0},
        {"9,999 of 10,000 truncates to nothing", WEAPON_TYPE::e_ASSAULT, 9999, 10000, 99, 0},
        {"an assault rifle at 240 of 300: a fifth of 3,500 exactly", WEAPON_TYPE::e_ASSAULT, 240, 300, 80, 700},
        {"an assault rifle at 180 of 300", WEAPON_TYPE::e_ASSAULT, 180, 300, 60, 1400},
        {"an assault rifle at 150 of 350", WEAPON_TYPE::e_ASSAULT, 150, 350, 42, 2000},
        {"159 of 300 is 53 %", WEAPON_TYPE::e_ASSAULT, 159, 300, 53, 1645},
        {"177 of 300 is 59 %", WEAPON_TYPE::e_ASSAULT, 177, 300, 59, 1435},
        {"no full durability in the table: 0% and no cost", WEAPON_TYPE::e_ASSAULT, 40, 0, 0, 0},
        {"far above full stays in range", WEAPON_TYPE::e_ASSAULT, std::numeric_limits<int>::max(), 1,
         std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
    };
    for (const auto& r : repairs) {
        // One call yields both numbers, so the percent shown and the cost charged rest on the same
        // durability reading.
        const inventory_costs::Durability d = WeaponDurability(r.type, r.current, r.maximum);
        EXPECT_EQ(d.percent, r.percent) << r.what;
        EXPECT_EQ(d.repairCost, r.repair) << r.what;
    }
}

// The hand-written rows elsewhere cover a few prices; this one walks the loaded weapon table and
// works out the expected cost in whole numbers. A float inside the cost rule that lands just under
// a whole number and loses one when truncated shows up here, with the weapon and level that caused
// it.
TEST(InventoryCosts, EveryLevelOfEveryWeaponInTheTableCostsItsBasePlusATenthOfItPerLevel) {
    const WeaponData weapons;
    ASSERT_EQ(weapons.GetLoadError(), "");
    // Without this an empty table would run the loop zero times and pass.
    ASSERT_GT(weapons.GetItemCount(), 0);
    for (const Weapons& weapon : weapons.GetRows()) {
        // Integer division drops the remainder of the price before any level is added, so the base
        // itself is already a whole amount.
        const int base = weapon.bGem ? weapon.nPrice / 5 : weapon.nPrice / 10;
        // Stops one short of the top level, as there is no further upgrade to buy from there.
        for (int level = 1; level < inventory_costs::MAX_LEVEL; ++level) {
            // The product comes before the division by ten, and that order matters: 240 * 6 / 10
            // is 144, while 6 / 10 taken first would be 0 and leave the base alone.
            EXPECT_EQ(UpgradeCost(weapon.nPrice, weapon.bGem, level), base + base * (level - 1) / 10)
                << weapon.nID << " at level " << level;
        }
    }
}

// Converting a NaN or an out-of-range float to int is undefined in C++, so the helper has to
// settle those cases before it casts. In range it drops the fraction toward zero, which is why
// -2.9 gives -2 and not -3.
TEST(InventoryCosts, AFloatBecomesAnIntegerInRangeOrZero) {
    const struct {
        float value;
        // The largest int has no float of its own: it rounds up to 2^31, already out of range. The
        // greatest float that still converts is 128 lower, 2147483520, and must come through
        // unchanged rather than be clamped.
        int expected;
    } cases[] = {
        {2.9f, 2},
        {-2.9f, -2},
        {std::nanf(""), 0},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
    };
    for (const auto& c : cases) EXPECT_EQ(TruncateToInt(c.value), c.expected) << c.value;
}

using Inventory = StoreFixture;

// The attachment equipped in the fourth slot, as a saved account holds it, with that many pieces.
void EquipAttachment(Player& player, int nID, int nPieces) {
    // Equipping is recorded twice, in the player's slot list and in the weapon's own inventory
    // record, and the two have to agree. A state with just one of them set is not what a saved
    // account holds.
    player.SetEquipWeaponID(Lobby::ATTACHMENT_SLOT, nID);
    player.EquipInvenWeapon(nID, true);
    // The slot list counts from 0 but the record counts from 1, since 0 there means not in a slot.
    // The attachment slot, index 3, is therefore recorded as 4.
    player.EquipInvenWeaponSlot(nID, Lobby::ATTACHMENT_SLOT + 1);
    // The count is set without regard to the equipping above, so 0 pieces gives an attachment that
    // is equipped yet used up.
    player.SetInvenWeaponStack(nID, nPieces);
}

TEST_F(Inventory, OpensOnThePrimaryGunWithItsDetails) {
    // The AR-7 holds 300 when full, so 120 gives the 40% and the 0.4 gauge checked below, and the
    // missing 60% of a 3,500 full repair gives 2,100.
    Lobby& lobby = OpenInventory([](Account& account) { account.GetPlayer().SetInvenWeaponDur(2001, 120); });
    EXPECT_TRUE(Shows("m_objRifleInventory"));
    EXPECT_FALSE(Shows("m_objPistolInventory"));
    EXPECT_FALSE(Shows("m_objAttatchInventory"));
    EXPECT_EQ(lobby.m_nSelectedWeaponID, 2001);
    EXPECT_EQ(SpriteOf("m_sprWeaponSlotPic_0"), "Rifle_01");
    EXPECT_EQ(TextOf("m_lbWeaponSlotName_2"), "P9 Sentinel");
    EXPECT_FALSE(Shows("m_sprWeaponSlotPic_1")) << "an empty slot shows nothing";
    EXPECT_TRUE(Shows("m_sprWeaponSlotSelect_0"));
    EXPECT_TRUE(Shows("Rifle_01"));
    EXPECT_FALSE(Shows("Rifle_02"));
    EXPECT_EQ(TextOf("m_lbWeaponName"), "AR-7 Ranger");
    EXPECT_EQ(TextOf("m_lbWeaponLevel"), "LEVEL.1");
    // For an owned gun this is the price of the next upgrade, not of the gun: a tenth of 5,000 at
    // level 1.
    EXPECT_EQ(TextOf("m_lbWeaponCost"), "500");
    EXPECT_EQ(TextOf("m_lbBuyUpgrade"), "UPGRADE");
    EXPECT_EQ(TextOf("m_lbEquip"), "EQUIP");
    // One sprite serves three states: a checkbox for the equipped weapon, a padlock for one not
    // owned, and hidden for one owned but not equipped.
    EXPECT_EQ(SpriteOf("m_sprWeaponLock"), "ui_checkbox_enable");
    EXPECT_FLOAT_EQ(Object("m_sprWeaponLock").GetTransform().GetLocalScale().x, 0.7f);
    EXPECT_EQ(TextOf("m_lbDurability"), "40%");
    EXPECT_EQ(TextOf("m_lbRepairCost"), "Repair\n2,100");
    EXPECT_FLOAT_EQ(FillOf("m_sprDurableGauge"), 0.4f);
    EXPECT_TRUE(Shows("btn_Repair"));
    EXPECT_TRUE(Shows("btn_RepairADS"));
    EXPECT_TRUE(MarkedEquipped(lobby, 2001));
    EXPECT_FALSE(MarkedEquipped(lobby, 2002));
}

TEST_F(Inventory, GaugesGrowWithTheLevel) {
    // AR-7 Ranger: damage 45, range 150, accuracy 70, reload 2.2 seconds.
    const struct {
        int level;
        // Expected fills, each stat divided by the gauge's full scale. Damage grows 5% of its base
        // per level above the first, range and accuracy 1%. At level 5 damage is 45 + 9 = 54 of
        // 350, range 156 of 300 and accuracy 72.8 of 100.
        float damage, range, accuracy;
    } cases[] = {
        {1, 45.0f / 350, 150.0f / 300, 70.0f / 100},
        {5, (45 + 45 * 4 * 0.05f) / 350, (150 + 150 * 4 * 0.01f) / 300, (70 + 70 * 4 * 0.01f) / 100},
    };
    for (const auto& c : cases) {
        OpenInventory([&](Account& account) { account.GetPlayer().SetInvenWeaponLevel(2001, c.level); });
        EXPECT_FLOAT_EQ(FillOf("m_sprWeaponDamageGauge"), c.damage) << c.level;
        // Despite the object's name, this gauge is filled from the range.
        EXPECT_FLOAT_EQ(FillOf("m_sprWeaponFireRateGauge"), c.range) << c.level;
        EXPECT_FLOAT_EQ(FillOf("m_sprWeaponAccuracyGauge"), c.accuracy) << c.level;
        // The reload gauge is turned round, so that a shorter reload fills more of it: 2.2 of 6
        // seconds leaves about 0.63. The same value is expected at both levels, as reloading does
        // not improve with upgrades.
        EXPECT_NEAR(FillOf("m_sprWeaponReloadGauge"), (6 - 2.2f) / 6, 1e-6) << c.level;
        // The account lives in a singleton that outlasts the engine, so both are discarded before
        // the next level; otherwise that case would start from this one's state.
        m_engine.reset();
        ResetGameStatics();
    }
}

TEST_F(Inventory, AWeaponNotOwnedShowsItsPriceAndLocks) {
    Lobby& lobby = OpenInventory();
    // For a weapon not owned the cost label holds the full price, 1,200 gems, where an owned one
    // would show an upgrade cost.
    Tap(ButtonOf(lobby, 2004));
    EXPECT_EQ(TextOf("m_lbEquip"), "LOCKED");
    EXPECT_FLOAT_EQ(Object("m_lbEquip").GetTransform().GetLocalPosition().x, 15);
    EXPECT_TRUE(Shows("m_sprEquipLock"));
    EXPECT_FALSE(lobby.m_btnEquip->IsEnabled());
    EXPECT_EQ(SpriteOf("m_sprWeaponLock"), "ui_Lock_white");
    EXPECT_EQ(SpriteOf("m_sprWeaponCostIcon"), "ui_coin_gem");
    EXPECT_EQ(TextOf("m_lbWeaponCost"), "1,200");
    EXPECT_EQ(TextOf("m_lbBuyUpgrade"), "BUY");
    EXPECT_FALSE(Shows("m_objDurablility"));
    // Going back to an owned weapon must undo the locked look. The label's offset of 15 stays on
    // the object until something sets it to 0 again.
    Tap(ButtonOf(lobby, 2001));
    EXPECT_EQ(TextOf("m_lbEquip"), "EQUIP");
    EXPECT_FLOAT_EQ(Object("m_lbEquip").GetTransform().GetLocalPosition().x, 0);
}

TEST_F(Inventory, EachSlotOpensItsPanelAndSelectsItsWeapon) {
    const struct {
        const char* slot;
        const char* panel;
        // All four taps go to one lobby, so the rows depend on their order: an empty slot keeps
        // what the row before it selected. Slot 4 is empty and therefore still reports pistol 1001
        // from slot 3.
        int selected;
        bool durability;
    } cases[] = {
        {"btn_WeaponSlot1", "m_objRifleInventory", 2001, true},
        {"btn_WeaponSlot2", "m_objRifleInventory", 2001, true},  // empty: the last selection stays
        {"btn_WeaponSlot3", "m_objPistolInventory", 1001, false},
        {"btn_WeaponSlot4", "m_objAttatchInventory", 1001, false},
    };
    Lobby& lobby = OpenInventory();
    for (const auto& c : cases) {
        Tap(c.slot);
        for (const char* panel : {"m_objRifleInventory", "m_objPistolInventory", "m_objAttatchInventory"}) {
            EXPECT_EQ(Shows(panel), std::string(panel) == c.panel) << c.slot << " " << panel;
        }
        // Counting the markers catches both a marker left on from the previous slot and a slot
        // that shows none.
        int markers = 0;
        for (int i = 0; i < 4; ++i) markers += Shows("m_sprWeaponSlotSelect_" + std::to_string(i)) ? 1 : 0;
        EXPECT_EQ(markers, 1) << c.slot;
        EXPECT_EQ(lobby.m_nSelectedWeaponID, c.selected) << c.slot;
        EXPECT_EQ(Shows("m_objDurablility"), c.durability) << c.slot;
        EXPECT_EQ(Shows("m_lbWeaponCost"), std::string(c.slot) != "btn_WeaponSlot4") << c.slot;
    }
}

TEST_F(Inventory, EquippingAGunMovesThePreviousOneOutAndIsSaved) {
    // Clearing the lock is what makes the second rifle owned, and so equippable.
    Lobby& lobby = OpenInventory([](Account& account) { account.GetPlayer().LockInvenWeapon(2002, false); });
    Tap(ButtonOf(lobby, 2002));
    EXPECT_FALSE(Shows("m_sprWeaponLock")) << "owned, not equipped";
    Tap("m_btnEquip");
    EXPECT_EQ(SpriteOf("m_sprWeaponSlotPic_0"), "Rifle_02");
    EXPECT_TRUE(MarkedEquipped(lobby, 2002));
    EXPECT_FALSE(MarkedEquipped(lobby, 2001));
    EXPECT_EQ(TextOf("m_lbEquip"), "EQUIP") << "a gun is never unequipped";
    // For attachments this same button toggles. A gun must not take that path, or the second press
    // would empty the primary slot.
    Tap("m_btnEquip");  // equipped already: nothing changes
    // Read back from the save, not from the live account, so a change that was made but not stored
    // fails here.
    const Player saved = SavedPlayer();
    EXPECT_EQ(saved.GetEquipWeapon(0).nID, 2002);
    EXPECT_TRUE(saved.GetInvenWeapon(2002).bEquiped);
    // Slot index 0 is recorded as 1, and the rifle that was moved out goes back to 0, no slot.
    EXPECT_EQ(saved.GetInvenWeapon(2002).nSlot, 1);
    EXPECT_FALSE(saved.GetInvenWeapon(2001).bEquiped);
    EXPECT_EQ(saved.GetInvenWeapon(2001).nSlot, 0);
}

TEST_F(Inventory, AnAttachmentCountsPiecesAndEquipsAndUnequips) {
    Lobby& lobby = OpenInventory([](Account& account) { account.GetPlayer().SetInvenWeaponStack(7001, 4); });
    Tap("btn_WeaponSlot4");
    Tap(ButtonOf(lobby, 7001));
    EXPECT_EQ(TextOf("m_lbWeaponName"), "Frag Grenade : [FFCE21]4 PCS[-]");
    EXPECT_EQ(TextOf("m_lbWeaponLevel"), "OWN : 4/99");
    EXPECT_EQ(TextOf("m_lbBuyUpgrade"), "BUY");
    EXPECT_FALSE(Shows("m_sprWeaponCostIcon"));
    Tap("m_btnEquip");
    EXPECT_EQ(TextOf("m_lbEquip"), "UNEQUIP");
    EXPECT_EQ(SpriteOf("m_sprWeaponSlotPic_3"), "Equip_01");
    EXPECT_EQ(SavedPlayer().GetEquipWeapon(3).nID, 7001);
    // The second press takes the attachment out again. Both presses must save, which is why the
    // saved player is read after each.
    Tap("m_btnEquip");
    EXPECT_EQ(TextOf("m_lbEquip"), "EQUIP");
    EXPECT_FALSE(Shows("m_sprWeaponSlotPic_3"));
    const Player saved = SavedPlayer();
    // Weapon id 0 stands for an empty slot.
    EXPECT_EQ(saved.GetEquipWeapon(3).nID, 0);
    EXPECT_FALSE(saved.GetInvenWeapon(7001).bEquiped);
    // An attachment with no pieces can still be selected, and its count reads 0.
    Tap(ButtonOf(lobby, 7002));
    EXPECT_EQ(TextOf("m_lbWeaponName"), "Medkit : [FFCE21]0 PCS[-]");
    EXPECT_EQ(TextOf("m_lbWeaponLevel"), "OWN : 0/99");
}

TEST_F(Inventory, EachSlotEquipsOnlyTheKindsOfWeaponItTakes) {
    const struct {
        const char* slotButton;
        // The list index behind the button, one less than the number in the button's name.
        int slot;
        int id;
        bool takes;
    } cases[] = {
        {"btn_WeaponSlot2", 1, 7001, false},  // a grenade is no secondary gun
        {"btn_WeaponSlot1", 0, 1002, false},  // nor is a pistol a primary
        {"btn_WeaponSlot2", 1, 6004, false},
        {"btn_WeaponSlot3", 2, 2002, false},
        {"btn_WeaponSlot3", 2, 7002, false},
        {"btn_WeaponSlot4", 3, 2002, false},
        {"btn_WeaponSlot4", 3, 1002, false},
        {"btn_WeaponSlot1", 0, 2002, true},  // assault rifle
        {"btn_WeaponSlot2", 1, 3001, true},  // sub-machine gun
        {"btn_WeaponSlot2", 1, 4001, true},  // shotgun
        {"btn_WeaponSlot1", 0, 5001, true},  // sniper rifle
        {"btn_WeaponSlot3", 2, 1002, true},  // pistol
        {"btn_WeaponSlot4", 3, 6004, true},  // heavy
        {"btn_WeaponSlot4", 3, 7002, true},  // equipment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " in " << c.slotButton);
        // The weapon is made owned and given three pieces, so that a refusal can come only from
        // its kind and not from a lock or an empty stack.
        Lobby& lobby = OpenInventory([&](Account& account) {
            account.GetPlayer().LockInvenWeapon(c.id, false);
            account.GetPlayer().SetInvenWeaponStack(c.id, 3);
        });
        Tap(c.slotButton);
        // Taken before the press, because a refused weapon must leave the slot as it was, whether
        // that is the starting gun or 0 for an empty slot.
        const int occupant = Current().GetEquipWeapon(c.slot).nID;
        std::filesystem::remove(m_folder.Path() / SAVE::FILE);  // so any save shows
        lobby.m_nSelectedWeaponID = c.id;  // as a tap on its button would, left selected from another panel
        lobby.OnPressEquip();
        EXPECT_EQ(Current().GetEquipWeapon(c.slot).nID, c.takes ? c.id : occupant);
        EXPECT_EQ(Current().GetInvenWeapon(c.id).bEquiped, c.takes);
        // A refused weapon keeps 0; an accepted one gets the index plus one, so 3001 in the second
        // slot records 2.
        EXPECT_EQ(Current().GetInvenWeapon(c.id).nSlot, c.takes ? c.slot + 1 : 0);
        EXPECT_EQ(DataManager::Instance().IsHaveSaveFile(), c.takes) << "saved only when equipped";
        m_engine.reset();
        ResetGameStatics();
    }
}

// Unequipping has to go by the slot the attachment sits in, not by the slot last tapped. Were it
// to use the selected one, pressing the button with slot 1 open would throw out rifle 2001 and
// leave the grenade in place.
TEST_F(Inventory, UnequippingAnAttachmentClearsItsOwnSlotAndRecordWhicheverSlotIsSelected) {
    for (const char* selected : {"btn_WeaponSlot1", "btn_WeaponSlot2", "btn_WeaponSlot3", "btn_WeaponSlot4"}) {
        SCOPED_TRACE(selected);
        Lobby& lobby = OpenInventory([](Account& account) { EquipAttachment(account.GetPlayer(), 7001, 4); });
        Tap(selected);
        lobby.m_nSelectedWeaponID = 7001;  // the grenade stays selected: its button reads "UNEQUIP"
        lobby.OnPressEquip();
        const Player saved = SavedPlayer();
        EXPECT_EQ(saved.GetEquipWeapon(Lobby::ATTACHMENT_SLOT).nID, 0);
        EXPECT_FALSE(saved.GetInvenWeapon(7001).bEquiped);
        EXPECT_EQ(saved.GetInvenWeapon(7001).nSlot, 0);
        const struct {
            int slot, id;
        } untouched[] = {{0, 2001}, {2, 1001}};
        for (const auto& u : untouched) {
            EXPECT_EQ(saved.GetEquipWeapon(u.slot).nID, u.id);
            EXPECT_TRUE(saved.GetInvenWeapon(u.id).bEquiped) << u.id;
            EXPECT_EQ(saved.GetInvenWeapon(u.id).nSlot, u.slot + 1) << u.id;
        }
        m_engine.reset();
        ResetGameStatics();
    }
}

TEST_F(Inventory, AnAttachmentWithoutPiecesCannotBeEquipped) {
    // The count is forced to 0, and with it the press must leave both the slot list and the
    // weapon's record unequipped.
    Lobby& lobby = OpenInventory([](Account& account) { account.GetPlayer().SetInvenWeaponStack(7001, 0); });
    Tap("btn_WeaponSlot4");
    Tap(ButtonOf(lobby, 7001));
    Tap("m_btnEquip");
    EXPECT_EQ(Current().GetEquipWeapon(3).nID, 0);
    EXPECT_FALSE(Current().GetInvenWeapon(7001).bEquiped);
}

TEST_F(Inventory, AUsedUpAttachmentLeavesItsSlotWhenTheLobbyOpens) {
    const struct {
        // The two sides of the limit: 0 pieces empties the slot, and a single piece is enough to
        // stay.
        int pieces;
        int slotAfter;
    } cases[] = {{0, 0}, {1, 7001}};
    for (const auto& c : cases) {
        // Opens the lobby without touching the inventory, so the clearing has to happen as the
        // lobby starts.
        OpenLobby([&](Account& account) { EquipAttachment(account.GetPlayer(), 7001, c.pieces); });
        EXPECT_EQ(Current().GetEquipWeapon(3).nID, c.slotAfter) << c.pieces;
        EXPECT_EQ(Current().GetInvenWeapon(7001).bEquiped, c.slotAfter != 0) << c.pieces;
        EXPECT_EQ(Current().GetInvenWeapon(7001).nSlot, c.slotAfter != 0 ? 4 : 0) << c.pieces;
        m_engine.reset();
        ResetGameStatics();
    }
}

}  // namespace
