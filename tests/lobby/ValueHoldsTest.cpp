// Value is never lost, doubled or invented in the lobby: a reward at the wallet's cap credits,
// shows and reports what it credited; a video that could credit nothing is refused before it
// plays; a double tap on Buy buys once; a failed save is told, undone and reports nothing.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAds.h"
#include "platform/ui/PlayerActions.h"
#include "state/SAVE.h"
#include "state/Security.h"
#include "tests/lobby/AttendanceFixture.h"
#include "tests/lobby/StoreFixture.h"

namespace {

using CappedRewards = AttendanceFixture;

// Both rewards are larger than or equal to the room left, and the same credited amount must turn
// up in four places: the popup, the saved gold, the saved free gems and the reports.
TEST_F(CappedRewards, EachCreditsShowsAndReportsWhatReachedTheWallet) {
    const struct {
        const char* what;
        std::function<void(Account&)> shape;
        std::vector<const char*> taps;  // the last one starts a video when `video`
        bool video;
        int goldAfter, freeGemsAfter;
        const char* shown;
        std::vector<std::string> reports;
    } cases[] = {
        {"day 26's 20,000 gold at 239,500",
         [](Account& account) {
             // The cap leaves room for 500 of the day's 20,000, so 500 is what the popup and the
             // report must say, not the full reward.
             account.SetGold(239500);
             // A count of 25 with the last check on 26 May makes the check on 27 May the 26th.
             account.m_nAttendanceCount = 25;
             account.m_tAttendanceDate = Local("2024-05-26 10:00:00");
         },
         {"btn_Attendance", "m_btnAttendanceCheck"}, false,
         Security::MAX_GOLD, 0, "Gold x 500", {"updateMoney.php?type=0&money=500", "updateAttendance.php"}},
        {"the gem video at 99,990 free gems", [](Account& account) { account.SetFreeCash(99990); },
         {"btn_Store", "btn_AddCash"}, true,
         0, Security::MAX_FREECASH, "Gems x 10", {"updateMoney.php?type=2&money=10", "updateADS.php?type=2"}},
    };
    for (const auto& c : cases) {
        OpenOn("2024-05-27 12:00:00", c.shape);
        for (const char* tap : c.taps) Tap(tap);
        // The video needs frames to play out and pay; the attendance case is credited by its taps
        // alone.
        if (c.video) RunFrames(6);
        EXPECT_EQ(TextOf("m_lbRandomItemComment"), c.shown) << c.what;
        EXPECT_EQ(SavedAccount().GetGold(), c.goldAfter) << c.what;
        EXPECT_EQ(SavedAccount().GetFreeCash(), c.freeGemsAfter) << c.what;
        // The order counts as well: the wallet's report comes before the one for the attendance or
        // the video.
        EXPECT_EQ(Reports(), c.reports) << c.what;
        NextLaunch();
    }
}

// Here the wallet is already full, so no part of the reward could be credited, unlike the cases
// above where some room is left.
TEST_F(CappedRewards, AVideoThatCouldCreditNothingIsRefusedBeforeItPlays) {
    const struct {
        const char* what;
        std::function<void(Account&)> shape;
        std::vector<const char*> taps;
        int text;
    } cases[] = {
        {"the doubled day-1 gold at the gold cap",
         [](Account& account) { account.SetGold(Security::MAX_GOLD); },
         {"btn_Attendance", "m_btnAttendanceCheck", "btn_BuyItemClose", "m_btnAttendanceReward"}, 1111},
        {"the add-gems video at the free-gem cap", [](Account& account) { account.SetFreeCash(Security::MAX_FREECASH); },
         {"btn_Store", "btn_AddCash"}, 1044},
    };
    for (const auto& c : cases) {
        Lobby& lobby = OpenOn("2024-05-01 12:00:00", c.shape);
        for (const char* tap : c.taps) Tap(tap);
        // These frames give a video that was wrongly started time to be counted; without them a
        // count of 0 would prove little.
        RunFrames(6);
        EXPECT_EQ(m_engine->GetSimulatedAds().ShownCount(platform::SimulatedAdKind::Rewarded), 0) << c.what;
        // The player is told why, with a different text for gold and for gems.
        EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(c.text)) << c.what;
        NextLaunch();
    }
}

