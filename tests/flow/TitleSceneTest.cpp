// The title scene on the game's own "Title" scene: resolution, the tap lock, the blinking
// label, the move to the lobby, the camera option and what it leaves in the state root.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "flow/TitleScene.h"
#include "platform/camera/PostEffects.h"
#include "platform/device/Device.h"
#include "platform/ui/PlayerActions.h"
#include "state/GameState.h"
#include "tests/flow/FlowFixture.h"

namespace {

// Runs the title scene on a test engine and checks what a player would see over time. The
// parameterised tests set an account option through ReachDataManager before StartScene, because
// the scene acts on it from its start. The timed tests step frames to a moment, tap btn_Start and
// watch the label, the indicator and the scene name. Scene and tests share one state root through
// DataManager::Instance(), so a test that needs a different root must configure it before the
// first access.
struct ResolutionCase {
    int graphics;
    platform::ScreenSize native;
    platform::ScreenSize expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResolutionCase. A failing case then reads like "option 1 on 1920x1080" rather than as raw bytes.
void PrintTo(const ResolutionCase& c, std::ostream* out) {
    *out << "option " << c.graphics << " on " << c.native.width << "x" << c.native.height;
}

class TitleResolution : public FlowFixture, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(TitleResolution, LowersTheResolutionOnlyForALargerScreen) {
    const ResolutionCase& c = GetParam();
    platform::Engine& engine = MakeEngine({.screen = c.native});
    // The option the state root's account holds when the title is created.
    ReachDataManager(engine).GetAccount().m_nGraphics = c.graphics;
    ASSERT_TRUE(engine.StartScene("Title"));

