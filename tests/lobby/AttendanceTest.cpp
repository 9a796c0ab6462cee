// The attendance panel as a player uses it on the days the device's clock shows: the check-in
// of the day with its calendar reward, report and save; the count restarting with each month;
// one check-in a day, counted on the day of the press; a clock set back earning nothing; the
// doubled reward by video, kept for its day only; the markers' blinking.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lobby/AttendanceButton.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/Engine.h"
#include "state/SystemLanguage.h"
#include "tests/lobby/AttendanceFixture.h"
#include "tests/platform/ScopedEnv.h"

namespace {

// Plays the attendance panel in a running lobby, with the clock, the video ads and the game server
// simulated. A test shapes an account, starts the lobby at a chosen time and compares what the
// scene shows with an expected Panel, from which the markers are derived. It then presses buttons,
// or calls the handler itself, and reads the results from the live account, the save file and the
// server's requests. Between launches NextLaunch drops the engine and the statics; a lobby opened
// without a shape then continues from the save.
constexpr int kDays = 28;

// Zones as POSIX rules, so that no zone database is needed: Los Angeles's is Pacific time with
// its daylight-saving dates; Seoul keeps +9 all year.
constexpr const char* kUtc = "UTC0";
// M3.2.0 and M11.1.0 are the second Sunday of March and the first of November, so the May and June
// rows run at UTC-7: 03:00 UTC on June 1 reads 20:00 on May 31, and 05:00 UTC on May 31 reads
// 22:00 on May 30.
constexpr const char* kLosAngeles = "PST8PDT,M3.2.0,M11.1.0";
// POSIX offsets count westwards, so the minus sign puts this zone nine hours ahead of UTC: 23:30
// UTC reads 08:30 on the next day.
constexpr const char* kSeoul = "KST-9";

// What the panel offers, as the player sees it.
struct Panel {
    std::vector<int> checked;  // the entries with their check mark
    int openEntry = -1;        // the one enabled entry, if any
    bool checkIn = false;      // the check-in button is enabled
    bool reward2X = false;     // the doubled-reward button is enabled
    bool operator==(const Panel&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Panel's namespace;
// without it a failed comparison would print the struct as raw bytes.
void PrintTo(const Panel& p, std::ostream* out) {
    *out << "checked {";
    for (const int i : p.checked) *out << " " << i;
    *out << " }, open entry " << p.openEntry << ", check-in " << p.checkIn << ", doubled " << p.reward2X;
}

// The markers as they should stand for that offer.
struct Markers {
    bool entryPoint, checkIn, reward2X;
    bool operator==(const Markers&) const = default;
};

void PrintTo(const Markers& m, std::ostream* out) {
    *out << "entry point " << m.entryPoint << ", check-in " << m.checkIn << ", doubled " << m.reward2X;
}

// Entries count from 0 and days from 1, so after n check-ins the marks stand on 0 to n - 1: 3
// gives {0, 1, 2}, and 0 gives an empty list.
std::vector<int> FirstEntries(int count) {
    std::vector<int> entries;
    for (int i = 0; i < count; ++i) entries.push_back(i);
    return entries;
}

class Attendance : public AttendanceFixture {
protected:
    static std::string EntryName(int i) { return "m_btnAttendance_" + std::to_string(i); }
    // Reads the mark's own switch and not whether it can be seen, so the answer holds while the
    // panel is still closed. The entry needs a child named Check, since the result of Find is used
    // directly.
    bool CheckMarkShown(int i) const {
        return Object(EntryName(i)).GetTransform().Find("Check")->GetGameObject().IsActiveSelf();
    }
    Panel PanelNow() const {
        Panel panel;
        for (int i = 0; i < kDays; ++i) {
            if (CheckMarkShown(i)) panel.checked.push_back(i);
            // The first enabled entry is kept, the second turns the value into -2, and it stays
            // there: entries 3, 5 and 7 give 3, -2, -2. No expected offer holds -2, so two open
            // entries fail the comparison.
            if (Enabled(EntryName(i))) panel.openEntry = panel.openEntry == -1 ? i : -2;  // -2: more than one
        }
        panel.checkIn = Enabled("m_btnAttendanceCheck");
        panel.reward2X = Enabled("m_btnAttendanceReward");
        return panel;
    }
    Markers MarkersNow() const {
        const bool entry = Object("m_sprAttendanceNew").IsActiveSelf();
        EXPECT_EQ(entry, Object("m_sprAttendanceNew2").IsActiveSelf()) << "the entry point's markers go together";
        return {entry, Object("m_sprAttendCheckNew").IsActiveSelf(), Object("m_sprAttendRewardNew").IsActiveSelf()};
    }
    // The entry point's marker stands for either button: a due check-in gives {true, true, false},
    // a waiting doubled reward {true, false, true}, and nothing to do leaves the three hidden.
    static Markers MarkersFor(const Panel& p) { return {p.checkIn || p.reward2X, p.checkIn, p.reward2X}; }
    // Opens the panel first, because the check-in button is pressed there as a player would. The
    // panel and the reward popup are left open, so a test that cares about the next popup closes
    // this one itself.
    void CheckIn() {
        Tap("btn_Attendance");
        Tap("m_btnAttendanceCheck");
    }
    // A lobby start with that offer, its markers as they should be.
    void ExpectOffer(const Panel& expected, const std::string& what) {
        EXPECT_EQ(PanelNow(), expected) << what;
        // The expected markers come from the expected offer, not from the panel as read, so a
        // wrong panel cannot make wrong markers look right.
        EXPECT_EQ(MarkersNow(), MarkersFor(expected)) << what;
    }
};

TEST_F(Attendance, ANewAccountChecksInForDayOneWhichIsGrantedSavedAndReported) {
    Lobby& lobby = OpenOn("2024-05-01 09:00:00");
    EXPECT_FALSE(Shows("m_objAttendance"));
    ExpectOffer({{}, 0, true, false}, "a new account's stored date is far in the past");
    Tap("btn_Attendance");
    EXPECT_TRUE(Shows("m_objAttendance"));
    EXPECT_TRUE(m_engine->GetSimulatedAds().BannerShowing()) << "the banner shows while the panel is open";
    EXPECT_EQ(TextOf("m_lbAttendance"), lobby.GetText(1314));
    EXPECT_EQ(TextOf("m_lbAttendanceCheck"), lobby.GetText(1315));
    EXPECT_EQ(TextOf("m_lbAttendanceReward2X"), lobby.GetText(1316));
    EXPECT_EQ(TextOf("m_lbAttendanceClose"), lobby.GetText(1305));

    Tap("m_btnAttendanceCheck");
    EXPECT_EQ(Live().GetGold(), 1000);
    EXPECT_TRUE(Shows("m_objBuyRandomItem"));
    EXPECT_TRUE(Shows("m_objRandomItem_6")) << "the gold display";
    EXPECT_EQ(TextOf("m_lbRandomItemComment"), "Gold x 1000");
    ExpectOffer({{0}, -1, false, true}, "checked in");
    // Read back from the file with no save requested by the test, so the check-in itself must have
    // written gold, count, flag and date.
    const Account saved = SavedAccount();
    EXPECT_EQ(saved.GetGold(), 1000);
    EXPECT_EQ(saved.m_nAttendanceCount, 1);
    EXPECT_TRUE(saved.m_bAttendanceReward2X);
    EXPECT_EQ(saved.m_tAttendanceDate.Format("yyyy-MM-dd HH:mm"), "2024-05-01 09:00");
    EXPECT_EQ(saved.m_tAttendanceDate.Kind(), platform::DateTimeKind::Local);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"updateMoney.php?type=0&money=1000", "updateAttendance.php"}));

