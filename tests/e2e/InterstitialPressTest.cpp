// A finger's quick taps on a button that shows an interstitial, in a whole run against the real
// game server with no ad to show: the taps in one frame that the network needs before it lets the
// player go (two on the mobile network, three on the video-ads one) lead on to the next scene
// once, from the lobby's start and from the result page, with no interstitial reported. (With an
// ad, the first tap raises the loading cover, which takes the others: tests/ads and tests/battle.)
// The runner's taps between two "frames" or "wait" lines land between the same two frames.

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
    int taps;      // the attempts without an ad after which it lets the player go
};

std::string Taps(const char* button, int taps) {
    std::string lines;
    for (int i = 0; i < taps; ++i) lines += std::string("tap ") + button + "\n";
    return lines;
}

void PrintTo(const NetworkCase& c, std::ostream* out) { *out << c.what; }

class InterstitialDoubleTap : public GameRun, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(InterstitialDoubleTap, IntoTheBattleAndBackQuickTapsLeaveOnceWithNoInterstitialReported) {
    ASSERT_TRUE(m_server.Running());
    const int taps = GetParam().taps;
    const RunOutcome run = Play(std::string("ads interstitial empty\nads video empty\n") + kFromTitleToLobby +
                                    "tap btn_Battle\n"
                                    "tap btn_Campaign_01\n"
                                    "wait 0.6\n"
                                    "tap btn_Mission_01\n" +
                                    Taps("btn_CampaignStart", taps) +
                                    "frames 2\n"
                                    "expect-scene Loading\n"
                                    "wait 5.1\n"
                                    "expect-scene Factory\n"
                                    "wait 184\n"  // the mission's three minutes run out and the result page turns
                                    "expect m_lbCompleteText \"Mission Failed\"\n" +
                                    Taps("m_btnLobby", taps) +
                                    "frames 2\n"
                                    "expect-scene Loading\n"
                                    "wait 5.1\n"
                                    "expect-scene Lobby\n",
                                {.deviceId = "double-tapper", .language = GetParam().language});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const std::vector<std::string> reports = StoredReports(ServerShows("double-tapper"));
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "interads"), 0) << "no ad was shown";
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "play type 0 value 0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, InterstitialDoubleTap,
                         ::testing::Values(NetworkCase{"the mobile network", 10, 2}, NetworkCase{"the video-ads network for cn", 6, 3}));

}  // namespace
