// The inventory and the weapon store in a whole run against the real game server: a player
// repairs a worn rifle, buys a rifle for gold, equips and upgrades it and buys a gem rifle with
// free gems first; the server stores every wallet change in order, the device keeps the result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/DataManager.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/ServerReports.h"

namespace {

constexpr const char* kDevice = "inventory-player";

using InventoryStore = GameRun;

TEST_F(InventoryStore, RepairBuyEquipAndUpgradeAreReportedInOrderAndSaved) {
    ASSERT_TRUE(m_server.Running());
    Launch launch{.deviceId = kDevice};
    launch.beforeFirstScene = [] {  // the wallet and a worn rifle the new account starts with
        Account& account = DataManager::Instance().GetAccount();
        account.SetGold(40000);
        account.AddCash(2000);
        account.AddFreeCash(100);
        account.GetPlayer().SetInvenWeaponDur(2001, 120);
    };
    const RunOutcome run = Play(
        "wait 3.6\ntap btn_Start\nwait 2.1\nexpect-scene Lobby\n"
        "tap btn_Inventory\n"
        "expect m_lbDurability 40%\n"
        "tap btn_Repair\n"
        "expect m_lbDurability 100%\n"
        "tap m_btnInventory_1\n"           // KV-74 Storm, 28,000 gold
        "expect m_lbBuyUpgrade BUY\n"
        "tap m_btnBuyUpgrade\n"
        "tap m_btnEquip\n"
        "expect m_lbWeaponSlotName_0 \"KV-74 Storm\"\n"
        "tap m_btnBuyUpgrade\n"            // level 2 for 2,800
        "expect m_lbWeaponLevel LEVEL.2\n"
        "tap m_btnInventory_3\n"           // Tempest XR, 1,200 gems
        "tap m_btnBuyUpgrade\n"
        "expect m_lbBuyUpgrade UPGRADE\n"
        "frames 10\n",
        launch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    EXPECT_EQ(StoredMoneyReports(ServerShows(kDevice)),
              (std::vector<std::string>{"type 0 value -2100", "type 0 value -28000", "type 0 value -2800",
                                        "type 2 value -100", "type 1 value -1100"}));
    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    const Account& account = save.value().GetAccount();
    EXPECT_EQ(account.GetGold(), 40000 - 2100 - 28000 - 2800);
    EXPECT_EQ(account.GetCash(), 900);
    EXPECT_EQ(account.GetFreeCash(), 0);
    const Player& player = account.GetPlayer();
    EXPECT_EQ(player.GetEquipWeapon(0).nID, 2002);
    EXPECT_EQ(player.GetInvenWeapon(2002).nLevel, 2);
    EXPECT_TRUE(player.GetInvenWeapon(2002).bEquiped);
    EXPECT_FALSE(player.GetInvenWeapon(2001).bEquiped);
    EXPECT_EQ(player.GetInvenWeaponDur(2001), 300);
    EXPECT_FALSE(player.GetInvenWeapon(2004).bLocked);
}

}  // namespace
