// The store's gold and gem tabs as a player uses them: a pack is offered, confirmed and paid
// free-first with its reports in order; the gold limit refuses every pack; the gem video is
// refused by location or by a full purse, while the add-gems button always starts it.

#include <string>
#include <vector>

#include "platform/ads/SimulatedAds.h"
#include "state/SAVE.h"
#include "state/SaveData.h"
#include "tests/lobby/ReportingLobbyFixture.h"

namespace {

using platform::SimulatedAdKind;

// Opens a store tab on a chosen purse and compares the balances, the message box and the money
// reports after each press. The three balances travel as one value, so a single comparison covers
// gold, free and paid gems, in the live account as well as in the save. OpenTab sets the purse and
// location before the lobby opens, then walks to the tab. Looping tests end each case with
// Restart, because the reports and video counts are compared as totals and must start from
// nothing.
struct Wallet {
    int gold, freeGems, paidGems;
    bool operator==(const Wallet&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it has to
// stay in the namespace of Wallet.
void PrintTo(const Wallet& w, std::ostream* out) {
    *out << "gold " << w.gold << ", free " << w.freeGems << ", paid " << w.paidGems;
}

// The values fill the members by position and are all int, so a swapped order would still compile:
// gold, free, paid.
Wallet WalletOf(const Account& account) { return {account.GetGold(), account.GetFreeCash(), account.GetCash()}; }

class Exchange : public ReportingLobbyFixture {
protected:
    // The default location is one for which the gem tab's video is not refused.
    Lobby& OpenTab(const std::string& tab, const Wallet& wallet, const std::string& location = "kr") {
        Lobby& lobby = OpenLobby([&](Account& account) {
            account.SetGold(wallet.gold);
            account.SetFreeCash(wallet.freeGems);
            account.SetCash(wallet.paidGems);
            account.SetLocation(location);
        });
        Tap("btn_Store");
        Tap(tab);
        return lobby;
    }
    Wallet SavedWallet() const {
        const platform::Result<SaveData> saved = SaveData::LoadGameData(SAVE::FILE, SaveLocation::Desktop(m_folder.Path().string()));
        // EXPECT and not ASSERT, which needs a function returning void. A failed load therefore
        // goes on to a purse of -1s, which equals none of the expected ones.
        EXPECT_TRUE(saved) << saved.error();
        return saved ? WalletOf(saved.value().GetAccount()) : Wallet{-1, -1, -1};
    }
    void Settle() { RunFrames(4); }  // a video's show and its results arrive
    // Adds both kinds of video, so the count holds whichever kind a button starts.
    int VideosShown() const {
        return m_engine->GetSimulatedAds().ShownCount(SimulatedAdKind::Rewarded) +
               m_engine->GetSimulatedAds().ShownCount(SimulatedAdKind::Video);
    }
};

TEST_F(Exchange, APackIsOfferedConfirmedAndPaidFreeGemsFirstWithItsReportsInOrder) {
    // Pack 4 costs 1,000 gems: 300 free ones go first and 700 paid ones follow, which leaves 2000
    // - 700 = 1300. Reports come as gold, free, paid; the free one is sent even at 0, the paid one
    // only when paid gems are used. Pack 6 is still sold at 159,999 gold and ends at 239,999. Pack
    // 3 costs 500 and the purse holds 200 + 299 = 499, so nothing moves.
    const struct {
        const char* what;
        const char* button;
        int offerText;
        Wallet before, after;
        std::vector<std::string> reports;
    } cases[] = {
        {"pack 4 with 300 free and 2000 paid", "ib_Gold04_BuyButton", 1018, {0, 300, 2000}, {15000, 0, 1300},
         {"type=0&money=15000", "type=2&money=-300", "type=1&money=-700"}},
        {"pack 1 with exactly 100 free", "ib_Gold01_BuyButton", 1015, {50, 100, 0}, {1250, 0, 0},
         {"type=0&money=1200", "type=2&money=-100"}},
        {"pack 6 at 159,999 gold stays within the cap", "ib_Gold06_BuyButton", 1020, {159999, 5000, 0}, {239999, 0, 0},
         {"type=0&money=80000", "type=2&money=-5000"}},
        {"pack 2 with no free gems", "ib_Gold02_BuyButton", 1016, {0, 0, 200}, {2500, 0, 0},
         {"type=0&money=2500", "type=2&money=0", "type=1&money=-200"}},
        {"pack 3 one gem short", "ib_Gold03_BuyButton", 1017, {10, 200, 299}, {10, 200, 299}, {}},
    };
    for (const auto& c : cases) {
        Lobby& lobby = OpenTab("tab_Gold", c.before);
        Tap(c.button);
        EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(c.offerText) + "\n" + lobby.GetText(1021)) << c.what;
        EXPECT_EQ(lobby.m_eMessageType, MESSAGE_TYPE::e_BuyGold) << c.what;
        EXPECT_TRUE(Shows("btn_Yes") && Shows("btn_No")) << c.what;
        Tap("btn_Yes");
        EXPECT_EQ(WalletOf(DataManager::Instance().GetAccount()), c.after) << c.what;
        EXPECT_EQ(SavedWallet(), c.after) << c.what << ": saved whatever the outcome";
        EXPECT_EQ(MoneyReports(), c.reports) << c.what;
        // An empty report list doubles as the mark of a refused purchase: only then does a box
        // stay open, now with the refusal.
        const bool short_ = c.reports.empty();
        EXPECT_EQ(Shows("m_objMessageBox"), short_) << c.what;
        if (short_) {
            EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(1010)) << c.what;
        }
        Restart();
    }
}

TEST_F(Exchange, NoChangesNothingAndTheOpenBoxDecidesWhichPackYesBuys) {
    Lobby& lobby = OpenTab("tab_Gold", {0, 10000, 0});
    Tap("ib_Gold05_BuyButton");
    Tap("btn_No");
    EXPECT_EQ(WalletOf(DataManager::Instance().GetAccount()), (Wallet{0, 10000, 0}));
    Tap("ib_Gold06_BuyButton");
    // Calls platform::Tap directly because the reach itself is the result under test. The pending
    // pack must stay GOLD_6 afterwards.
    EXPECT_EQ(platform::Tap(*m_engine, "ib_Gold01_BuyButton"), platform::Reach::Covered) << "the open box takes the tap";
    EXPECT_EQ(lobby.m_eBuyItemType, BUY_ITEM::e_GOLD_6);
    Tap("btn_No");
    Tap("ib_Gold01_BuyButton");
    EXPECT_EQ(lobby.m_eBuyItemType, BUY_ITEM::e_GOLD_1);
    Tap("btn_Yes");
    EXPECT_EQ(WalletOf(DataManager::Instance().GetAccount()), (Wallet{1200, 9900, 0}));
    // Only the confirmed pack 1 is reported; the two declined offers leave no trace.
    EXPECT_EQ(MoneyReports(), (std::vector<std::string>{"type=0&money=1200", "type=2&money=-100"}));
}

TEST_F(Exchange, From160000GoldEveryPackIsRefused) {
    // 160,000 is the first refused amount, as the purchase at 159,999 above goes through. The
    // 100,000 gems cover every pack, so a lack of gems cannot be the cause.
    for (const int gold : {160000, 240000}) {
        Lobby& lobby = OpenTab("tab_Gold", {gold, 100000, 0});
        for (int pack = 1; pack <= 6; ++pack) {
            const std::string button = "ib_Gold0" + std::to_string(pack) + "_BuyButton";
            Tap(button);
            EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(1043)) << gold << " " << button;
            EXPECT_TRUE(Shows("btn_OK") && !Shows("btn_Yes")) << gold << " " << button;
            // No pack may stay pending after a refusal.
            EXPECT_EQ(lobby.m_eBuyItemType, BUY_ITEM::e_None) << gold << " " << button;
            // An open box covers the pack buttons, so it has to go before the next one is pressed.
            Tap("btn_OK");
        }
        EXPECT_EQ(WalletOf(DataManager::Instance().GetAccount()), (Wallet{gold, 100000, 0})) << gold;
        EXPECT_TRUE(MoneyReports().empty()) << gold;
        Restart();
    }
}

