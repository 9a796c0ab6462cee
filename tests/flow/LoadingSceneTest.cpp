// The loading scene's screen: the background the previous scene drew, its banner, the
// spinning indicator, and the enemy count a battle starts from.

#include <gtest/gtest.h>

#include <string>

#include "flow/LoadingScene.h"
#include "flow/NetworkLoading.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/math/Quaternion.h"
#include "state/GameState.h"
#include "tests/flow/FlowFixture.h"

namespace {

// Enters the loading scene with chosen values in DataManager, runs frames and checks what is shown
// and which scene follows. The game state tells where the player came from: LOBBY leads on to
// Factory and PLAY back to Lobby. EnterLoading needs a fixed order, engine first, then the values,
// then the scene, because the scene works from what the previous one left behind.
class LoadingSceneTest : public FlowFixture {
protected:
    // The loading scene entered from state with the background index drawn.
    platform::Engine& EnterLoading(int gameState, int imageIndex) {
        platform::Engine& engine = MakeEngine();
        DataManager& data = ReachDataManager(engine);
        data.m_nGameState = gameState;
        data.m_nLoadImageIndex = imageIndex;
        // A count other than zero lets the tests tell a reset from a count that was kept.
        data.m_nEnemyCount = 7;
        EXPECT_TRUE(engine.StartScene("Loading"));
        return engine;
    }

    int ShownBackgrounds() const {
        int shown = 0;
        // Shows gives a bool that is added as 0 or 1, and a background that does not exist counts
        // as 0.
        for (int i = 0; i < loading_pictures::COUNT; ++i) shown += Shows("m_texLoading_" + std::to_string(i));
        return shown;
    }
};

TEST_F(LoadingSceneTest, ShowsOnlyTheBackgroundThePreviousSceneDrew) {
    for (const int index : {0, 5, 7}) {
        SCOPED_TRACE(index);
        EnterLoading(GameState::LOBBY, index);
        RunFrames(1);
        EXPECT_TRUE(Shows("m_texLoading_" + std::to_string(index)));
        EXPECT_EQ(ShownBackgrounds(), 1);
        // The fixture clears the statics only around a whole test, so each pass clears them itself
        // before the next one builds a new engine.
        ResetGameStatics();
    }
}

TEST_F(LoadingSceneTest, AnIndexOutOfRangeShowsNoBackgroundAndStillMovesOn) {
    platform::Engine& engine = EnterLoading(GameState::PLAY, 8);
    RunFrames(1);
    EXPECT_EQ(ShownBackgrounds(), 0);
    // TimeOfSceneChange gives -1 if the scene is still the same at 6 s, so a positive value means
    // that it moved on.
    EXPECT_GT(TimeOfSceneChange(6), 0);
    EXPECT_EQ(engine.GetSceneName(), "Lobby");
}

TEST_F(LoadingSceneTest, TheBannerShowsForFiveSecondsAndTheBattleCountsEnemiesFromZero) {
    platform::Engine& engine = EnterLoading(GameState::LOBBY, 2);
    RunFrames(2);
    EXPECT_TRUE(engine.GetSimulatedAds().BannerShowing());
    EXPECT_EQ(engine.GetSimulatedAds().AppId(), engine.GetSettings().Get("ads.app_id"));
    // Stops three frames short of five seconds, to see the state just before the change: banner
    // still up, enemy count not yet reset.
    RunUntil(4.95);
    EXPECT_EQ(engine.GetSceneName(), "Loading");
    EXPECT_TRUE(engine.GetSimulatedAds().BannerShowing());
    EXPECT_EQ(DataManager::Instance().m_nEnemyCount, 7);

    const double left = TimeOfSceneChange(6);
    // A change is only noticed at the end of a frame, so the time may be off by up to one and a
    // half frames, 25 ms. The 6 s limit above counts from the engine's start, not from this point.
    EXPECT_NEAR(left, LoadingScene::LOADING_SECONDS, 1.5 * kFrame);
    EXPECT_EQ(engine.GetSceneName(), "Factory");
    EXPECT_FALSE(engine.GetSimulatedAds().BannerShowing());
    EXPECT_EQ(DataManager::Instance().m_nEnemyCount, 0);
}

TEST_F(LoadingSceneTest, LeavingABattleKeepsTheEnemyCount) {
    platform::Engine& engine = EnterLoading(GameState::PLAY, 0);
    TimeOfSceneChange(6);
    EXPECT_EQ(engine.GetSceneName(), "Lobby");
    EXPECT_EQ(DataManager::Instance().m_nEnemyCount, 7);
}

TEST_F(LoadingSceneTest, TheIndicatorTurnsClockwiseAtThreeHundredDegreesASecond) {
    platform::Engine& engine = EnterLoading(GameState::LOBBY, 0);
    const platform::Transform& spinner = engine.Find("NetworkLoading")->GetTransform();
    RunFrames(1);  // the first update runs at once
    const platform::Quaternion start = spinner.GetLocalRotation();
    RunFrames(12);  // 0.2 s: a turn of 60 degrees
    // 300 degrees a second for 0.2 s make 60 degrees, and a clockwise turn is negative about z.
    const platform::Quaternion turned = start * platform::Quaternion::Euler(0, 0, -60);
    const platform::Quaternion now = spinner.GetLocalRotation();
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1. This
    // check also settles the direction; the angle below would be 60 for a turn either way.
    EXPECT_NEAR(std::abs(platform::Quaternion::Dot(now, turned)), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(platform::Quaternion::Angle(start, now)), 60.0f, 0.01f);
}

}  // namespace
