// The look components on the player of a real map: the Touchpad turns the body and pitches the
// eye by axis x base sensitivity x (5 s + 0.1) a frame, s from the account, the aiming base while
// aim is on; the pitch stays within its limits, a recoil kick raises it and wears off, and on a
// ladder the body keeps facing it.

#include "battle/player/PlayerLook.h"
#include "platform/math/Scalar.h"
#include "tests/battle/PlayerFixture.h"

namespace {

using LookTest = PlayerFixture;

TEST_F(LookTest, TheTouchpadTurnsAndPitchesByTheAccountsSensitivityAndTheAimingBase) {
    const struct {
        float sensitivityX, sensitivityY;
        bool aim;
        float x, y;             // the touch pad
        float yawPerFrame;      // base 2, aiming 1
        float pitchPerFrame;    // positive looks down
    } cases[] = {
        {0, 0, false, 1, 0, 0.2f, 0},
        {0.5f, 0.5f, false, 1, -0.5f, 5.2f, 2.6f},
        {0.5f, 1, true, -1, 0.5f, -2.6f, -2.55f},
    };
    for (const auto& c : cases) {
        Account& account = DataManager::Instance().GetAccount();
        account.m_fControlSensitiveX = c.sensitivityX;
        account.m_fControlSensitiveY = c.sensitivityY;
        PlayManager& manager = Play("Factory", {.campaign = 1});
        if (manager.m_bAim != c.aim) Tap("btn_Aim");
        StandAt({-5, 0, 0});
        const float yaw = BodyObject().GetTransform().GetEulerAngles().y;
        Touchpad(c.x, c.y);
        RunFrames(5);
        Touchpad(0, 0);
        EXPECT_NEAR(platform::DeltaAngle(yaw, BodyObject().GetTransform().GetEulerAngles().y), 5 * c.yawPerFrame, 1e-3) << c.sensitivityX;
        EXPECT_NEAR(platform::DeltaAngle(0, Eye().GetLocalEulerAngles().x), 5 * c.pitchPerFrame, 1e-3) << c.sensitivityY;
    }
}

TEST_F(LookTest, ThePitchStaysWithinItsLimits) {
    DataManager::Instance().GetAccount().m_fControlSensitiveY = 1;
    Play("Factory", {.campaign = 1});
    for (const float y : {1.0f, -1.0f}) {
        Touchpad(0, y);
        RunFor(1);
        EXPECT_NEAR(platform::DeltaAngle(0, Eye().GetLocalEulerAngles().x), -60 * y, 1e-3) << y;
    }
}

// Pitches as the eye shows them: positive looks down.
TEST_F(LookTest, AKickRaisesTheViewAtOnceAndWearsOffWithinAQuarterSecondWhateverTheLimits) {
    DataManager::Instance().GetAccount().m_fControlSensitiveY = 1;
    const struct {
        const char* what;
        float start;
        float kicks[2];       // two kicks of one frame (two shots)
        float raised;         // the view just after them
        float touchpadPitch;  // turned meanwhile, in one frame of the touch pad fully down
        float end;
    } cases[] = {
        {"one kick", 10, {3, 0}, 7, 0, 10},
        {"two add up", 10, {3, 2}, 5, 0, 10},
        {"at the upper limit the view cannot rise, nor sink after", -60, {5, 0}, -60, 0, -60},
        {"near it, as far as the limit", -58, {5, 0}, -60, 0, -58},
        {"the player's own turn goes on under the kick", 0, {4, 0}, -4, 10.2f, 10.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Play("Factory", {.campaign = 1});
        LookPitch& look = *Eye().GetGameObject().GetComponent<LookPitch>();
        Eye().SetLocalEulerAngles({c.start, 0, 0});
        for (const float kick : c.kicks) look.Kick(kick);
        EXPECT_NEAR(platform::DeltaAngle(0, Eye().GetLocalEulerAngles().x), c.raised, 1e-3);
        if (c.touchpadPitch != 0) {
            Touchpad(0, -1);
            RunFrames(1);
            Touchpad(0, 0);
        }
        RunFor(LookPitch::RECOIL_RECOVERY + 0.05);
        EXPECT_NEAR(platform::DeltaAngle(0, Eye().GetLocalEulerAngles().x), c.end, 1e-3);
    }
}

TEST_F(LookTest, OnALadderTheBodyTurnsNoFartherThanSixtyDegreesFromIt) {
    DataManager::Instance().GetAccount().m_fControlSensitiveX = 1;
    Play("Factory", {.campaign = 1});
    StandAt({0, 0, 13.3f});
    RunFor(1.2);
    Joystick(0, 1);
    JumpButton(true);  // onto the ladder, which faces north
    RunFor(0.6);
    JumpButton(false);
    ASSERT_TRUE(Body().climbladder);
    Touchpad(1, 0);
    RunFor(0.5);
    EXPECT_NEAR(platform::DeltaAngle(0, BodyObject().GetTransform().GetEulerAngles().y), LookYaw::CLIMB_YAW_LIMIT, 1e-3);
}

}  // namespace
