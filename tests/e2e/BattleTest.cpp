// Battles played through the runner against the real game server: from the lobby's battle menu
// into a map, the HUD under the thumb, the timer running out, the result screen, and back to
// the lobby with the play reported and saved.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameRun.h"

namespace {

using Battle = GameRun;

// Starts as a std::string so that + joins the script pieces. It ends inside the map, with the
// battle's own steps still to be added.
const std::string kIntoCampaignOne = std::string(kFromTitleToLobby) + kFromLobbyToCampaignOne;

// The clock shows minute 02 at the start, so less than 180 s can be left and "wait 180" outlasts
// it whatever the seconds. The further 4 s leave room for the result to appear before its texts
// are expected. The way back to the lobby belongs to the test, because the save and the play
// report are checked only after it.
TEST_F(Battle, ACampaignMissionRunOutOfTimeFailsAndReturnsToTheLobbyReported) {
    ASSERT_TRUE(m_server.Running());
    const RunOutcome run = Play(kIntoCampaignOne +
                                "frames 1\n"
                                "expect m_lbPlayTimeMin 02\n"
                                "hold m_btnFire\n"
                                "frames 3\n"
                                "release m_btnFire\n"
                                "tap btn_Pause\n"
                                "expect m_lbPlayTimeMin 02\n"
                                "tap btn_Resume\n"
                                "wait 180\n"
                                "expect m_lbPlayTimeMin 00\n"
                                "expect m_lbPlayTimeSec 00\n"
                                "wait 4\n"
                                "expect m_lbCompleteText \"Mission Failed\"\n"
                                "expect m_lbResultFaildGold \"Gold 0\"\n" +
                                kFromResultToLobby);
    // A failed run stops the test here with its output, before a save that proves nothing is read.
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    EXPECT_EQ(save.value().GetAccount().GetPlayer().m_nMission, 0) << "a lost mission unlocks nothing";
    // The reported value is the campaign progress, still 0 after a loss. No launch is passed to
    // Play, so the account is the default device's.
    EXPECT_TRUE(Contains(ServerShows("e2e-device"), " play type 0 value 0"));
}

// The timer reads 01:30 once the wave has started, so 10 s and then 90 s more run past its end.
TEST_F(Battle, AWaveBattleIsAnnouncedFoughtAgainstItsFirstBatchAndEndsWithTheTimer) {
    ASSERT_TRUE(m_server.Running());
    const RunOutcome run = Play(std::string(kFromTitleToLobby) + kFromLobbyToWaveBattle +
                                "wait 3.5\n"
                                "expect m_lbWaveStart Start!\n"
                                "expect m_lbPlayTimeMin 01\n"
                                "expect m_lbPlayTimeSec 30\n"
                                "wait 10\n"
                                "dump\n"
                                "wait 90\n"
                                "wait 4\n"
                                "expect m_lbCompleteText \"Mission Failed\"\n" +
                                kFromResultToLobby);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // The closing quote is left out on purpose: the prefix matches Enemy_1 as well as longer names
    // such as Enemy_12.
    EXPECT_TRUE(Contains(run.out, "\"path\": \"Enemy_1")) << "the first batch of soldiers is out";
    EXPECT_TRUE(Contains(ServerShows("e2e-device"), " play type 0 value 0"));
}

}  // namespace