    Tap("btn_BuyItemClose");
    Tap("btn_AttendanceClose");
    EXPECT_FALSE(Shows("m_objAttendance"));
    EXPECT_FALSE(m_engine->GetSimulatedAds().BannerShowing());
}

// Runs one launch per calendar day, each with day - 1 check-ins already made and the last one
// yesterday. For day 10 the marks stand on entries 0 to 8 and entry 9 is open. Gold and gems are
// compared as totals, so every row relies on starting with none of either.
TEST_F(Attendance, EachCheckInOfAMonthGrantsItsCalendarDay) {
    const struct {
        int day;
        int gold, gems;
        int item;  // one more piece of it
        const char* popup;
    } cases[] = {
        {1, 1000, 0, 0, "Gold x 1000"},     {2, 1200, 0, 0, "Gold x 1200"},      {3, 0, 0, 7002, "Medkit x 1"},
        {4, 1500, 0, 0, "Gold x 1500"},     {5, 2000, 0, 0, "Gold x 2000"},      {6, 0, 0, 7002, "Medkit x 1"},
        {7, 0, 1000, 0, "Gems x 1000"},     {8, 2000, 0, 0, "Gold x 2000"},      {9, 2500, 0, 0, "Gold x 2500"},
        {10, 0, 0, 6001, "Grenade Launcher x 1"}, {11, 3000, 0, 0, "Gold x 3000"}, {12, 5000, 0, 0, "Gold x 5000"},
        {13, 0, 0, 6003, "Minigun x 1"},    {14, 0, 2000, 0, "Gems x 2000"},     {15, 3000, 0, 0, "Gold x 3000"},
        {16, 5000, 0, 0, "Gold x 5000"},    {17, 0, 0, 6001, "Grenade Launcher x 1"}, {18, 7500, 0, 0, "Gold x 7500"},
        {19, 10000, 0, 0, "Gold x 10000"},  {20, 0, 0, 6003, "Minigun x 1"},     {21, 0, 3000, 0, "Gems x 3000"},
        {22, 5000, 0, 0, "Gold x 5000"},    {23, 7500, 0, 0, "Gold x 7500"},     {24, 0, 0, 6002, "Rocket Launcher x 1"},
        {25, 10000, 0, 0, "Gold x 10000"},  {26, 20000, 0, 0, "Gold x 20000"},   {27, 0, 0, 6004, "Flamethrower x 1"},
        {28, 0, 5000, 0, "Gems x 5000"},
    };
    // A stack above zero tells adding a piece from setting the stack: a grant has to turn 5 into
    // 6, not 1.
    constexpr int kStack = 5;
    for (const auto& c : cases) {
        OpenOn("2024-05-30 12:00:00", [&](Account& account) {
            account.m_nAttendanceCount = c.day - 1;
            // Still in May, like the clock, so the count is carried on; a date in an earlier month
            // would start the calendar again at day one.
            account.m_tAttendanceDate = Local("2024-05-29 08:00:00");
            for (const int item : {6001, 6002, 6003, 6004, 7002}) {
                account.GetPlayer().LockInvenWeapon(item, false);
                account.GetPlayer().SetInvenWeaponStack(item, kStack);
            }
        });
        ExpectOffer({FirstEntries(c.day - 1), c.day - 1, true, false}, "day " + std::to_string(c.day));
        CheckIn();
        EXPECT_EQ(Live().GetGold(), c.gold) << c.day;
        EXPECT_EQ(Live().GetFreeCash(), c.gems) << c.day;
        if (c.item != 0) {
            EXPECT_EQ(Current().GetInvenWeapon(c.item).nStack, kStack + 1) << c.day;
        }
        EXPECT_EQ(TextOf("m_lbRandomItemComment"), c.popup) << c.day;
        EXPECT_EQ(SavedAccount().m_nAttendanceCount, c.day);
        NextLaunch();
    }
}