    // Keeps the native size even when the screen was lowered: with option 1 on 1920x1080 it holds
    // 1920x1080 while the device reports 1024x576, and bChangeResolution is true.
    const Resolution& recorded = DataManager::Instance().m_Resolution;
    EXPECT_EQ(recorded.nWidth, c.native.width);
    EXPECT_EQ(recorded.nHeight, c.native.height);
    EXPECT_EQ(engine.GetDevice().Screen(), c.expected);
    EXPECT_EQ(recorded.bChangeResolution, !(c.expected == c.native));
    EXPECT_TRUE(engine.GetDevice().IsFullScreen());
    EXPECT_TRUE(engine.GetDevice().NeverSleep());
}

// Both sides must exceed the option's size: 801x451 drops to 800x450, but 1025x576 stays under
// option 1 because its height only equals 576. The lowered size does not follow the native shape,
// as 1024x600 becomes 800x450. Option -1 lowers to the same size as 0, and 4 and 9 leave the
// screen alone.
INSTANTIATE_TEST_SUITE_P(GraphicsOptions, TitleResolution,
                         ::testing::Values(ResolutionCase{-1, {801, 451}, {800, 450}},
                                           ResolutionCase{0, {1024, 600}, {800, 450}},
                                           ResolutionCase{0, {800, 600}, {800, 600}},
                                           ResolutionCase{1, {1920, 1080}, {1024, 576}},
                                           ResolutionCase{1, {1025, 576}, {1025, 576}},
                                           ResolutionCase{2, {1920, 1080}, {1280, 720}},
                                           ResolutionCase{2, {1280, 720}, {1280, 720}},
                                           ResolutionCase{2, {1281, 720}, {1281, 720}},
                                           ResolutionCase{3, {2560, 1440}, {1920, 1080}},
                                           ResolutionCase{3, {1920, 1080}, {1920, 1080}},
                                           ResolutionCase{4, {2560, 1440}, {2560, 1440}},
                                           ResolutionCase{9, {3840, 2160}, {3840, 2160}}));

using TitleSceneTest = FlowFixture;

TEST_F(TitleSceneTest, FreshStartUsesTheDefaultAccountsOptionForTheResolution) {
    platform::Engine& engine = Start("Title", {.screen = {1920, 1080}});
    EXPECT_EQ(engine.GetDevice().Screen(), (platform::ScreenSize{1280, 720}));
    RunFrames(1);
    EXPECT_EQ(DataManager::Instance().m_nGameState, GameState::TITLE);
}

TEST_F(TitleSceneTest, TapsWaitForTheLockAndTheLabelBlinksHalfASecondEachWay) {
    platform::Engine& engine = Start("Title");
    const TitleScene& title = *engine.Find("UI Root")->GetComponent<TitleScene>();
    RunFrames(1);
    EXPECT_FALSE(Shows("m_lbTouchtoStart"));
    EXPECT_FALSE(Shows("m_objLoading"));

    // A tap inside the lock is ignored: no indicator, and no lobby two seconds on.
    RunUntil(1.0);
    // Reached means the button took the tap, so it is the scene and not a disabled button that
    // ignores it.
    ASSERT_EQ(platform::Tap(engine, "btn_Start"), platform::Reach::Reached);
    std::vector<double> changes;  // times the label's visibility flips
    bool shown = false;
    // Stops between the third flip near 4.5 s and a fourth that would come near 5.0 s, so exactly
    // three are recorded.
    while (engine.GetTime().PreciseTimeSinceStart() < 4.9) {
        RunFrames(1);
        EXPECT_FALSE(Shows("m_objLoading"));
        if (Shows("m_lbTouchtoStart") != shown) {
            shown = !shown;
            changes.push_back(engine.GetTime().PreciseTimeSinceStart());
        }
    }
    EXPECT_EQ(engine.GetSceneName(), "Title");
    EXPECT_TRUE(title.m_bTouch);
    // The lock's clock stops at its limit instead of running on, even though the scene is now
    // close to 4.9 s old.
    EXPECT_FLOAT_EQ(title.m_fTouchTime, TitleScene::TOUCH_LOCK_SECONDS);
    // Shown from about 3.5 s, hidden from 4.0 s, shown again from 4.5 s.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 3.5, 2.5 * kFrame);
    EXPECT_NEAR(changes[1] - changes[0], 0.5, 1.5 * kFrame);
    EXPECT_NEAR(changes[2] - changes[1], 0.5, 1.5 * kFrame);
}

TEST_F(TitleSceneTest, ATapAfterTheLockShowsTheIndicatorAndLeavesForTheLobbyTwoSecondsLater) {
    platform::Engine& engine = Start("Title");
    RunUntil(3.5);
    ASSERT_EQ(platform::Tap(engine, "btn_Start"), platform::Reach::Reached);
    RunFrames(1);
    EXPECT_TRUE(Shows("m_objLoading"));
    const double left = TimeOfSceneChange(10);
    EXPECT_EQ(engine.GetSceneName(), "Lobby");
    EXPECT_GT(left, 3.5 + TitleScene::LEAVE_SECONDS);
    EXPECT_LT(left, 3.5 + TitleScene::LEAVE_SECONDS + 3 * kFrame);
}

TEST_F(TitleSceneTest, ASecondTapRestartsTheTwoSeconds) {
    platform::Engine& engine = Start("Title");
    RunUntil(3.5);
    ASSERT_EQ(platform::Tap(engine, "btn_Start"), platform::Reach::Reached);
    // Half a second before the first tap would have left at 5.5 s. If the second tap did not
    // restart the wait, the scene would change then and miss the 7.0 s lower bound.
    RunUntil(5.0);
    ASSERT_EQ(platform::Tap(engine, "btn_Start"), platform::Reach::Reached);
    const double left = TimeOfSceneChange(10);
    EXPECT_GT(left, 5.0 + TitleScene::LEAVE_SECONDS);
    EXPECT_LT(left, 5.0 + TitleScene::LEAVE_SECONDS + 3 * kFrame);
}

class TitleCameraOption : public FlowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TitleCameraOption, ChromaticAberrationFollowsTheAccount) {
    platform::Engine& engine = MakeEngine();
    ReachDataManager(engine).GetAccount().m_bCromatic = GetParam();
    ASSERT_TRUE(engine.StartScene("Title"));
    RunFrames(1);
    const auto* effects = engine.Find("m_CameraEffect")->GetComponent<platform::PostEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->IsChromaticAberration(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, TitleCameraOption, ::testing::Bool());

TEST_F(TitleSceneTest, TablesThatDoNotLoadStopTheGameBeforeAnythingIsSaved) {
    platform::Engine& engine = MakeEngine();
    ResetGameStatics();  // this run's state root is built from content without tables instead
    DataManagerConfig config = DeviceDataManagerConfig(engine);
    config.resources = platform::TextResources(m_folder.Path() / "no-content");
    // Has to come before the first Instance() call below, since the root is built then and keeps
    // that configuration.
    DataManager::Configure(std::move(config));
    ASSERT_FALSE(DataManager::Instance().IsLoaded());
    ASSERT_TRUE(engine.StartScene("Title"));
    RunFrames(2);
    EXPECT_TRUE(engine.GetDevice().QuitRequested());
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "kq.bin"));
    // The state is still LOGO, so the scene gave up before the step that sets TITLE on a normal
    // start.
    EXPECT_EQ(DataManager::Instance().m_nGameState, GameState::LOGO);
}

}  // namespace
