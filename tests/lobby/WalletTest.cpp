// The lobby's one spending operation: gems are paid free ones first, each wallet change is
// reported to the game server in the order it was made once the change is saved; a short
// balance takes nothing and says so.

#include <string>
#include <vector>

#include "state/AccountChange.h"
#include "tests/lobby/StoreFixture.h"

namespace {

using Wallet = StoreFixture;

struct Payment {
    const char* what;
    int gold, paid, free;  // the wallet before
    int price;
    bool gems;
    bool paidOut;
    int goldAfter, paidAfter, freeAfter;
    std::vector<std::string> reports;
    int text;  // the OK box's text when short, else 0
};

TEST_F(Wallet, PaysGemsFreeFirstAndReportsEveryChangeInOrder) {
    const Payment cases[] = {
        {"300 gems from 100 free and 500 paid", 0, 500, 100, 300, true, true, 0, 300, 0,
         {"type=2&money=-100", "type=1&money=-200"}, 0},
        {"300 gems from 400 free", 0, 0, 400, 300, true, true, 0, 0, 100, {"type=2&money=-300"}, 0},
        {"the exact gem balance", 0, 200, 100, 300, true, true, 0, 0, 0, {"type=2&money=-100", "type=1&money=-200"}, 0},
        {"the exact gold balance", 1000, 0, 0, 1000, false, true, 0, 0, 0, {"type=0&money=-1000"}, 0},
        {"nothing costs nothing but is reported", 50, 0, 0, 0, false, true, 50, 0, 0, {"type=0&money=0"}, 0},
        {"one gem short", 0, 199, 100, 300, true, false, 0, 199, 100, {}, 1010},
        {"one gold short", 999, 0, 0, 1000, false, false, 999, 0, 0, {}, 1009},
    };
    for (const Payment& c : cases) {
        const size_t before = ReceivedMoneyReports().size();
        Lobby& lobby = OpenLobby([&](Account& account) {
            account.SetGold(c.gold);
            account.AddCash(c.paid);
            account.AddFreeCash(c.free);
        });
        AccountChange change(DataManager::Instance());
        EXPECT_EQ(lobby.CalcBuyItem(change, c.price, c.gems), c.paidOut) << c.what;
        if (c.paidOut) {
            EXPECT_TRUE(lobby.CommitChange(change)) << c.what;
        }
        EXPECT_EQ(MoneyReportsAfter(before, c.reports.size()), c.reports) << c.what;
        EXPECT_EQ(Shows("m_lbMessage"), c.text != 0) << c.what;
        if (c.text != 0) {
            EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(c.text)) << c.what;
        }
        DataManager& data = DataManager::Instance();
        ASSERT_TRUE(data.LoadGame()) << c.what;  // what was saved, or the wallet as it was
        const Account& saved = data.GetAccount();
        EXPECT_EQ(saved.GetGold(), c.goldAfter) << c.what;
        EXPECT_EQ(saved.GetCash(), c.paidAfter) << c.what;
        EXPECT_EQ(saved.GetFreeCash(), c.freeAfter) << c.what;
        m_engine.reset();
        ResetGameStatics();
    }
}

}  // namespace