TEST_F(Attendance, CheckingInOnThe31stAndThenThe1stStartsTheNewMonthAtDayOne) {
    OpenOn("2024-05-31 21:00:00", [](Account& account) {
        account.m_nAttendanceCount = 9;
        account.m_tAttendanceDate = Local("2024-05-30 10:00:00");
    });
    CheckIn();
    EXPECT_EQ(Current().GetInvenWeapon(6001).bLocked, false) << "day 10 of May";
    NextLaunch();
    OpenOn("2024-06-01 07:00:00");
    ExpectOffer({{}, 0, true, false}, "a new month");
    CheckIn();
    EXPECT_EQ(Live().GetGold(), 1000) << "day 1 again";
    EXPECT_EQ(SavedAccount().m_nAttendanceCount, 1);
}

// The two starts are the first and the last second of one day, nearly 24 hours apart, so it is the
// calendar day that counts and not the time passed.
TEST_F(Attendance, ASecondLobbyStartOnTheSameDayOffersNoCheckInAndKeepsTheDoubledReward) {
    OpenOn("2024-05-01 00:00:00");
    CheckIn();
    NextLaunch();
    OpenOn("2024-05-01 23:59:59");
    ExpectOffer({{0}, -1, false, true}, "the same day");
    EXPECT_EQ(Live().GetGold(), 1000);
    Tap("btn_Attendance");
    WatchVideoFor("m_btnAttendanceReward");
    EXPECT_EQ(Live().GetGold(), 2000) << "the doubled reward was still there";
    ExpectOffer({{0}, -1, false, false}, "claimed");
}