using PressesAndSaves = StoreFixture;

TEST_F(PressesAndSaves, ADoubleTapOnBuyBuysOnceAndALaterPressUpgrades) {
    // With 0 the second tap follows with no frame run in between, and with 1 a frame has passed
    // and the panel may already offer the upgrade.
    for (const int framesBetween : {0, 1}) {
        const size_t before = ReceivedMoneyReports().size();
        // After the purchase 12,000 gold is left, enough for the 2,800 upgrade, so a second tap
        // that got through would not be stopped by a short balance but would leave 9,200.
        Lobby& lobby = OpenInventory([](Account& account) { account.SetGold(40000); });
        Tap(ButtonOf(lobby, 2002));  // KV-74 Storm, 28,000 gold; its level 2 costs 2,800
        ASSERT_EQ(platform::Tap(*m_engine, "m_btnBuyUpgrade"), platform::Reach::Reached);
        RunFrames(framesBetween);
        // The result is not checked, since it does not matter whether the tap is turned away at
        // the button or after it; the level and the gold below decide.
        platform::Tap(*m_engine, "m_btnBuyUpgrade");
        RunFrames(1);
        EXPECT_EQ(Current().GetInvenWeapon(2002).nLevel, 1) << framesBetween << " frames apart: bought, not upgraded";
        EXPECT_EQ(DataManager::Instance().GetAccount().GetGold(), 12000) << framesBetween;
        RunFrames(60);
        Tap("m_btnBuyUpgrade");
        EXPECT_EQ(Current().GetInvenWeapon(2002).nLevel, 2) << framesBetween << ": a press a second later upgrades";
        // Exactly two reports in the order of the payments: the extra tap must not add one, not
        // even of 0.
        EXPECT_EQ(MoneyReportsAfter(before, 2), (std::vector<std::string>{"type=0&money=-28000", "type=0&money=-2800"}))
            << framesBetween;
        m_engine.reset();
        ResetGameStatics();
    }
}

TEST_F(PressesAndSaves, APurchaseWhoseSaveFailsIsToldUndoneAndNotReported) {
    Lobby& lobby = OpenInventory([](Account& account) { account.SetGold(30000); });
    // Nothing can replace the save: a folder stands where it goes.
    std::filesystem::remove(m_folder.Path() / SAVE::FILE);
    // The folder is given a child so that it is not empty, and the old file is removed first
    // because a folder cannot be created where a file stands.
    std::filesystem::create_directories(m_folder.Path() / SAVE::FILE / "in the way");
    Tap(ButtonOf(lobby, 2002));
    Tap("m_btnBuyUpgrade");
    EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(1110));
    EXPECT_TRUE(Current().GetInvenWeapon(2002).bLocked);
    EXPECT_EQ(DataManager::Instance().GetAccount().GetGold(), 30000);
    EXPECT_EQ(TextOf("m_lbBuyUpgrade"), "BUY") << "the panel shows the account as it is";
    EXPECT_EQ(MoneyReports(0), std::vector<std::string>{});
    // Nothing may be left waiting either, or a later send would report a purchase that was undone.
    EXPECT_TRUE(DataManager::Instance().Reports().Due().empty());

    std::filesystem::remove_all(m_folder.Path() / SAVE::FILE);  // space again
    // The message is closed before the button behind it is pressed again.
    Tap("btn_OK");
    Tap("m_btnBuyUpgrade");
    EXPECT_FALSE(SavedPlayer().GetInvenWeapon(2002).bLocked) << "trying again buys it";
    // This list covers the whole test, so a single entry also shows that the failed attempt was
    // not reported late.
    EXPECT_EQ(MoneyReports(1), std::vector<std::string>{"type=0&money=-28000"});
}

}  // namespace
