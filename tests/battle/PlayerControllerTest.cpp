// The player's body on the real maps, moved by the joystick: eight digital directions in the
// camera's view frame, running, crouching, the jump and its interval, the footsteps, a fall from
// a ledge and the Factory's ladder up to its catwalk.

#include <cmath>
#include <string>
#include <vector>

#include "battle/weapons/WeaponSelector.h"
#include "platform/ui/PlayerActions.h"
#include "tests/battle/PlayerFixture.h"

namespace {

using PlayerControllerTest = PlayerFixture;

const BattleChoice kFactory{.campaign = 1, .mission = 0};
const platform::Vector3 kOpenFloor{-5, 0, 0};  // the Factory's hall between its machines

TEST_F(PlayerControllerTest, TheJoystickWalksEightDigitalDirectionsInTheCamerasViewFrame) {
    Play("Factory", kFactory);
    const float diagonal = std::sqrt(0.5f);
    // The direction is the joystick's push turned by the camera's yaw: at 90 degrees forward
    // becomes +x and right becomes -z. Each axis counts only by its sign, so (0.3, -0.4) walks the
    // exact diagonal.
    const struct {
        float x, y;  // the joystick
        float yaw;   // the camera's
        platform::Vector3 direction;
    } cases[] = {
        {0, 1, 0, {0, 0, 1}},       {0, -1, 0, {0, 0, -1}},      {1, 0, 0, {1, 0, 0}},         {-1, 0, 0, {-1, 0, 0}},
        {1, 1, 0, {diagonal, 0, diagonal}}, {-1, -1, 0, {-diagonal, 0, -diagonal}},
        {0.3f, -0.4f, 0, {diagonal, 0, -diagonal}},  // a light push is a full step
        {-0.9f, 0.2f, 0, {-diagonal, 0, diagonal}},
        {0, 1, 90, {1, 0, 0}},      {1, 0, 90, {0, 0, -1}},      {0, 1, -90, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        StandAt(kOpenFloor, c.yaw);
        const platform::Vector3 start = Feet();
        Joystick(c.x, c.y);
        RunFor(0.5);
        Joystick(0, 0);
        const platform::Vector3 moved = Feet() - start;
        // Diagonals have to cover the same ground as straight steps, normalspeed x 0.5 s, or 2 m
        // at the 4 m/s of a walk. An unnormalized diagonal would go about 2.8 m.
        EXPECT_NEAR(Horizontal(moved), Body().normalspeed * 0.5f, 0.1f) << c.x << " " << c.y << " " << c.yaw;
        // A dot product above 0.999 allows the path to stray by about 2.5 degrees.
        EXPECT_GT(platform::Vector3::Dot(moved.Normalized(), c.direction), 0.999f) << c.x << " " << c.y << " " << c.yaw;
        EXPECT_NEAR(moved.y, 0, 0.01f) << "on the level floor";
    }
    StandAt(kOpenFloor);
    // An axis at 0.1 counts as no push, while the 0.2 in the table above already counts as a full
    // one.
    Joystick(0.1f, -0.1f);  // within the dead zone
    RunFor(0.5);
    EXPECT_NEAR(Horizontal(Feet() - kOpenFloor), 0, 0.01f);
}

TEST_F(PlayerControllerTest, TheRunToggleDoublesTheForwardSpeedAndACrouchLowersTheCameraAndStopsTheRun) {
    Play("Factory", kFactory);
    const struct {
        bool run, crouch;
        float speed;   // metres per second, once under way
        float camera;  // the camera's height over the feet after a second
        float height;  // the body's capsule
    } cases[] = {
        {false, false, 4, 1.75f, 2},
        {true, false, 8, 1.75f, 2},
        {true, true, 4, 0.9f, 1},  // crouched it walks at the normal speed, never runs
        {false, true, 4, 0.9f, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::SetToggle(*m_engine, "m_tgRuning", c.run), platform::Reach::Reached);
        PlayManager& manager = *PlayManager::Find(*m_engine);
        // The button toggles, and the crouch carries over from row to row, so it is tapped only
        // where the state differs. The last row finds the body already crouched.
        if (manager.m_bCrouch != c.crouch) Tap("btn_Crouch");
        StandAt({-5, 0, -2});
        Joystick(0, 1);
        // The measured second starts only after this, so getting up to speed does not lower the
        // result.
        RunFor(0.2);  // under way
        const platform::Vector3 start = Feet();
        RunFor(1);
        Joystick(0, 0);
        EXPECT_NEAR(Horizontal(Feet() - start), c.speed, 0.1f) << c.run << " " << c.crouch;
        EXPECT_EQ(Body().running, c.speed > 4) << c.run << " " << c.crouch;
        EXPECT_NEAR(Eye().GetPosition().y - Feet().y, c.camera, 0.05f) << c.run << " " << c.crouch;
        EXPECT_FLOAT_EQ(BodyObject().GetComponent<platform::CharacterController>()->GetHeight(), c.height);
        // The capsule shrinks from 2 to 1, and unless its centre moved with it the body would hang
        // above the floor or sink into it.
        EXPECT_NEAR(Feet().y, 0, 0.01f) << "the feet stay on the floor as the capsule shrinks";
    }
}

TEST_F(PlayerControllerTest, AHeldJumpLeavesTheGroundOnlyAnIntervalAfterEachLanding) {
    Play("Factory", kFactory);
    StandAt(kOpenFloor);
    m_engine->GetAudio().Recording().Clear();  // the settling on the floor landed too
    JumpButton(true);
    std::vector<double> takeOffs, landings;
    float highest = 0;
    bool grounded = true;
    // The limit is the engine's clock, not a time from here, so the settling above is part of the
    // six seconds. Take-offs and landings are read from changes of the grounded state after each
    // frame and are exact to one frame.
    while (m_engine->GetTime().PreciseTimeSinceStart() < 6) {
        RunFrames(1);
        const bool now = BodyObject().GetComponent<platform::CharacterController>()->IsGrounded();
        const double time = m_engine->GetTime().PreciseTimeSinceStart();
        if (grounded && !now) takeOffs.push_back(time);
        if (!grounded && now) landings.push_back(time);
        grounded = now;
        highest = std::max(highest, Feet().y);
    }
    JumpButton(false);
    ASSERT_GE(takeOffs.size(), 2u);
    ASSERT_GE(landings.size(), 2u);
    EXPECT_GT(takeOffs[0], 1.2) << "not before 1.2 s since the start";
    const double airborne = landings[0] - takeOffs[0];
    // jumpHeight serves as the take-off speed, not as a height: the flight lasts 2v / g and its
    // top is v x v / 2g.
    EXPECT_NEAR(airborne, 2 * Body().jumpHeight / Body().gravity, 0.05);
    EXPECT_NEAR(highest, Body().jumpHeight * Body().jumpHeight / (2 * Body().gravity), 0.1);
    EXPECT_NEAR(takeOffs[1] - landings[0], Body().jumpinterval, 0.05) << "an interval after the last airborne frame";
    EXPECT_EQ(SoundsStarting("Sound/Player/jump").size(), takeOffs.size()) << "one jump sound a take-off";
    // The recording was cleared before the first jump, so each landing seen in the loop must match
    // one sound.
    EXPECT_EQ(SoundsStarting("Sound/Player/land").size(), landings.size());
}

TEST_F(PlayerControllerTest, AJumpFromACrouchStandsUp) {
    PlayManager& manager = Play("Factory", kFactory);
    StandAt(kOpenFloor);
    Tap("btn_Crouch");
    // The wait has to outlast the jump interval, or the press below would be ignored and the body
    // would stay crouched.
    RunFor(1.5);  // the next jump an interval after settling on the floor
    ASSERT_TRUE(manager.m_bCrouch);
    ASSERT_EQ(platform::Hold(*m_engine, "btn_Jump"), platform::Reach::Reached);
    RunFrames(1);
    platform::Release(*m_engine, "btn_Jump");
    EXPECT_FALSE(manager.m_bCrouch);
    RunFor(1.5);
    // The eye is measured from the feet, so it does not matter how far the jump itself has lifted
    // the body.
    EXPECT_NEAR(Eye().GetPosition().y - Feet().y, Body().camerahighposition, 0.05f);
}

TEST_F(PlayerControllerTest, FootstepsLoopWhileWalkingSwitchToTheRunAndPauseWhenStanding) {
    Play("Factory", kFactory);
    StandAt({-5, 0, -2});
    // The walk and the run share this one source, whose clip is swapped, so the reference holds
    // throughout the test.
    const auto& steps = *BodyObject().GetTransform().Find("myAudioSource")->GetGameObject().GetComponent<platform::AudioSource>();
    m_engine->GetAudio().Recording().Clear();
    Joystick(0, 1);
    RunFor(0.5);
    EXPECT_TRUE(steps.IsPlaying());
    EXPECT_EQ(steps.GetClip()->path, "Sound/Player/walkloop");
    platform::SetToggle(*m_engine, "m_tgRuning", true);
    RunFor(0.3);
    EXPECT_EQ(steps.GetClip()->path, "Sound/Player/runloop");
    Joystick(0, 0);
    RunFor(0.2);
    EXPECT_FALSE(steps.IsPlaying());
    // Each change of clip is one start, so a loop started again on every frame would show up here
    // as a higher count.
    EXPECT_EQ(SoundsStarting("Sound/Player/").size(), 2u) << "the walk and the run, nothing for standing";
}

// Landing hurts after more than 0.6 s of fall: the mall's upper floor (4.5 m) is that high, the
// factory's catwalk (3 m) is not.
TEST_F(PlayerControllerTest, WalkingOffALedgeHurtsOnlyFromHighEnough) {
    const struct {
        const char* map;
        BattleChoice choice;
        platform::Vector3 ledge;  // where the body stands, facing the drop
        float yaw;
        float drop;
        bool hurts;
    } cases[] = {
        {"Factory", kFactory, {-23, 3, 16}, 180, 3, false},
        {"ShoppingMall", {.campaign = 2, .mission = 20}, {3, 4.5f, -9}, 0, 4.5f, true},
    };
    for (const auto& c : cases) {
        Play(c.map, c.choice);
        StandAt(c.ledge, c.yaw);
        // If the body were not on the ledge, the fall and its damage below would mean nothing, so
        // the test stops here.
        ASSERT_NEAR(Feet().y, c.ledge.y, 0.05f) << c.map << ": standing on the ledge";
        const float before = Body().hitpoints;
        Joystick(0, 1);
        // At the walking speed of 4 m/s this is about 2.4 m, enough to carry the body over the
        // edge. The next wait covers the fall and the landing.
        RunFor(0.6);
        Joystick(0, 0);
        RunFor(1.5);
        EXPECT_NEAR(Feet().y, c.ledge.y - c.drop, 0.05f) << c.map << ": down on the floor below";
        const float fall = std::sqrt(2 * c.drop / Body().gravity);  // seconds of free fall
        // The damage grows with the time in the air: seconds of fall x falldamage x 2. The
        // tolerance allows 0.05 s of error in that time, but none at all for the low ledge, where
        // not a single point may be lost.
        const float expected = c.hurts ? fall * Body().falldamage * 2 : 0;
        EXPECT_NEAR(before - Body().hitpoints, expected, c.hurts ? 0.05f * Body().falldamage * 2 : 0) << c.map;
    }
}

TEST_F(PlayerControllerTest, TheFactorysLadderClimbsToTheCatwalkWithTheWeaponPutAway) {
    Play("Factory", kFactory, {{2001, 1}});
    StandAt({0, 0, 13.3f});
    RunFor(1.2);  // the first jump comes after 1.2 s
    const WeaponSelector& weapons = *BodyObject().GetComponent<WeaponSelector>();
    Joystick(0, 1);
    JumpButton(true);  // onto the ladder
    bool climbed = false, hidden = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        RunFrames(1);
        // Climbing counts only once the body is off the ground as well. The jump is let go at that
        // point, and the joystick alone carries the body up and onto the catwalk.
        if (Body().climbladder && !BodyObject().GetComponent<platform::CharacterController>()->IsGrounded()) {
            climbed = true;
            // Once seen, this stays true, because the weapon is back in hand before the loop ends
            // and a check afterwards would miss it.
            hidden = hidden || weapons.AreWeaponsHidden();
            JumpButton(false);
        }
    }
    Joystick(0, 0);
    RunFor(0.5);
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(hidden) << "the weapon is put away on the ladder";
    EXPECT_FALSE(weapons.AreWeaponsHidden()) << "and back in hand on the catwalk";
    EXPECT_NEAR(Feet().y, 3, 0.05f) << "on the catwalk";
    // The climb began at z = 13.3, so the body has also stepped forward off the ladder and not
    // merely reached the height of the catwalk.
    EXPECT_GT(Feet().z, 15.5f);
    EXPECT_NEAR(Feet().x, 0, 0.3f);
    EXPECT_FALSE(SoundsStarting("Sound/Player/climbloop").empty());
}

}  // namespace