TEST_F(Attendance, ADoubledRewardLeftUnclaimedIsLostTheNextDay) {
    OpenOn("2024-05-01 12:00:00");
    CheckIn();
    NextLaunch();
    OpenOn("2024-05-02 00:00:01");
    ExpectOffer({{0}, 1, true, false}, "the next day, before its check-in");
    // The flag itself is cleared at the lobby's start, not just the button disabled, so today's
    // check-in can set it afresh.
    EXPECT_FALSE(Live().m_bAttendanceReward2X);
    CheckIn();
    ExpectOffer({{0, 1}, -1, false, true}, "today's check-in offers today's doubled reward");
    WatchVideoFor("m_btnAttendanceReward");
    // Day one once, day two twice: 3400. Day one's doubled reward would have added another 1000.
    EXPECT_EQ(Live().GetGold(), 1000 + 1200 + 1200);
}

TEST_F(Attendance, DaysNeedNotBeConsecutive) {
    OpenOn("2024-05-01 12:00:00");
    CheckIn();
    NextLaunch();
    OpenOn("2024-05-20 12:00:00");
    ExpectOffer({{0}, 1, true, false}, "nineteen days later");
    CheckIn();
    EXPECT_EQ(Live().GetGold(), 1000 + 1200) << "entries 1 and 2";
    EXPECT_EQ(SavedAccount().m_nAttendanceCount, 2);
}

// Each row is a check-in followed by its video. Gold sends an updateMoney report for each of its
// two grants, while the gems and the item send none, which is why day 1 has four reports and days
// 3 and 7 have two.
TEST_F(Attendance, TheDoubledRewardGrantsTheDayOnceMoreAndIsReported) {
    const struct {
        int day;
        int gold, gems;
        bool itemOwned;
        // Day 3 grants one medkit twice and ends unlocked with a stack of 1, not 2: one of the two
        // grants goes into the unlocking.
        int itemStack;  // of 7002, from a locked record with no pieces
        std::vector<std::string> reports;
    } cases[] = {
        {7, 0, 2000, false, 0, {"updateAttendance.php", "updateADS.php?type=4"}},
        {3, 0, 0, true, 1, {"updateAttendance.php", "updateADS.php?type=4"}},
        {1, 2000, 0, false, 0,
         {"updateMoney.php?type=0&money=1000", "updateAttendance.php", "updateMoney.php?type=0&money=1000",
          "updateADS.php?type=4"}},
    };
    for (const auto& c : cases) {
        Lobby& lobby = OpenOn("2024-05-10 12:00:00", [&](Account& account) {
            account.m_nAttendanceCount = c.day - 1;
            account.m_tAttendanceDate = Local("2024-05-09 12:00:00");
            account.GetPlayer().LockInvenWeapon(7002, true);
            account.GetPlayer().SetInvenWeaponStack(7002, 0);
        });
        CheckIn();
        // Closed so that the popup found after the video is the doubled reward's own and not the
        // check-in's.
        Tap("btn_BuyItemClose");
        WatchVideoFor("m_btnAttendanceReward");
        EXPECT_TRUE(Shows("m_objBuyRandomItem")) << c.day;
        const Account saved = SavedAccount();
        EXPECT_EQ(saved.GetGold(), c.gold) << c.day;
        EXPECT_EQ(saved.GetFreeCash(), c.gems) << c.day;
        EXPECT_EQ(!saved.GetPlayer().GetInvenWeapon(7002).bLocked, c.itemOwned) << c.day;
        EXPECT_EQ(saved.GetPlayer().GetInvenWeapon(7002).nStack, c.itemStack) << c.day;
        EXPECT_FALSE(saved.m_bAttendanceReward2X) << c.day;
        EXPECT_EQ(saved.m_nAttendanceCount, c.day) << c.day;
        ExpectOffer({FirstEntries(c.day), -1, false, false}, "day " + std::to_string(c.day) + " claimed");
        EXPECT_EQ(lobby.m_Ads.m_eADS_RewardType, ADS_REWARD::e_NONE) << c.day;
        EXPECT_EQ(Reports(), c.reports) << c.day;
        NextLaunch();
    }
}

