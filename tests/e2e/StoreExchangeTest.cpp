// The store's random box and gold exchange in whole runs against the real game server: a player
// opens a box for gold, one for gems and starts the box video; exchanges gems for gold; the
// server stores each payment in order, never the winnings, and the device keeps the result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/DataManager.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/ServerReports.h"

namespace {

// Each of the two tests plays one scripted store session under its own device id, then checks it
// three ways: the popup text in the run's output, the money reports the server stored and the save
// file read back. The starting balances are put into the account through beforeFirstScene, and the
// expected report lists hold no entry for them. What a box gives is not fixed, so the box test
// first parses the winnings from the dumps and then works out the expected balances from them; the
// exchange test can use plain numbers.
constexpr const char* kFromTitleToStore =
    "wait 3.6\n"
    "tap btn_Start\n"
    "wait 2.1\n"
    "expect-scene Lobby\n"
    "tap btn_Store\n";

struct Reward {
    std::string name;
    int count = 0;
};

// The reward lines the popup showed, in the order of the run's dumps.
std::vector<Reward> PopupRewards(const std::string& out) {
    // The pattern runs up to the opening quote of the text value, so the value starts right after
    // the match. Path and kind are both in it, which keeps other labels out.
    const std::string label = R"("path": "UI Root/m_objBuyRandomItem/m_lbRandomItemComment", "kind": "label", "text": ")";
    std::vector<Reward> rewards;
    // Matches are taken from front to back, so index 0 is the first dump with a reward and index 1
    // the second; CountOf and the balance checks rely on this order.
    for (size_t at = out.find(label); at != std::string::npos; at = out.find(label, at + 1)) {
        const size_t from = at + label.size();
        const std::string line = out.substr(from, out.find('"', from) - from);
        // The split is at the last " x ", so a name may hold the same characters: "A x B x 3"
        // gives the name "A x B" and the count 3. A label without " x " is passed over and adds no
        // reward, while text after it that does not start with a number makes stoi throw.
        const size_t x = line.rfind(" x ");
        if (x != std::string::npos) rewards.push_back({line.substr(0, x), std::stoi(line.substr(x + 3))});
    }
    return rewards;
}

// Gives 0 when the box is missing or held something else, so a balance sum can add the result
// without asking first what was won.
int CountOf(const std::vector<Reward>& rewards, size_t box, const std::string& name) {
    return box < rewards.size() && rewards[box].name == name ? rewards[box].count : 0;
}

// The search moves on by one character after a hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

using StoreExchange = GameRun;

TEST_F(StoreExchange, BoxesForGoldForGemsAndByVideoReportThePaymentsAndKeepTheWinnings) {
    ASSERT_TRUE(m_server.Running());
    Launch launch{.deviceId = "box-player"};
    launch.beforeFirstScene = [] {
        Account& account = DataManager::Instance().GetAccount();
        account.SetGold(5000);
        account.AddCash(1000);
        account.AddFreeCash(500);
    };
    // The command to skip rewarded videos comes before the title is left, so it is in force when
    // the video box is tapped. Only the gold and gem boxes are followed by a dump, each taken
    // while its popup is open.
    const RunOutcome run = Play(std::string("ads rewarded skip\n") + kFromTitleToStore +
                                    "tap btn_BuyRandomBoxGold\n"
                                    "dump\n"
                                    "tap btn_BuyItemClose\n"
                                    "tap btn_BuyRandomBoxGem\n"
                                    "dump\n"
                                    "tap btn_BuyItemClose\n"
                                    "tap btn_BuyRandomBoxAD\n"
                                    "frames 10\n",
                                launch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    const std::vector<Reward> rewards = PopupRewards(run.out);
    // Two dumps must give exactly two rewards. The sums below take index 0 as the gold box and
    // index 1 as the gem box, so the test stops here if one is missing.
    ASSERT_EQ(rewards.size(), 2u) << run.out;
    // Type 0 is gold and type 2 free gems, as the balances below confirm. A win of gold or gems
    // would show here as an extra entry and fail the comparison.
    EXPECT_EQ(StoredMoneyReports(ServerShows("box-player")),
              (std::vector<std::string>{"type 0 value -1000", "type 2 value -100"}))
        << "the payments alone, the skipped video none";
    EXPECT_EQ(Occurrences(run.log, "Rewarded video loaded"), 2) << "the box video was shown, and the next one asked for";

    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    const Account& account = save.value().GetAccount();
    // The gold box takes 1000 of 5000, leaving 4000, and gold won from the gem box comes on top: a
    // win of 300 would make 4300.
    EXPECT_EQ(account.GetGold(), 5000 - 1000 + CountOf(rewards, 1, "Gold"));
    // The gem box costs 100, paid from the 500 free gems, so the 1000 of GetCash stay untouched.
    // Gems won from the gold box land in the free balance: a win of 20 would make 420.
    EXPECT_EQ(account.GetFreeCash(), 500 + CountOf(rewards, 0, "Gems") - 100);
    EXPECT_EQ(account.GetCash(), 1000);
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    for (const Reward& reward : rewards) {
        // The popup gives a name and no id, so each weapon id is looked up by its name. A reward
        // of gold or gems matches none of them and is checked by the sums above instead.
        for (const int id : {6001, 6002, 6003, 6004, 7001, 7002}) {
            if (weapons.GetName(id) == reward.name) {
                EXPECT_FALSE(account.GetPlayer().GetInvenWeapon(id).bLocked) << reward.name << " is owned";
            }
        }
    }
}

TEST_F(StoreExchange, APackIsExchangedFreeGemsFirstAndTheGemVideoIsRefusedForCn) {
    ASSERT_TRUE(m_server.Running());
    Launch launch{.deviceId = "exchange-player", .language = 6};  // a new account located "cn"
    launch.beforeFirstScene = [] {
        Account& account = DataManager::Instance().GetAccount();
        account.AddCash(2000);
        account.AddFreeCash(300);
    };
    // The pack gives 15,000 gold for 1,000 gems. The 300 free gems go first and the other 700 come
    // from the 2,000, so the gem label, which shows both balances together, reads 1,300.
    const RunOutcome run = Play(std::string(kFromTitleToStore) +
                                    "tap tab_Gold\n"
                                    "tap ib_Gold04_BuyButton\n"
                                    "tap btn_Yes\n"
                                    "frames 1\n"
                                    "expect m_lbGold 15,000\n"
                                    "expect m_lbGem 1,300\n"
                                    "tap tab_Gem\n"
                                    "tap ib_CashAD_BuyButton\n"
                                    "expect m_lbMessage \"Free gems are not available in your region.\"\n"
                                    "tap btn_OK\n"
                                    "frames 5\n",
                                launch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    // One exchange makes three reports: the gold gained, then the free gems, then the rest as type
    // 1. The refused video adds no fourth entry.
    EXPECT_EQ(StoredMoneyReports(ServerShows("exchange-player")),
              (std::vector<std::string>{"type 0 value 15000", "type 2 value -300", "type 1 value -700"}));
    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    const Account& account = save.value().GetAccount();
    EXPECT_EQ(account.GetGold(), 15000);
    EXPECT_EQ(account.GetFreeCash(), 0);
    EXPECT_EQ(account.GetCash(), 1300);
    EXPECT_EQ(account.GetLocation(), "cn");
}

}  // namespace
