// The loading scene as the lobby and the battle leave for it: five seconds, then the next scene
// by the game state, the mode and the campaign.

#include <gtest/gtest.h>

#include <string>

#include "state/DataManager.h"
#include "state/GameMode.h"
#include "state/GameState.h"
#include "tests/e2e/GameRun.h"

namespace {

struct LoadingCase {
    int state;
    int mode;
    int campaign;
    const char* next;  // the scene after five seconds; "Loading" when it stays
};

void PrintTo(const LoadingCase& c, std::ostream* out) {
    *out << "state " << c.state << ", mode " << c.mode << ", campaign " << c.campaign;
}

class LoadingTable : public GameRun, public ::testing::WithParamInterface<LoadingCase> {};

TEST_P(LoadingTable, LeavesAfterFiveSecondsForTheSceneOfTheState) {
    const LoadingCase& c = GetParam();
    Launch launch{.firstScene = "Loading"};
    launch.beforeFirstScene = [&c] {
        // What the lobby or the battle left in the state root before leaving.
        DataManager& data = DataManager::Instance();
        data.m_nGameState = c.state;
        data.m_nGameMode = c.mode;
        data.m_nSelectCampaign = c.campaign;
        data.m_nLoadImageIndex = 3;
    };
    const RunOutcome run = Play(
        "wait 4.9\n"
        "expect-scene Loading\n"
        "expect m_texLoading_3 Loading_3\n"
        "wait 0.2\n"
        "expect-scene " +
            std::string(c.next) + "\n",
        launch);
    EXPECT_EQ(run.status, 0) << run.err;
}

using GS = GameState;
using GM = GameMode;

INSTANTIATE_TEST_SUITE_P(
    EveryStateModeAndCampaign, LoadingTable,
    ::testing::Values(LoadingCase{GS::LOBBY, GM::STORY, 1, "Factory"}, LoadingCase{GS::LOBBY, GM::STORY, 2, "ShoppingMall"},
                      LoadingCase{GS::LOBBY, GM::STORY, 3, "ChinaTown"}, LoadingCase{GS::LOBBY, GM::STORY, 0, "Factory"},
                      LoadingCase{GS::LOBBY, GM::STORY, 4, "Factory"},
                      LoadingCase{GS::LOBBY, GM::STORY_UNLIMIT, 2, "BaseInterrior"},
                      LoadingCase{GS::LOBBY, GM::UNLIMIT, 3, "BaseInterrior"},
                      LoadingCase{GS::LOBBY, GM::UNLIMIT_WAVE, 1, "BaseInterrior"},
                      LoadingCase{GS::LOBBY, GM::RANK, 1, "BaseInterrior"},
                      LoadingCase{GS::LOBBY, GM::RANKDAY, 0, "BaseInterrior"},
                      LoadingCase{GS::PLAY, GM::STORY, 2, "Lobby"}, LoadingCase{GS::PLAY, GM::UNLIMIT_WAVE, 1, "Lobby"},
                      LoadingCase{GS::LOGO, GM::STORY, 1, "Loading"}, LoadingCase{GS::TITLE, GM::STORY, 2, "Loading"},
                      LoadingCase{GS::LOGIN, GM::UNLIMIT, 1, "Loading"},
                      LoadingCase{GS::WORLDMAP, GM::STORY, 3, "Loading"}));

}  // namespace