TEST_F(Attendance, ASkippedVideoLeavesTheDoubledRewardToClaim) {
    // Set before OpenOn, as the outcome is handed to the simulated ads while the lobby is being
    // started.
    m_outcome = platform::AdOutcome::Skip;
    OpenOn("2024-05-01 12:00:00");
    CheckIn();
    WatchVideoFor("m_btnAttendanceReward");
    EXPECT_EQ(Live().GetGold(), 1000);
    ExpectOffer({{0}, -1, false, true}, "still to claim");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"updateMoney.php?type=0&money=1000", "updateAttendance.php"}));
}

TEST_F(Attendance, AfterTwentyEightCheckInsNothingIsOfferedUntilTheMonthChanges) {
    Lobby& lobby = OpenOn("2024-05-30 12:00:00", [](Account& account) {
        account.m_nAttendanceCount = kDays;
        account.m_tAttendanceDate = Local("2024-05-29 12:00:00");
        account.m_bAttendanceReward2X = true;  // day 28's, left unclaimed yesterday
    });
    ExpectOffer({FirstEntries(kDays), -1, false, false}, "the month's 28 done; yesterday's doubled reward lost");
    EXPECT_FALSE(Live().m_bAttendanceReward2X);
    // Calling the handler bypasses the disabled button, so the refusal has to come from the
    // handler's own check of the count.
    lobby.OnPressAttendanceCheck();  // as a press would, whether or not the button takes it
    EXPECT_EQ(Live().m_nAttendanceCount, kDays);
    EXPECT_EQ(Live().GetFreeCash(), 0);
    NextLaunch();
    OpenOn("2024-06-01 12:00:00");
    ExpectOffer({{}, 0, true, false}, "a new month");
}

// The count is brought into 0 to 28: 40 reads as 28, with no entry left to open, and -3 reads as
// 0, so the check-in grants day one's 1000.
TEST_F(Attendance, ACountOutsideTheCalendarInTheSaveReadsAsTheNearestCount) {
    const struct {
        int count;
        Panel offer;
        int gold;  // what a check-in then grants
    } cases[] = {
        {40, {FirstEntries(kDays), -1, false, false}, 0},
        {-3, {{}, 0, true, false}, 1000},
    };
    for (const auto& c : cases) {
        Lobby& lobby = OpenOn("2024-05-30 12:00:00", [&](Account& account) {
            account.m_nAttendanceCount = c.count;
            account.m_tAttendanceDate = Local("2024-05-29 12:00:00");
        });
        ExpectOffer(c.offer, "count " + std::to_string(c.count));
        lobby.OnPressAttendanceCheck();
        EXPECT_EQ(Live().GetGold(), c.gold) << "count " << c.count;
        NextLaunch();
    }
}

TEST_F(Attendance, TheDayIsTheLocalDayOfTheZoneInForce) {
    // The clock runs in universal time: 23:30 UTC on the 31st is still the 31st in UTC and
    // already the 1st in Seoul.
    const platform::DateTime now = platform::DateTime::FromParts(2024, 5, 31, 23, 30, 0, platform::DateTimeKind::Utc).value();
    // A local time is a wall-clock reading with no zone of its own: it stays 10:00 on the 31st in
    // both rows, while the instant above moves to 08:30 on the 1st in Seoul.
    const platform::DateTime checkedIn = platform::DateTime::FromParts(2024, 5, 31, 10, 0, 0, platform::DateTimeKind::Local).value();
    const struct {
        const char* zone;
        Panel offer;
    } cases[] = {
        {"UTC0", {{0}, -1, false, true}},  // the day of the check-in
        {"KST-9", {{}, 0, true, false}},   // a new month
    };
    for (const auto& c : cases) {
        const ScopedEnv zone("TZ", c.zone);
        m_beforeLobby = [&](platform::Engine& engine) { engine.GetClock().Set(now); };
        OpenLobby([&](Account& account) {
            account.m_nAttendanceCount = 1;
            account.m_tAttendanceDate = checkedIn;
            account.m_bAttendanceReward2X = true;
        });
        ExpectOffer(c.offer, c.zone);
        NextLaunch();
    }
}

