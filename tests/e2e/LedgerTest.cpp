// The ledger of long seeded runs of the lobby against the real game server: several hundred
// random actions over a few launches (weapons bought, upgraded, equipped and repaired, random
// boxes, gold packs, a character unlock, check-ins, the lobby's rewarded videos, battles won and
// lost), some launches ending before the answers to their last reports are read. At the end the
// wallet the device saved, the money reports the server stored and the winnings the screens
// showed add up in each currency, every report stored once: no value lost, doubled or invented.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "state/DataManager.h"
#include "state/ReportOutbox.h"
#include "state/SAVE.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/LedgerBook.h"
#include "tests/e2e/LedgerPlan.h"
#include "tests/e2e/LedgerStore.h"

namespace {

using ::testing::IsEmpty;

constexpr LedgerWallet kStart{.gold = 40000, .paidGems = 50000, .freeGems = 2000};
constexpr int kLaunches = 4;
constexpr int kActionsPerLaunch = 80;
constexpr int kLeastActions = 300;

void GiveStartingWallet(Account& account) {
    account.SetGold(kStart.gold);
    account.AddCash(static_cast<int>(kStart.paidGems));
    account.AddFreeCash(static_cast<int>(kStart.freeGems));
}

LedgerWallet WalletOf(const Account& account) { return {account.GetGold(), account.GetCash(), account.GetFreeCash()}; }

long long Sum(const std::vector<MoneyReport>& reports, int type) {
    long long sum = 0;
    for (const MoneyReport& report : reports) sum += report.type == type ? report.value : 0;
    return sum;
}

// What the first list holds beyond the second, counting repeats.
std::vector<MoneyReport> Beyond(std::vector<MoneyReport> first, std::vector<MoneyReport> second) {
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    std::vector<MoneyReport> beyond;
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(beyond));
    return beyond;
}

// The script lines before the one a failure names ("error: line N: ..."), to see where it stood.
std::string LinesBefore(const std::string& script, const std::string& err) {
    const size_t at = err.find("line ");
    const int failed = at == std::string::npos ? 0 : std::atoi(err.c_str() + at + 5);
    std::istringstream lines(script);
    std::string shown;
    int number = 0;
    for (std::string line; std::getline(lines, line) && ++number <= failed;) {
        if (number > failed - 12) shown += std::to_string(number) + ": " + line + "\n";
    }
    return shown;
}

class Ledger : public GameRun, public ::testing::WithParamInterface<unsigned> {
protected:
    std::string Device() const { return "ledger-" + std::to_string(GetParam()); }
};

TEST_P(Ledger, NoValueIsLostDoubledOrInventedOverSeveralHundredActions) {
    ASSERT_TRUE(m_server.Running());
    const WeaponData weapons;
    LedgerPlanner planner(GetParam(), weapons);
    LedgerBook book(kStart);
    Account account(weapons, Launch{}.language);  // a new device's, as the first launch starts it
    GiveStartingWallet(account);
    for (int i = 0; i < kLaunches; ++i) {
        const LedgerLaunch launch = planner.NextLaunch(account, kActionsPerLaunch, i % 2 == 0);
        Launch device{.deviceId = Device()};
        if (i == 0) device.beforeFirstScene = [] { GiveStartingWallet(DataManager::Instance().GetAccount()); };
        const RunOutcome run = Play(launch.script, device);
        ASSERT_EQ(run.status, 0) << "launch " << i + 1 << ": " << run.err << LinesBefore(launch.script, run.err);
        book.BookLaunch(launch.actions, Dumps(run.out));
        const platform::Result<SaveData> save = ReadSave();
        ASSERT_TRUE(save) << save.error();
        account = save.value().GetAccount();
    }
    const RunOutcome last = Play(planner.FinalLaunch(), {.deviceId = Device()});
    ASSERT_EQ(last.status, 0) << last.err;
    ASSERT_GE(book.Booked(), kLeastActions);
    EXPECT_THAT(book.Disagreements(), IsEmpty());

    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    const LedgerWallet saved = WalletOf(save.value().GetAccount());
    const platform::Result<std::vector<MoneyReport>> stored = StoredMoneyReportsOf(m_server.Database(), Device());
    ASSERT_TRUE(stored) << stored.error();
    EXPECT_EQ(saved.gold - kStart.gold, Sum(stored.value(), 0) + book.Unreported().gold) << "gold";
    EXPECT_EQ(saved.paidGems - kStart.paidGems, Sum(stored.value(), 1)) << "paid gems";
    EXPECT_EQ(saved.freeGems - kStart.freeGems, Sum(stored.value(), 2) + book.Unreported().freeGems) << "free gems";
    EXPECT_EQ(saved, book.Expected());

    EXPECT_EQ(stored->size(), book.Reports().size()) << "money reports stored, and owed by what the screens confirmed";
    EXPECT_THAT(Beyond(stored.value(), book.Reports()), IsEmpty()) << "stored more often than owed: doubled or invented";
    EXPECT_THAT(Beyond(book.Reports(), stored.value()), IsEmpty()) << "owed but never stored: lost";
    EXPECT_TRUE(ReportOutbox::Load(DataDir() / SAVE::REPORTS_FILE, std::nullopt, 1).Due().empty())
        << "every report answered";

    const std::vector<std::string> screens = Dumps(last.out);
    ASSERT_FALSE(screens.empty());
    const std::optional<AccountBar> bar = ShownAccountBar(screens.back());
    ASSERT_TRUE(bar) << screens.back();
    EXPECT_EQ(*bar, (AccountBar{saved.gold, saved.paidGems + saved.freeGems})) << "the last screen's account bar";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Ledger, ::testing::Values(1u, 2u, 3u));

}  // namespace
