// The weapon store as a player uses it from the inventory's detail panel: buying, upgrading to
// level 10 and repairing, each paid through the one spending operation and reported; the
// attachment slot's "BUY" leading to the store; the store's tabs; the store's weapon list.

#include <string>
#include <vector>

#include "lobby/StoreWeaponItemAddList.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Grid.h"
#include "tests/lobby/StoreFixture.h"

namespace {

using Store = StoreFixture;

// The gold covers the price with 2,000 to spare, less than the 2,800 the panel then asks for level
// 2, so the purchase is the one payment this account can make.
TEST_F(Store, BuyingAWeaponPaysItsPriceAndOwnsIt) {
    Lobby& lobby = OpenInventory([](Account& account) { account.SetGold(30000); });
    Tap(ButtonOf(lobby, 2002));
    Tap("m_btnBuyUpgrade");
    EXPECT_EQ(MoneyReports(1), std::vector<std::string>{"type=0&money=-28000"});
    EXPECT_EQ(TextOf("m_lbBuyUpgrade"), "UPGRADE");
    EXPECT_EQ(TextOf("m_lbWeaponCost"), "2,800");
    // SavedPlayer loads the save file into DataManager, so the gold read from DataManager below is
    // the saved balance too: 30,000 - 28,000 = 2,000. Reading it before this line would check only
    // the account in memory.
    const Player saved = SavedPlayer();
    EXPECT_FALSE(saved.GetInvenWeapon(2002).bLocked);
    EXPECT_EQ(saved.GetInvenWeapon(2002).nLevel, 1);
    EXPECT_EQ(DataManager::Instance().GetAccount().GetGold(), 2000);
}

// Each row is a lobby of its own, from a level and a balance to what one press leaves. The rows
// cover a plain upgrade, two that spend the last gold, one that is a single gold short and one
// already at the top level.
TEST_F(Store, AnUpgradeRaisesTheLevelByOneUpToTen) {
    const struct {
        int level;
        int gold;
        int levelAfter;
        int goldAfter;
        std::vector<std::string> reports;
    } cases[] = {
        {1, 1000, 2, 500, {"type=0&money=-500"}},
        {7, 800, 8, 0, {"type=0&money=-800"}},
        {9, 900, 10, 0, {"type=0&money=-900"}},
        {9, 899, 9, 899, {}},  // short: text 1009, nothing taken
        {10, 5000, 10, 5000, {}},
    };
    for (const auto& c : cases) {
        // The server keeps its requests from one case to the next, so each case counts what is
        // already there and compares only what comes after.
        const size_t before = ReceivedMoneyReports().size();
        Lobby& lobby = OpenInventory([&](Account& account) {
            account.SetGold(c.gold);
            account.GetPlayer().SetInvenWeaponLevel(2001, c.level);
        });
        // At level 10 the button is disabled, but with 899 gold at level 9 it stays enabled: a
        // short balance is met by the press itself, not by the button.
        EXPECT_EQ(lobby.m_btnBuyUpgrade->IsEnabled(), c.level < 10) << c.level;
        lobby.OnPressBuyUpGrade();  // as a press would, whether or not the button takes it
        // For the rows without reports this asks for no more than `before`, yet MoneyReports still
        // runs 11 frames before it reads, so a report sent by mistake has time to arrive.
        EXPECT_EQ(MoneyReportsAfter(before, c.reports.size()), c.reports) << c.level;
        EXPECT_EQ(SavedPlayer().GetInvenWeapon(2001).nLevel, c.levelAfter) << c.level;
        EXPECT_EQ(DataManager::Instance().GetAccount().GetGold(), c.goldAfter) << c.level;
        EXPECT_EQ(TextOf("m_lbWeaponLevel"), "LEVEL." + std::to_string(c.levelAfter)) << c.level;
        // The engine goes before the statics are reset, and both before the next case shapes its
        // account; otherwise that case would start from this one's state.
        m_engine.reset();
        ResetGameStatics();
    }
}

// The balance equals the cost, so this also shows that an exact balance is enough and ends at 0.
TEST_F(Store, ARepairRestoresFullDurabilityForItsCost) {
    Lobby& lobby = OpenInventory([](Account& account) {
        account.SetGold(2100);
        account.GetPlayer().SetInvenWeaponDur(2001, 120);
    });
    // 180 of the 300 points are missing, and 3,500 x 180 / 300 = 2,100, where 3,500 is the cost of
    // restoring all of them.
    EXPECT_EQ(lobby.m_nRepairCost, 2100);
    Tap("btn_Repair");
    EXPECT_EQ(MoneyReports(1), std::vector<std::string>{"type=0&money=-2100"});
    EXPECT_EQ(SavedPlayer().GetInvenWeaponDur(2001), 300);
    EXPECT_EQ(DataManager::Instance().GetAccount().GetGold(), 0);
    EXPECT_EQ(TextOf("m_lbDurability"), "100%");
    // With nothing left to restore, both ways to repair are gone from the panel, the paid one and
    // the video.
    EXPECT_FALSE(Shows("btn_Repair"));
    EXPECT_FALSE(Shows("btn_RepairADS"));
}

TEST_F(Store, ARepairThatCostsNothingIsStillReported) {
    // One point short of a full durability of 10,000 repairs at no cost: 3,500 / 10,000 truncates.
    Lobby& lobby = OpenInventory([](Account& account) {
        // The full durability is raised in the weapon table and the weapon's own in the account;
        // both are needed to get one missing point out of 10,000.
        DataManager::Instance().m_WeaponData.SetDurability(2001, 10000);
        account.GetPlayer().SetInvenWeaponDur(2001, 9999);
    });
    Tap("btn_WeaponSlot1");
    EXPECT_EQ(TextOf("m_lbRepairCost"), "Repair\n0");
    Tap("btn_Repair");
    // A payment of 0 goes through the same spending and reporting as any other, so the server gets
    // a report with money=0 and the durability is still restored.
    EXPECT_EQ(MoneyReports(1), std::vector<std::string>{"type=0&money=0"});
    EXPECT_EQ(SavedPlayer().GetInvenWeaponDur(2001), 10000);
    EXPECT_EQ(lobby.m_nRepairCost, 0);
}

TEST_F(Store, TheRepairVideoStartsARewardedVideoForTheRepair) {
    // A skipped video pays nothing, so what stays is what the press did.
    m_beforeLobby = [](platform::Engine& engine) {
        engine.GetSimulatedAds().SetOutcome(platform::SimulatedAdKind::Rewarded, platform::AdOutcome::Skip);
    };
    Lobby& lobby = OpenInventory([](Account& account) { account.GetPlayer().SetInvenWeaponDur(2001, 120); });
    Tap("btn_RepairADS");
    // The reward type is how the lobby remembers what the video is to pay for, so it must be set
    // by the press, before any reward arrives.
    EXPECT_EQ(lobby.m_Ads.m_eADS_RewardType, ADS_REWARD::e_REPAIR_WEAPON);
    EXPECT_EQ(Current().GetInvenWeaponDur(2001), 120) << "the repair comes with the reward";
    EXPECT_TRUE(MoneyReports(0).empty());
}

// The two cases reach the slot with different selections: 7002 is tapped once the slot is open,
// while rifle 5002 is tapped first and stays selected because the slot has nothing of its own to
// select.
TEST_F(Store, BuyInTheAttachmentSlotLeadsToTheStoreAndChargesNothing) {
    // The slot shows no price: a locked attachment, or a rifle still selected from the rifle
    // panel when the slot is empty, is never paid for here (attachments come from boxes).
    const struct {
        const char* what;
        int selected;  // 0: the slot's own selection
    } cases[] = {{"a locked attachment", 7002}, {"a locked rifle left selected", 0}};
    for (const auto& c : cases) {
        const size_t before = ReceivedMoneyReports().size();
        // With gold in hand, a wrong charge would show below as a smaller balance and a report.
        Lobby& lobby = OpenInventory([](Account& account) { account.SetGold(100000); });
        if (c.selected == 0) Tap(ButtonOf(lobby, 5002));
        Tap("btn_WeaponSlot4");
        if (c.selected != 0) Tap(ButtonOf(lobby, c.selected));
        // The selection is read before the press, so the last check looks at the very item the
        // panel offered, whichever case this is.
        const int shown = lobby.m_nSelectedWeaponID;
        EXPECT_EQ(TextOf("m_lbBuyUpgrade"), "BUY") << c.what;
        Tap("m_btnBuyUpgrade");
        EXPECT_TRUE(Shows("m_menuStore")) << c.what;
        // The store opens on the box panel, where attachments come from.
        EXPECT_TRUE(Shows("m_objStoreTabRandomBox")) << c.what;
        EXPECT_EQ(MoneyReportsAfter(before, 0), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(DataManager::Instance().GetAccount().GetGold(), 100000) << c.what;
        EXPECT_TRUE(Current().GetInvenWeapon(shown).bLocked) << c.what;
        m_engine.reset();
        ResetGameStatics();
    }
}

TEST_F(Store, EachTabShowsItsPanelAndMarksItself) {
    const struct {
        const char* tab;
        const char* panel;
    } cases[] = {
        {"tab_Gold", "m_objStoreTabBuyGold"},
        {"tab_Gem", "m_objStoreTabBuyCash"},
        {"tab_Weapon", "m_objStoreTabRandomBox"},
    };
    OpenLobby();
    Tap("btn_Store");
    for (const auto& c : cases) {
        Tap(c.tab);
        // Every tap is checked against all three rows: one panel shows and the other two are
        // hidden. The names are compared as pointers, which works because both sides come from the
        // same table.
        for (const auto& other : cases) {
            EXPECT_EQ(Shows(other.panel), other.panel == c.panel) << c.tab << " " << other.panel;
            // A tab marks itself as the open one by being disabled; the other two must be enabled
            // again so that the player can leave it.
            EXPECT_EQ(Object(other.tab).GetComponent<platform::Button>()->IsEnabled(), other.tab != c.tab) << c.tab;
        }
    }
}

TEST_F(Store, AnUnknownTabEnablesEveryTabAndKeepsThePanels) {
    Lobby& lobby = OpenLobby();
    Tap("btn_Store");
    // The handler is given a label, an object that is none of the three tabs, so no tab is
    // disabled and no panel is switched.
    lobby.OnPressStoreSubTab(Object("m_lbStoreAttachComment"));
    for (const char* tab : {"tab_Weapon", "tab_Gold", "tab_Gem"}) {
        EXPECT_TRUE(Object(tab).GetComponent<platform::Button>()->IsEnabled()) << tab;
    }
    // This panel was showing when the store opened, and it must still be there.
    EXPECT_TRUE(Shows("m_objStoreTabRandomBox"));
}

TEST_F(Store, TheWeaponListHasAnEntryPerWeaponRow) {
    OpenLobby();
    platform::GameObject& list = m_engine->CreateObject("Weapon List");
    list.AddComponent<platform::Grid>();
    const StoreWeaponItemAddList& builder = list.AddComponent<StoreWeaponItemAddList>();
    // The entries are counted once a frame has run, not straight after the component is added.
    RunFrames(1);
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    // These two counts are asserted, not just expected, because the lines below index into the
    // children.
    ASSERT_EQ(builder.m_nItemCount, weapons.GetItemCount());
    ASSERT_EQ(list.GetTransform().ChildCount(), static_cast<size_t>(weapons.GetItemCount()));
    const platform::GameObject& first = list.GetTransform().GetChild(0)->GetGameObject();
    const auto labels = first.GetComponentsInChildren<platform::Label>(true);
    const auto sprites = first.GetComponentsInChildren<platform::Sprite>(true);
    // Labels and sprites are picked by their position within the entry, so a change to the entry's
    // layout moves these indices.
    EXPECT_EQ(labels[0]->GetText(), "P9 Sentinel");
    EXPECT_EQ(labels[2]->GetText(), "0");
    EXPECT_EQ(sprites[0]->GetSpriteName(), "Gun_Pistol_01");
    EXPECT_EQ(sprites[1]->GetSpriteName(), "ui_gold");
    EXPECT_EQ(first.GetName(), "ib_P9 Sentinel");
    // The list takes every row of the weapon table, not guns alone: the child at index 24, counted
    // from 0, is Gems.
    EXPECT_EQ(list.GetTransform().GetChild(24)->GetGameObject().GetName(), "ib_Gems");
}

}  // namespace
