// The look components on the player of a real map: the Touchpad turns the body and pitches the
// eye by axis x base sensitivity x (5 s + 0.1) a frame, s from the account, the aiming base while
// aim is on; the pitch stays within its limits, and on a ladder the body keeps facing it.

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
