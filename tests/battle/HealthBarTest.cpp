// A soldier's floating health bar on a real map, seen through a camera the test places: where on
// the canvas it hangs, when it is hidden (behind the camera, left of or below the screen, in the
// title, on the player's own health), its fade after hits, its share of health, and that it goes
// with its soldier.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/enemy/HealthBar.h"
#include "platform/camera/Camera.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Slider.h"
#include "tests/battle/WavesFixture.h"

namespace {

constexpr float kDistance = 10;          // of the soldiers in front of the camera
constexpr float kAnchorHeight = 2.1f;    // "HUD_Pos_Cube" over a soldier's feet
constexpr float kHalfFieldOfView = 30;   // degrees, of the camera's 60
constexpr float kAspect = 1920.0f / 1080.0f;

class HealthBarTest : public WavesFixture {
protected:
    void SetUp() override {
        StartBattle("Factory", {.campaign = 1, .mission = 0});
        m_engine->Find("FirstPersonController")->SetActive(false);  // its eye camera off: ours is the main one
        platform::GameObject& eye = m_engine->CreateObject("Eye");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, kAnchorHeight, -10});  // level with the anchors, looking north
        eye.AddComponent<platform::Camera>();
    }

    // A soldier whose anchor shows at (right, up) of the screen's middle, each as a share of
    // the half screen from the middle to its edge, kDistance ahead (behind for a negative one).
    EnemyHealth& SoldierAt(float right, float up, float ahead = kDistance) {
        const float halfHeight = std::abs(ahead) * std::tan(kHalfFieldOfView * 3.14159265f / 180);
        const platform::Vector3 at{right * halfHeight * kAspect, up * halfHeight, -10 + ahead};
        EnemyHealth& soldier = Spawn(11, at);
        soldier.GetGameObject().GetComponent<platform::NavMeshAgent>()->SetEnabled(false);
        soldier.GetTransform().SetPosition(at);  // where it stands, off the navigation mesh its agent held it to
        RunFrames(1);
        return soldier;
    }
    static platform::GameObject& Bar(const EnemyHealth& soldier) { return *soldier.GetHealthBar().GetBar(); }
    static float Alpha(const EnemyHealth& soldier) { return Bar(soldier).GetComponent<platform::Slider>()->GetAlpha(); }
    void RunFor(double seconds) { RunUntil(m_engine->GetTime().PreciseTimeSinceStart() + seconds); }
};

TEST_F(HealthBarTest, TheBarHangsOnTheCanvasWhereTheSoldiersAnchorIsSeenInWholePixels) {
    const struct {
        const char* where;
        float right, up;
        float x, y;
    } cases[] = {
        {"straight ahead", 0, 0, 0, 0},
        {"halfway to the right edge", 0.5f, 0, 320, 0},
        {"halfway to the top", 0, 0.5f, 0, 180},
        {"a quarter down and to the left", -0.25f, -0.25f, -160, -90},
        {"64.45 pixels right, rounded down", 0.1007f, 0, 64, 0},
        {"64.58 pixels right, rounded up", 0.1009f, 0, 65, 0},
    };
    for (const auto& c : cases) {
        const EnemyHealth& soldier = SoldierAt(c.right, c.up);
        EXPECT_TRUE(Bar(soldier).IsActiveSelf()) << c.where;
        EXPECT_EQ(Bar(soldier).GetTransform().GetLocalPosition(), (platform::Vector3{c.x, c.y, 0})) << c.where;
        m_engine->Destroy(soldier.GetGameObject());
    }
}

TEST_F(HealthBarTest, TheBarIsHiddenBehindTheCameraLeftOfOrBelowTheScreenAndInTheTitle) {
    const struct {
        const char* where;
        float right, up, ahead;
        bool shown;
    } cases[] = {
        {"in view", 0.2f, 0.2f, kDistance, true},
        {"behind the camera", 0, 0, -kDistance, false},
        {"left of the screen", -1.2f, 0, kDistance, false},
        {"below the screen", 0, -1.2f, kDistance, false},
    };
    for (const auto& c : cases) {
        const EnemyHealth& soldier = SoldierAt(c.right, c.up, c.ahead);
        EXPECT_EQ(Bar(soldier).IsActiveSelf(), c.shown) << c.where;
    }
    const EnemyHealth& inView = SoldierAt(0, 0);
    Data().m_nGameState = GameState::TITLE;
    RunFrames(1);
    EXPECT_FALSE(Bar(inView).IsActiveSelf()) << "in the title";
    Data().m_nGameState = GameState::PLAY;
    RunFrames(1);
    EXPECT_TRUE(Bar(inView).IsActiveSelf());
}

TEST_F(HealthBarTest, TheBarIsTransparentUntilAHitAndOpaqueForThreeSecondsAfterTheLast) {
    EnemyHealth& soldier = SoldierAt(0, 0);
    RunFor(1);
    EXPECT_EQ(Alpha(soldier), 0) << "never hit";
    soldier.BodyDamage(30);
    RunFrames(1);
    EXPECT_EQ(Alpha(soldier), 1);
    EXPECT_FLOAT_EQ(Bar(soldier).GetComponent<platform::Slider>()->GetValue(), 0.7f);
    RunFor(2);
    soldier.BodyDamage(10);  // 2 s in: another 3 s from here
    RunFor(2.9);
    EXPECT_EQ(Alpha(soldier), 1);
    EXPECT_FLOAT_EQ(Bar(soldier).GetComponent<platform::Slider>()->GetValue(), 0.6f);
    RunFor(0.2);
    EXPECT_EQ(Alpha(soldier), 0) << "3 s after the last hit";
    soldier.BodyDamage(10);
    RunFrames(1);
    EXPECT_EQ(Alpha(soldier), 1) << "and again with the next";
}

TEST_F(HealthBarTest, ThePlayersOwnHealthShowsNoBarAndASoldiersBarGoesWithIt) {
    m_engine->FindAllNamed("FirstPersonController").front()->SetActive(true);
    platform::GameObject& body = *m_engine->Find("playerController");
    EnemyHealth& own = body.AddComponent<EnemyHealth>();
    RunFrames(1);
    ASSERT_NE(own.GetHealthBar().GetBar(), nullptr);
    EXPECT_TRUE(own.GetHealthBar().IsMine());
    own.BodyDamage(10);
    RunFrames(30);
    EXPECT_FALSE(own.GetHealthBar().GetBar()->IsActiveSelf()) << "hidden for good";

    const EnemyHealth& soldier = SoldierAt(0, 0);
    const platform::Ref<platform::GameObject> bar = &Bar(soldier);
    m_engine->Destroy(soldier.GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(bar);
}

}  // namespace