// A press is judged by its local day against the day of the last check-in: a later day in the same
// month raises the count while entries remain, a later month starts at 1, and the same or an
// earlier day changes nothing. Because the clock is moved after the start, a day remembered from
// the lobby's opening would fail the rows past midnight.
TEST_F(Attendance, ACheckInCountsOnTheLocalDayOfThePressAndAClockSetBackEarnsNothing) {
    // Each last check-in left its doubled reward unclaimed. The check-in is pressed as a press
    // would, whether or not the button takes it.
    const platform::DateTime june1At3Utc = Universal("2024-06-01 03:00:00");
    const struct {
        const char* what;
        const char* zone;
        int count;  // the month's check-ins, as saved
        // Local times are wall-clock readings, so building them here, before the row's zone is
        // set, does not shift them; the instants given in universal time are read in that zone at
        // the start.
        platform::DateTime lastCheckIn, start;
        std::optional<platform::DateTime> press;  // the clock at the press, if any
        // As the start leaves it, before the clock moves. The doubled reward survives when the
        // start falls on the check-in's own day, and is dropped on a later or an earlier one.
        Panel offer;
        // The count picks the reward: 4 going to 5 grants day 5's 2000 gold, and 28 going to 1 in
        // a new month grants day one's 1000.
        int countAfter;
        // A refused press must leave the old date in place; moving it back with the clock would
        // let the same days be earned again.
        const char* lastCheckInAfter;  // as saved, local
        int gold;                      // the press's reward
    } cases[] = {
        {"00:05 on the 1st in a lobby opened at 23:55 on the 31st: June's first", kUtc, kDays - 1,
         Local("2024-05-30 12:00:00"), Local("2024-05-31 23:55:00"), Local("2024-06-01 00:05:00"),
         {FirstEntries(kDays - 1), kDays - 1, true, false}, 1, "2024-06-01 00:05", 1000},
        {"the same after May's 28 check-ins", kUtc, kDays,
         Local("2024-05-31 09:00:00"), Local("2024-05-31 23:55:00"), Local("2024-06-01 00:05:00"),
         {FirstEntries(kDays), -1, false, true}, 1, "2024-06-01 00:05", 1000},
        {"past a leap day into March", kLosAngeles, 9,
         Local("2024-02-28 09:00:00"), Local("2024-02-29 23:55:00"), Local("2024-03-01 00:05:00"),
         {FirstEntries(9), 9, true, false}, 1, "2024-03-01 00:05", 1000},
        {"past the year's end", kSeoul, 20,
         Local("2024-12-30 09:00:00"), Local("2024-12-31 23:55:00"), Local("2025-01-01 00:05:00"),
         {FirstEntries(20), 20, true, false}, 1, "2025-01-01 00:05", 1000},
        {"past midnight within the month: the next entry", kUtc, 4,
         Local("2024-05-14 12:00:00"), Local("2024-05-15 23:55:00"), Local("2024-05-16 00:05:00"),
         {FirstEntries(4), 4, true, false}, 5, "2024-05-16 00:05", 2000},
        {"the clock set back a day", kLosAngeles, 4,
         Local("2024-05-15 12:00:00"), Local("2024-05-14 12:00:00"), Local("2024-05-14 12:05:00"),
         {FirstEntries(4), -1, false, false}, 4, "2024-05-15 12:00", 0},
        {"back a day, then forward again to the check-in's day", kLosAngeles, 4,
         Local("2024-05-15 12:00:00"), Local("2024-05-14 12:00:00"), Local("2024-05-15 18:00:00"),
         {FirstEntries(4), -1, false, false}, 4, "2024-05-15 12:00", 0},
        {"back a day, then on to the next day", kLosAngeles, 4,
         Local("2024-05-15 12:00:00"), Local("2024-05-14 12:00:00"), Local("2024-05-16 09:00:00"),
         {FirstEntries(4), -1, false, false}, 5, "2024-05-16 09:00", 2000},
        {"back into May: June's count kept", kSeoul, 3,
         Local("2024-06-03 12:00:00"), Local("2024-05-31 12:00:00"), Local("2024-06-03 18:00:00"),
         {FirstEntries(3), -1, false, false}, 3, "2024-06-03 12:00", 0},
        {"back into May, then on to June 4: day 4", kSeoul, 3,
         Local("2024-06-03 12:00:00"), Local("2024-05-31 12:00:00"), Local("2024-06-04 09:00:00"),
         {FirstEntries(3), -1, false, false}, 4, "2024-06-04 09:00", 1500},
        {"back a year, to a later day of the same month", kUtc, 3,
         Local("2024-06-03 12:00:00"), Local("2023-06-20 12:00:00"), Local("2023-06-20 12:05:00"),
         {FirstEntries(3), -1, false, false}, 3, "2024-06-03 12:00", 0},
        {"a later month without a press stores nothing", kUtc, kDays,
         Local("2024-05-31 09:00:00"), Local("2024-06-01 09:00:00"), std::nullopt,
         {{}, 0, true, false}, kDays, "2024-05-31 09:00", 0},
        // One instant, 03:00 UTC on June 1, in the three zones.
        {"still May 31 in Los Angeles", kLosAngeles, 5, Local("2024-05-31 10:00:00"), june1At3Utc, june1At3Utc,
         {FirstEntries(5), -1, false, true}, 5, "2024-05-31 10:00", 0},
        {"June 1 in UTC", kUtc, 5, Local("2024-05-31 10:00:00"), june1At3Utc, june1At3Utc,
         {{}, 0, true, false}, 1, "2024-06-01 03:00", 1000},
        {"June 1 in Seoul", kSeoul, 5, Local("2024-05-31 10:00:00"), june1At3Utc, june1At3Utc,
         {{}, 0, true, false}, 1, "2024-06-01 12:00", 1000},
        {"05:00 UTC on May 31 is May 30 in Los Angeles: before the check-in", kLosAngeles, 5,
         Local("2024-05-31 10:00:00"), Universal("2024-05-31 05:00:00"), Universal("2024-05-31 05:00:00"),
         {FirstEntries(5), -1, false, false}, 5, "2024-05-31 10:00", 0},
    };
    for (const auto& c : cases) {
        const ScopedEnv zone("TZ", c.zone);
        Lobby& lobby = OpenAt(c.start, [&](Account& account) {
            account.m_nAttendanceCount = c.count;
            account.m_tAttendanceDate = c.lastCheckIn;
            account.m_bAttendanceReward2X = true;
        });
        ExpectOffer(c.offer, c.what);
        if (c.press) {
            MoveClockTo(*c.press);
            // The panel may still show the offer of the start, so the handler has to read the
            // clock again: after setting the clock back a day and then on to the next, the press
            // earns although nothing was offered.
            lobby.OnPressAttendanceCheck();
        }
        const Account saved = SavedAccount();
        EXPECT_EQ(saved.m_nAttendanceCount, c.countAfter) << c.what;
        EXPECT_EQ(Live().m_nAttendanceCount, c.countAfter) << c.what << ": the live count as saved";
        EXPECT_EQ(saved.m_tAttendanceDate.Format("yyyy-MM-dd HH:mm"), c.lastCheckInAfter) << c.what;
        EXPECT_EQ(saved.GetGold(), c.gold) << c.what;
        NextLaunch();
    }
}

