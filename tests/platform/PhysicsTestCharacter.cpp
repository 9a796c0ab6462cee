#include <cmath>
#include <map>

#include "tests/platform/PhysicsTestWorld.h"

using physics_test::PhysicsWorld;
using platform::CharacterController;
using platform::Vector3;

namespace {

constexpr float kGravityStep = -9.81f / 60 / 60;  // roughly what a game adds each frame while falling

class PhysicsCharacter : public PhysicsWorld {
protected:
    void SetUp() override { AddStaticBox("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // A 2 m capsule standing (its object at its centre) at x, z on the floor.
    CharacterController& AddPlayer(Vector3 at = {0, 1.05f, 0}) {
        auto& controller = Place("player", at).AddComponent<CharacterController>();
        controller.SetRadius(0.4f);
        controller.SetHeight(2.0f);
        controller.SetStepOffset(0.35f);
        controller.SetSlopeLimit(45.0f);
        return controller;
    }
    // Walks frame by frame with the game's gravity, as a player's controller would.
    void Walk(CharacterController& player, Vector3 perFrame, int frames) {
        float& fall = falls[&player];
        for (int i = 0; i < frames; ++i) {
            fall = player.IsGrounded() ? kGravityStep : fall + kGravityStep;
            player.Move(perFrame + Vector3{0, fall, 0});
            engine.RunFrame(engine_test::kFrame);
        }
    }
    static Vector3 At(const CharacterController& player) { return player.GetTransform().GetPosition(); }

    std::map<const CharacterController*, float> falls;  // each player's speed of fall, per frame
};

TEST_F(PhysicsCharacter, StopsAtAWallAndSlidesAlongIt) {
    AddStaticBox("wall", {0, 1.5f, 3}, {10, 3, 0.5f});
    CharacterController& player = AddPlayer();
    Walk(player, {0, 0, 0.1f}, 60);
    EXPECT_NEAR(At(player).z, 3 - 0.25f - 0.4f, 0.05f);  // against its face, not in it
    EXPECT_TRUE(player.IsGrounded());
    Walk(player, {0.05f, 0, 0.05f}, 40);  // into the wall at an angle: it slides along
    EXPECT_NEAR(At(player).x, 2.0f, 0.1f);
    EXPECT_LT(At(player).z, 3 - 0.25f - 0.4f + 0.01f);
}

TEST_F(PhysicsCharacter, ClimbsAStepNoHigherThanItsStepOffset) {
    const struct {
        float height;
        bool climbs;
    } cases[] = {{0.2f, true}, {0.3f, true}, {0.5f, false}, {1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const float lane = 5.0f * static_cast<float>(&c - cases);
        AddStaticBox("step", {lane, c.height / 2, 3}, {2, c.height, 2});
        CharacterController& player = AddPlayer({lane, 1.05f, 0});
        Walk(player, {0, 0, 0.05f}, 80);
        if (c.climbs) {
            EXPECT_GT(At(player).z, 3.0f);
            EXPECT_NEAR(At(player).y, c.height + 1.0f, 0.05f);  // standing on the step
            EXPECT_TRUE(player.IsGrounded());
        } else {
            EXPECT_LT(At(player).z, 2.0f - 0.4f + 0.01f);
            EXPECT_NEAR(At(player).y, 1.0f, 0.05f);
        }
    }
}

TEST_F(PhysicsCharacter, WalksUpAGentleSlopeAndSlidesDownASteepOne) {
    // Ramps rise toward +z: boxes tilted about x, their top faces the slopes, meeting the floor
    // near z = 5.3 (the gentle one) and z = 5.7 (the steep one).
    AddStaticBox("gentle", {0, 0, 6}, {3, 0.5f, 10}, -20.0f);
    AddStaticBox("steep", {10, 0, 6}, {3, 0.5f, 10}, -60.0f);
    CharacterController& walker = AddPlayer({0, 1.05f, 0});
    Walk(walker, {0, 0, 0.05f}, 180);
    EXPECT_GT(At(walker).y, 1.0f + 1.0f);  // it went up
    EXPECT_TRUE(walker.IsGrounded());

    CharacterController& slider = AddPlayer({10, 4.0f, 7.0f});  // dropped onto the steep face
    Walk(slider, Vector3::Zero(), 40);
    EXPECT_FALSE(slider.IsGrounded());
    EXPECT_LT(At(slider).y, 4.0f);
    EXPECT_LT(At(slider).z, 7.0f);  // down the slope, away from its high end
    Walk(slider, Vector3::Zero(), 200);
    EXPECT_TRUE(slider.IsGrounded());  // on the floor at its foot
    EXPECT_NEAR(At(slider).y, 1.0f, 0.05f);
    EXPECT_LT(At(slider).z, 5.7f);
}

TEST_F(PhysicsCharacter, WalksDownStairsGroundedAndOffALedgeWithoutADrop) {
    // A landing 0.8 high, its south edge at z = 2, and three steps of 0.2 down to the floor.
    AddStaticBox("landing", {0, 0.4f, 0}, {4, 0.8f, 4});
    for (int i = 1; i <= 3; ++i) {
        const float height = 0.8f - 0.2f * static_cast<float>(i);
        AddStaticBox("step", {0, height / 2, 2 + 0.3f * (static_cast<float>(i) - 0.5f)}, {4, height, 0.3f});
    }
    CharacterController& walker = AddPlayer({0, 1.85f, 0});
    Walk(walker, Vector3::Zero(), 5);
    for (int frame = 0; frame < 150; ++frame) {
        Walk(walker, {0, 0, 0.03f}, 1);
        ASSERT_TRUE(walker.IsGrounded()) << "frame " << frame << " at z " << At(walker).z;
    }
    EXPECT_GT(At(walker).z, 4.0f);
    EXPECT_NEAR(At(walker).y, 1.0f, 0.05f);

    // A ledge a metre high: off its edge the walker falls by its own fall, not a step at once.
    AddStaticBox("ledge", {10, 0.5f, 0}, {4, 1, 4});
    CharacterController& jumper = AddPlayer({10, 2.05f, 1});
    Walk(jumper, Vector3::Zero(), 5);
    ASSERT_TRUE(jumper.IsGrounded());
    while (jumper.IsGrounded() && At(jumper).z < 4) {
        const float before = At(jumper).y;
        Walk(jumper, {0, 0, 0.03f}, 1);
        if (!jumper.IsGrounded()) {
            EXPECT_GT(At(jumper).y, before - 0.01f);
        }
    }
    EXPECT_FALSE(jumper.IsGrounded());
}

TEST_F(PhysicsCharacter, FallsAndLandsGrounded) {
    CharacterController& player = AddPlayer({0, 5.0f, 0});
    Walk(player, Vector3::Zero(), 1);
    EXPECT_FALSE(player.IsGrounded());
    Walk(player, Vector3::Zero(), 120);
    EXPECT_TRUE(player.IsGrounded());
    EXPECT_NEAR(At(player).y, 1.0f, 0.05f);
    Walk(player, {0, 0.3f, 0}, 1);  // a jump leaves the ground
    EXPECT_FALSE(player.IsGrounded());
    EXPECT_GT(At(player).y, 1.2f);
}

TEST_F(PhysicsCharacter, RaysHitTheControllerAndItsMovesAreSeenAtOnce) {
    CharacterController& player = AddPlayer({0, 1.05f, 5});
    EXPECT_EQ(Physics().Raycast({0, 1, 0}, {0, 0, 1}, 20.0f)->collider, &player);
    player.Move({3, 0, 0});
    EXPECT_FALSE(Physics().Raycast({0, 1, 0}, {0, 0, 1}, 20.0f).has_value());
}

}  // namespace
