// A finger's quick double tap on a button that shows an interstitial, in a whole run against the
// real game server: the lobby's start and the result page's lobby button each show one ad, the
// server stores one interstitial report for each, and the game goes on to the next scene. The
// runner's taps between two "frames" or "wait" lines land between the same two frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/e2e/ServerReports.h"

namespace {

struct NetworkCase {
    const char* what;
    int language;  // 6 gives a new account the location "cn", the video-ads network
};

void PrintTo(const NetworkCase& c, std::ostream* out) { *out << c.what; }

class InterstitialDoubleTap : public GameRun, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(InterstitialDoubleTap, IntoTheBattleAndBackEachDoubleTapShowsOneInterstitialReportedOnce) {
    ASSERT_TRUE(m_server.Running());
    const RunOutcome run = Play(std::string(kFromTitleToLobby) +
                                    "tap btn_Battle\n"
                                    "tap btn_Campaign_01\n"
                                    "wait 0.6\n"
                                    "tap btn_Mission_01\n"
                                    "tap btn_CampaignStart\n"
                                    "tap btn_CampaignStart\n"
                                    "frames 2\n"
                                    "expect-scene Loading\n"
                                    "wait 5.1\n"
                                    "expect-scene Factory\n"
                                    "wait 184\n"  // the mission's three minutes run out and the result page turns
                                    "expect m_lbCompleteText \"Mission Failed\"\n"
                                    "tap m_btnLobby\n"
                                    "tap m_btnLobby\n"
                                    "frames 2\n"
                                    "expect-scene Loading\n"
                                    "wait 5.1\n"
                                    "expect-scene Lobby\n",
                                {.deviceId = "double-tapper", .language = GetParam().language});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::vector<std::string> reports = StoredReports(ServerShows("double-tapper"));
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "interads"), 2) << "one for each scene change";
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "play type 0 value 0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, InterstitialDoubleTap,
                         ::testing::Values(NetworkCase{"the mobile network", 10}, NetworkCase{"the video-ads network for cn", 6}));

}  // namespace