// Here the press goes through the button, which May's offer has left enabled. The month changes
// under the open lobby, so the 27 marks drawn for May have to give way to the single mark of June.
TEST_F(Attendance, AMonthsFirstCheckInPastMidnightRedrawsTheCalendarAndLeavesTheMonthOpen) {
    OpenOn("2024-05-31 23:55:00", [](Account& account) {
        account.m_nAttendanceCount = kDays - 1;
        account.m_tAttendanceDate = Local("2024-05-30 12:00:00");
    });
    ExpectOffer({FirstEntries(kDays - 1), kDays - 1, true, false}, "May's last entry");
    MoveClockTo(Local("2024-06-01 00:05:00"));
    CheckIn();
    EXPECT_EQ(TextOf("m_lbRandomItemComment"), "Gold x 1000") << "day 1's reward";
    ExpectOffer({{0}, -1, false, true}, "June's first check-in");
    NextLaunch();
    OpenOn("2024-06-02 09:00:00");
    ExpectOffer({{0}, 1, true, false}, "June's second day");
    CheckIn();
    EXPECT_EQ(Live().GetGold(), 1000 + 1200);
    EXPECT_EQ(SavedAccount().m_nAttendanceCount, 2);
}

TEST_F(Attendance, TheCaptionsFollowTheLanguageAtEachOpeningAndClosing) {
    Lobby& lobby = OpenOn("2024-05-01 12:00:00");
    Tap("btn_Attendance");
    EXPECT_EQ(TextOf("m_lbAttendanceCheck"), "Check In");
    Live().m_eLanguageOption = SystemLanguage::Korean;
    Tap("btn_AttendanceClose");
    Tap("btn_Attendance");
    EXPECT_EQ(TextOf("m_lbAttendance"), lobby.GetText(1314));
    EXPECT_EQ(TextOf("m_lbAttendanceCheck"), "출석하기");
    EXPECT_EQ(TextOf("m_lbAttendanceClose"), "닫기");
}

