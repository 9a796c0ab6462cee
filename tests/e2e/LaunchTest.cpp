// From launch to the lobby: the first launch makes and saves a guest account, a second launch
// keeps it and logs in as the device is now, taps wait out the lock, and the game plays on
// without its server.

#include <gtest/gtest.h>

#include <regex>

#include "tests/e2e/GameRun.h"

namespace {

// Launches, waits out the tap lock, taps, and expects the lobby a little over 2 s later.
constexpr const char* kToLobby =
    "wait 3.6\n"
    "expect m_lbTouchtoStart TOUCH TO START\n"
    "tap btn_Start\n"
    "wait 1.95\n"
    "expect-scene Title\n"
    "wait 0.1\n"
    "expect-scene Lobby\n"
    "expect m_lbVersion 1.0.0\n";

struct FirstLaunchCase {
    int language;
    const char* location;  // "0" when none is stored
};

void PrintTo(const FirstLaunchCase& c, std::ostream* out) { *out << "language " << c.language; }

class FirstLaunch : public GameRun, public ::testing::WithParamInterface<FirstLaunchCase> {};

TEST_P(FirstLaunch, MakesAndSavesAGuestAccountWithTheDevicesIdentifierAndLocation) {
    ASSERT_TRUE(m_server.Running());
    const RunOutcome run = Play(kToLobby, {.deviceId = "first-launch", .language = GetParam().language});
    ASSERT_EQ(run.status, 0) << run.err;

    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    const Account& account = save.value().GetAccount();
    EXPECT_TRUE(std::regex_match(account.GetName().value_or(""), std::regex("Guest_[0-9a-z]{8}")))
        << account.GetName().value_or("(null)");
    EXPECT_EQ(account.m_strdeviceUniqueIdentifier, "first-launch");
    EXPECT_EQ(account.GetLocation(), GetParam().location);

    EXPECT_TRUE(Contains(run.log, "loginAccount.php?id=first-launch&ver=1.0.0&count="));
    EXPECT_TRUE(Contains(run.log, "WWW Ok!: "));
    EXPECT_TRUE(Contains(ServerShows("first-launch"), "client version: 1.0.0"));
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstLaunch,
                         ::testing::Values(FirstLaunchCase{10, "us"}, FirstLaunchCase{6, "cn"},
                                           FirstLaunchCase{40, "Unknown"}, FirstLaunchCase{41, "0"},
                                           FirstLaunchCase{42, "0"}, FirstLaunchCase{1, "Arab"}));

using Launches = GameRun;

TEST_F(Launches, ASecondLaunchKeepsTheAccountAndLogsInAsTheDeviceIsNow) {
    ASSERT_TRUE(m_server.Running());
    ASSERT_EQ(Play(kToLobby, {.deviceId = "old-phone-id", .language = 6}).status, 0);
    const platform::Result<SaveData> first = ReadSave();
    ASSERT_TRUE(first) << first.error();

    const RunOutcome second = Play(kToLobby, {.deviceId = "new-phone-id", .language = 10});
    ASSERT_EQ(second.status, 0) << second.err;
    const platform::Result<SaveData> kept = ReadSave();
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_EQ(kept.value().GetAccount().GetName(), first.value().GetAccount().GetName());
    EXPECT_EQ(kept.value().GetAccount().GetLocation(), "cn");
    EXPECT_EQ(kept.value().GetAccount().m_strdeviceUniqueIdentifier, "old-phone-id");

    EXPECT_TRUE(Contains(second.log, "loginAccount.php?id=new-phone-id&"));
    EXPECT_FALSE(Contains(second.log, "id=old-phone-id"));
    EXPECT_TRUE(Contains(ServerShows("new-phone-id"), "device: android"));
}

TEST_F(Launches, ATapInsideTheLockDoesNothing) {
    const RunOutcome run = Play(
        "wait 1\n"
        "tap btn_Start\n"
        "wait 2.6\n"  // a tap taken at 1 s would have left at 3 s; the label shows from 3.5 s
        "expect-scene Title\n"
        "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(Contains(run.out, "m_objLoading"));
    EXPECT_TRUE(Contains(run.out, "\"path\": \"UI Root/m_lbTouchtoStart\""));
}

TEST_F(Launches, WithoutItsServerTheGameStillReachesTheLobby) {
    const RunOutcome run = Play(kToLobby, {.serverUrl = UnreachableServerUrl()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.log, "WWW Error: "));
    EXPECT_TRUE(ReadSave());
}

}  // namespace