TEST_F(Exchange, TheGemVideoIsRefusedForCnAndAFullPurseAndEitherButtonWhenFreeGemsAreAtTheirCap) {
    // The gem tab counts free and paid gems together: 11,999 + 100,000 = 111,999 passes and
    // 112,000 is refused. The add-gems button looks at neither that sum nor the location, so
    // 99,999 free with 500,000 paid still starts a video. Only 100,000 free gems stop both
    // buttons, even though that total is below 112,000.
    const struct {
        const char* what;
        const char* location;
        Wallet wallet;
        const char* button;
        int refusal;  // 0: the video starts
    } cases[] = {
        {"the gem tab's video", "kr", {0, 0, 0}, "ib_CashAD_BuyButton", 0},
        {"the gem tab's video just under the limit", "kr", {0, 11999, 100000}, "ib_CashAD_BuyButton", 0},
        {"the gem tab's video at 112,000 gems", "kr", {0, 12000, 100000}, "ib_CashAD_BuyButton", 1044},
        {"the gem tab's video for cn", "cn", {0, 0, 0}, "ib_CashAD_BuyButton", 1045},
        {"cn is refused before the gem count", "cn", {0, 12000, 100000}, "ib_CashAD_BuyButton", 1045},
        {"add gems for cn", "cn", {0, 0, 0}, "btn_AddCash", 0},
        {"add gems with many paid gems", "kr", {0, 99999, 500000}, "btn_AddCash", 0},
        // The video would credit nothing: said before it is watched.
        {"add gems at the free-gem cap", "kr", {0, 100000, 0}, "btn_AddCash", 1044},
        {"the gem tab's video at the free-gem cap", "kr", {0, 100000, 0}, "ib_CashAD_BuyButton", 1044},
    };
    // Skipped videos pay nothing, so what stays is what the press did.
    m_beforeLobby = [](platform::Engine& engine) {
        // Both kinds are set to skip, since the cases do not say which one a button shows.
        for (const SimulatedAdKind kind : {SimulatedAdKind::Rewarded, SimulatedAdKind::Video}) {
            engine.GetSimulatedAds().SetOutcome(kind, platform::AdOutcome::Skip);
        }
    };
    for (const auto& c : cases) {
        Lobby& lobby = OpenTab("tab_Gem", c.wallet, c.location);
        Tap(c.button);
        // The count is read only after these frames, as the video does not show within the press
        // itself.
        Settle();
        EXPECT_EQ(VideosShown(), c.refusal == 0 ? 1 : 0) << c.what;
        EXPECT_EQ(Shows("m_objMessageBox"), c.refusal != 0) << c.what;
        if (c.refusal != 0) {
            EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(c.refusal)) << c.what;
        } else {
            EXPECT_EQ(lobby.m_Ads.m_eADS_RewardType, ADS_REWARD::e_CASH) << c.what;
        }
        // Holds for refused and started videos alike, as a skipped one credits nothing.
        EXPECT_EQ(WalletOf(DataManager::Instance().GetAccount()), c.wallet) << c.what;
        Restart();
    }
}

}  // namespace
