// The lobby in whole runs against the real game server: a new player goes from the title
// through the lobby's menus to campaign 1 mission 1 and on through the loading scene to the
// battle map, charged once and saved, however many presses the interstitial needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/DataManager.h"
#include "tests/e2e/GameRun.h"

namespace {

constexpr const char* kToMissionOne =
    "tap btn_Character\n"
    "tap btn_BackMenu\n"
    "tap btn_Battle\n"
    "tap btn_Campaign_01\n"
    "wait 0.6\n"
    "tap btn_Mission_01\n"
    "dump\n";

struct StartCase {
    const char* what;
    int language;          // 6 gives a new account the location "cn", the video-ads network
    const char* noAd;      // the script line that empties the interstitial network, or ""
    int pressesToLeave;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.what; }

class LobbyToBattle : public GameRun, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LobbyToBattle, ANewPlayerReachesTheBattleMapChargedOnceAndSaved) {
    const StartCase& c = GetParam();
    ASSERT_TRUE(m_server.Running());
    std::string script = std::string(c.noAd) + kFromTitleToLobby + kToMissionOne;
    for (int press = 1; press <= c.pressesToLeave; ++press) {
        script += "expect-scene Lobby\ntap btn_CampaignStart\nframes 2\n";
    }
    script += "expect-scene Loading\nwait 5.1\nexpect-scene Factory\n";
    const RunOutcome run = Play(script, {.deviceId = "new-player", .language = c.language});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_TRUE(Contains(run.out, R"("text": "Mission 1-1\nExterminate all enemies.\nTime limit : 3Min")"));

    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    const Player& player = save.value().GetAccount().GetPlayer();
    const int tableDurability = DataManager::Instance().GetWeaponData().GetDurability(2001);
    EXPECT_EQ(player.GetInvenWeaponDur(2001), tableDurability - 5) << "charged once";
    EXPECT_EQ(DataManager::Instance().m_nSelectCampaign, 1);
    EXPECT_EQ(DataManager::Instance().m_nSelectMission, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, LobbyToBattle,
    ::testing::Values(StartCase{"an interstitial shown and closed", 10, "", 1},
                      StartCase{"no interstitial on the mobile network", 10, "ads interstitial empty\n", 2},
                      StartCase{"no video on the video-ads network for cn", 6, "ads video empty\n", 3}));

using LobbyDevice = GameRun;

TEST_F(LobbyDevice, TheBannerShowsOnlyInTheStoreAndTheBackKeyNeverLeavesTheLobby) {
    ASSERT_TRUE(m_server.Running());
    const RunOutcome run = Play(std::string(kFromTitleToLobby) +
                                "key back\nframes 2\nexpect-scene Lobby\ndump\n"
                                "tap btn_Store\nframes 2\ndump\n"
                                "tap btn_BackMenu\nframes 2\ndump\n"
                                "tap btn_Battle\nkey back\nframes 2\nexpect-scene Lobby\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    std::vector<std::string> banners;
    const std::string field = "\"banner\": ";
    for (size_t at = run.out.find(field); at != std::string::npos; at = run.out.find(field, at + 1)) {
        banners.push_back(run.out.compare(at + field.size(), 4, "true") == 0 ? "true" : "false");
    }
    EXPECT_EQ(banners, (std::vector<std::string>{"false", "true", "false", "false"}));
    EXPECT_EQ(run.out.find("m_objMessageBox/m_lbMessage"), std::string::npos) << "the back key opens no box";
}

}  // namespace
