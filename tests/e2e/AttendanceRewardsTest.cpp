// Attendance and the lobby's video rewards in whole runs against the real game server, on the
// days the runner's clock and time zone give: check-ins across a month end, also past midnight
// in a running lobby, the doubled reward by video, a day that is still the same day, a clock set
// back, the gem and repair videos; the reports the server stored in order, and the saved account.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/Clock.h"
#include "state/DataManager.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/ServerReports.h"
#include "tests/platform/ScopedEnv.h"

namespace {

// A launch on that local day: the clock set before the title, into the lobby, and frames at
// the end for the last reports to go out.
std::string On(const std::string& localTime, const std::string& inLobby) {
    return "clock " + localTime + "\n" + kFromTitleToLobby + inLobby + "frames 5\n";
}

constexpr const char* kCheckIn =
    "tap btn_Attendance\n"
    "tap m_btnAttendanceCheck\n"
    "tap btn_BuyItemClose\n";
constexpr const char* kDoubledReward =
    "tap m_btnAttendanceReward\n"
    "frames 10\n";
// The check-in button as a dump shows it, up to whether it is enabled ("true" or "false").
constexpr const char* kCheckInButton = "\"path\": \"UI Root/m_objAttendance/m_btnAttendanceCheck\", \"kind\": \"button\", "
                                       "\"sprite\": \"ui_button_ok\", \"enabled\": ";

// A device whose account has checked in that many times this month, the last at that local time.
Launch CheckedIn(const std::string& deviceId, int count, const std::string& lastCheckIn) {
    Launch launch{.deviceId = deviceId};
    launch.beforeFirstScene = [count, lastCheckIn] {
        Account& account = DataManager::Instance().GetAccount();
        account.m_nAttendanceCount = count;
        account.m_tAttendanceDate = platform::ParseLocalDateTime(lastCheckIn).value();
    };
    return launch;
}

using AttendanceRewards = GameRun;

TEST_F(AttendanceRewards, DaySevenOnThe31stIsDoubledByVideoAndThe1stIsDayOneAgain) {
    ASSERT_TRUE(m_server.Running());
    const Launch launch = CheckedIn("attendance-player", 6, "2024-05-30 20:00:00");
    RunOutcome run = Play(On("2024-05-31 21:00:00", std::string(kCheckIn) + kDoubledReward), launch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    platform::Result<SaveData> saved = ReadSave();
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value().GetAccount().GetFreeCash(), 2000) << "day 7 twice";
    EXPECT_EQ(saved.value().GetAccount().m_nAttendanceCount, 7);
    EXPECT_FALSE(saved.value().GetAccount().m_bAttendanceReward2X);

    run = Play(On("2024-06-01 08:00:00", kCheckIn), {.deviceId = "attendance-player"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    saved = ReadSave();
    ASSERT_TRUE(saved) << saved.error();
    const Account& account = saved.value().GetAccount();
    EXPECT_EQ(account.m_nAttendanceCount, 1) << "a new month";
    EXPECT_EQ(account.GetGold(), 1000) << "day 1's gold";
    EXPECT_TRUE(account.m_bAttendanceReward2X);
    EXPECT_EQ(account.m_tAttendanceDate.Format("yyyy-MM-dd HH"), "2024-06-01 08");
    EXPECT_EQ(StoredReports(ServerShows("attendance-player")),
              (std::vector<std::string>{"attendance", "ads type 4", "money type 0 value 1000", "attendance"}))
        << "day 7's gems are not reported, day 1's gold is";
}

TEST_F(AttendanceRewards, TheRunnersClockAndZoneDecideTheDayNeverThisMachines) {
    ASSERT_TRUE(m_server.Running());
    // In Seoul 08:00 on the 1st is 23:00 on the 31st in universal time: a new month all the same.
    const ScopedEnv zone("TZ", "KST-9");
    const Launch launch{.deviceId = "zone-player"};
    const struct {
        const char* localTime;
        bool offered;
        int gold;  // after the launch
    } launches[] = {
        {"2024-05-31 10:00:00", true, 1000},
        {"2024-06-01 08:00:00", true, 2000},   // day 1 of June
        {"2024-06-01 23:59:00", false, 2000},  // still the 1st
        {"2024-06-02 00:00:30", true, 3200},   // day 2
    };
    for (const auto& l : launches) {
        const std::string checkIn = l.offered ? "tap m_btnAttendanceCheck\n" : "";
        const RunOutcome run = Play(On(l.localTime, "tap btn_Attendance\ndump\n" + checkIn), launch);
        ASSERT_EQ(run.status, 0) << l.localTime << run.err << run.out;
        EXPECT_TRUE(Contains(run.out, kCheckInButton + std::string(l.offered ? "true" : "false"))) << l.localTime;
        const platform::Result<SaveData> saved = ReadSave();
        ASSERT_TRUE(saved) << saved.error();
        EXPECT_EQ(saved.value().GetAccount().GetGold(), l.gold) << l.localTime;
    }
    EXPECT_EQ(StoredReports(ServerShows("zone-player")),
              (std::vector<std::string>{"money type 0 value 1000", "attendance", "money type 0 value 1000", "attendance",
                                        "money type 0 value 1200", "attendance"}));
}

TEST_F(AttendanceRewards, ACheckInPastMidnightIsTheNewMonthsFirstAndASetBackClockEarnsNothing) {
    ASSERT_TRUE(m_server.Running());
    Launch launch = CheckedIn("midnight-player", 27, "2024-05-30 20:00:00");
    const struct {
        const char* localTime;
        const char* pressTime;  // the clock set again before the check-in, if at all
        bool offered;
        int count, gold;  // after the launch
    } launches[] = {
        {"2024-05-31 23:55:00", "2024-06-01 00:05:00", true, 1, 1000},  // June's day 1, not May's 28th
        {"2024-06-02 09:00:00", nullptr, true, 2, 2200},
        {"2024-06-01 09:00:00", nullptr, false, 2, 2200},  // set back a day
        {"2024-06-02 21:00:00", nullptr, false, 2, 2200},  // forward again: its check-in is done
        {"2024-05-31 12:00:00", nullptr, false, 2, 2200},  // back into May
        {"2024-06-03 08:00:00", nullptr, true, 3, 2200},   // day 3, a medkit: June's count kept
    };
    for (const auto& l : launches) {
        const std::string press = l.pressTime != nullptr ? "clock " + std::string(l.pressTime) + "\n" : "";
        const std::string checkIn = l.offered ? "tap m_btnAttendanceCheck\n" : "";
        const RunOutcome run = Play(On(l.localTime, "tap btn_Attendance\ndump\n" + press + checkIn), launch);
        launch.beforeFirstScene = {};
        ASSERT_EQ(run.status, 0) << l.localTime << run.err << run.out;
        EXPECT_TRUE(Contains(run.out, kCheckInButton + std::string(l.offered ? "true" : "false"))) << l.localTime;
        const platform::Result<SaveData> saved = ReadSave();
        ASSERT_TRUE(saved) << saved.error();
        EXPECT_EQ(saved.value().GetAccount().m_nAttendanceCount, l.count) << l.localTime;
        EXPECT_EQ(saved.value().GetAccount().GetGold(), l.gold) << l.localTime;
    }
    EXPECT_EQ(StoredReports(ServerShows("midnight-player")),
              (std::vector<std::string>{"money type 0 value 1000", "attendance", "money type 0 value 1200", "attendance",
                                        "attendance"}));
}

TEST_F(AttendanceRewards, TheGemAndRepairVideosGrantTheirRewardsAndTheServerStoresTheReports) {
    ASSERT_TRUE(m_server.Running());
    Launch launch{.deviceId = "video-player"};
    launch.beforeFirstScene = [] { DataManager::Instance().GetAccount().GetPlayer().SetInvenWeaponDur(2001, 30); };
    const RunOutcome run = Play(On("2024-05-01 12:00:00",
                                   "tap btn_Inventory\n"
                                   "tap btn_AddCash\n"
                                   "frames 10\n"
                                   "tap btn_BuyItemClose\n"
                                   "tap btn_RepairADS\n"
                                   "frames 10\n"
                                   "expect m_lbDurability 40%\n"),
                                launch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const platform::Result<SaveData> saved = ReadSave();
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value().GetAccount().GetFreeCash(), 50);
    EXPECT_EQ(saved.value().GetAccount().GetPlayer().GetInvenWeaponDur(2001), 120) << "30 of 300, and 90 more";
    EXPECT_EQ(StoredReports(ServerShows("video-player")),
              (std::vector<std::string>{"money type 2 value 50", "ads type 2", "ads type 6"}));
}

}  // namespace