// The alpha falls from 1 to 0 in 30 frames and rises back in the next 30, a step of 1/30 a frame:
// frame 15 gives 0.5 on the way down, frame 45 gives 0.5 on the way up.
TEST_F(Attendance, TheMarkersBlinkTogetherOnceASecond) {
    OpenOn("2024-05-01 12:00:00");  // a check-in is due: the entry point's and the check-in's markers show
    const struct {
        int frames;  // since the lobby opened, its first frame included
        float alpha;
    } cases[] = {{15, 0.5f}, {30, 0.0f}, {45, 0.5f}, {60, 1.0f}, {75, 0.5f}, {90, 0.0f}};
    // Opening the lobby has run one frame already, so the first row runs 14 to reach frame 15.
    int frames = 1;
    for (const auto& c : cases) {
        RunFrames(c.frames - frames);
        frames = c.frames;
        EXPECT_NEAR(AlphaOf("m_sprAttendanceNew"), c.alpha, 1e-4) << c.frames;
        EXPECT_NEAR(AlphaOf("m_sprAttendanceNew2"), c.alpha, 1e-4) << c.frames;
        EXPECT_NEAR(AlphaOf("m_sprAttendCheckNew"), c.alpha, 1e-4) << c.frames;
        // No doubled reward waits, so this marker is hidden and is compared exactly: the blinking
        // must not have touched it.
        EXPECT_EQ(AlphaOf("m_sprAttendRewardNew"), 1.0f) << "a hidden marker stays as it is";
    }
}

TEST_F(Attendance, ADayEntryFetchesItsButtonLabelsAndSpritesAgainWhenOneHasGone) {
    Lobby& lobby = OpenOn("2024-05-01 12:00:00");
    Tap("btn_Attendance");  // the entries run while the panel shows
    auto& entry = *Object(EntryName(4)).GetComponent<AttendanceButton>();
    ASSERT_EQ(entry.m_ItemLabel.size(), AttendanceButton::LABEL_COUNT);
    ASSERT_EQ(entry.m_ItemSprite.size(), AttendanceButton::SPRITE_COUNT);
    entry.m_Button.Reset();
    entry.m_ItemLabel[1].Reset();
    entry.m_ItemSprite[AttendanceButton::SPRITE_CHECK].Reset();
    RunFrames(1);
    EXPECT_EQ(entry.m_Button.Get(), lobby.m_btnAttendance[4].Get());
    // Entry 4 is day 5, worth 2000 gold; reading the text through the label shows that the right
    // one was found.
    EXPECT_EQ(entry.m_ItemLabel[1]->GetText(), "Gold 2,000");
    // Goes through the check sprite fetched again, so a mark on the scene's own object shows that
    // it was the right one.
    entry.SetAttendanceCheck(true);
    EXPECT_TRUE(CheckMarkShown(4));
}

}  // namespace
