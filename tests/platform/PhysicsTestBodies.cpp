/*
 * Checks how rigid bodies answer blasts, pushes, gravity and a floor, and that a simulation can be
 * repeated exactly. Most tests use the fixture's engine: they place bodies, push them, run frames
 * and read velocities or positions. Those that measure a push turn gravity off first, so the
 * velocity comes from the push alone. Impulses are read at once, while forces need a step to act.
 * The last test makes its own engines, since it compares two whole runs.
 */
#include <cmath>
#include <vector>

#include "tests/platform/PhysicsTestWorld.h"

using physics_test::PhysicsWorld;
using platform::Rigidbody;
using platform::Vector3;

namespace {

class PhysicsBodies : public PhysicsWorld {
protected:
    void RunSeconds(float seconds) {
        // Each frame lasts one fixed step. The bound is a fraction, so a part step counts as a
        // whole one: 2.5 steps give 3 frames.
        for (int i = 0; i < seconds / platform::Physics::kFixedDeltaTime; ++i) engine.RunFrame(platform::Physics::kFixedDeltaTime);
    }
};

TEST_F(PhysicsBodies, AnExplosionPushesBodiesAwayLessWithDistanceAndNotBeyondItsRadius) {
    Physics().SetGravity(Vector3::Zero());
    const float distances[] = {1.0f, 2.0f, 3.0f, 5.0f};
    std::vector<Rigidbody*> bodies;
    // The lanes are at z = 10, 20, 30 and 50, at least 10 apart, so a blast of radius 4 reaches
    // only its own ball.
    for (float distance : distances) bodies.push_back(&AddBall("crate", {distance, 0, 10 * distance}));
    for (Rigidbody* body : bodies) {  // each its own blast, on its own lane, at x = 0
        body->AddExplosionForce(100.0f, {0, 0, body->GetTransform().GetPosition().z}, 4.0f, 0.0f, platform::ForceMode::Impulse);
    }
    // Lets the first ball pass the comparison with the one before it.
    float last = INFINITY;
    for (size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(distances[i]);
        const Vector3 velocity = bodies[i]->GetVelocity();
        // The push falls off evenly to nothing at the radius: 75, 50 and 25 at distances 1, 2 and
        // 3, and 0 at 5. No frame has run yet, so an impulse must show in the velocity at once.
        EXPECT_NEAR(velocity.x, distances[i] < 4.0f ? 100.0f * (1.0f - distances[i] / 4.0f) : 0.0f, 1e-3f);
        EXPECT_NEAR(velocity.y, 0.0f, 1e-5f);
        EXPECT_NEAR(velocity.z, 0.0f, 1e-5f);
        EXPECT_LE(velocity.x, last);
        last = velocity.x;
    }
    engine.RunFrame(platform::Physics::kFixedDeltaTime);
    EXPECT_GT(bodies[0]->GetTransform().GetPosition().x, 1.0f);  // and the physics moved its object
    EXPECT_EQ(bodies[3]->GetTransform().GetPosition().x, 5.0f);
}

TEST_F(PhysicsBodies, AnExplosionForceActsOverOneStepAndLiftsWithItsUpwardsModifier) {
    Physics().SetGravity(Vector3::Zero());
    Rigidbody& crate = AddBall("crate", {2, 0, 0});
    crate.SetMass(2.0f);
    crate.AddExplosionForce(1000.0f, {0, 0, 0}, 4.0f, 1.0f);  // as a force: mass and step matter
    engine.RunFrame(platform::Physics::kFixedDeltaTime);
    const Vector3 velocity = crate.GetVelocity();
    EXPECT_GT(velocity.y, 0.0f);  // the blast's centre sat below it
    // At distance 2 of 4 half the force is left: 500 on a mass of 2, for one step. The falloff is
    // measured from the blast's given centre; lowering that by 1 only tilts the push. From the
    // lowered centre the distance would be 2.24 and the share 0.44.
    EXPECT_NEAR(velocity.Magnitude(), 1000.0f * 0.5f / 2.0f * platform::Physics::kFixedDeltaTime, 1e-3f);
}

TEST_F(PhysicsBodies, ABallFallsOntoTheFloorAndRests) {
    AddStaticBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& ball = AddBall("ball", {0, 3, 0}, 0.25f);
    RunSeconds(0.3f);
    // Free fall covers about 0.44 in 0.3 seconds (9.81 / 2 * 0.09), so a drop of 0.3 leaves some
    // room.
    EXPECT_LT(ball.GetTransform().GetPosition().y, 3.0f - 0.3f);
    EXPECT_LT(ball.GetVelocity().y, 0.0f);
    RunSeconds(3.0f);
    // The floor's top is at 0, so the ball's centre rests one radius above it.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.25f, 0.02f);
    EXPECT_NEAR(ball.GetVelocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsBodies, ForceModesChangeTheVelocityAsTheirNamesSay) {
    Physics().SetGravity(Vector3::Zero());
    const float dt = platform::Physics::kFixedDeltaTime;
    // Mass divides Force and Impulse only, and the step scales Force and Acceleration only. A mass
    // other than 1 is what tells the four modes apart.
    const struct {
        platform::ForceMode mode;
        float expected;  // of a push of 10 on 2 kg, after one step
    } cases[] = {{platform::ForceMode::Force, 10.0f / 2 * dt},
                 {platform::ForceMode::Acceleration, 10.0f * dt},
                 {platform::ForceMode::Impulse, 10.0f / 2},
                 {platform::ForceMode::VelocityChange, 10.0f}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Set 10 apart along x and pushed along z, so the bodies do not meet.
        Rigidbody& body = AddBall("body", {10.0f * static_cast<float>(i), 0, 0});
        body.SetMass(2.0f);
        body.AddForce({0, 0, 10}, cases[i].mode);
        bodies.push_back(&body);
    }
    engine.RunFrame(dt);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->GetVelocity().z, cases[i].expected, 1e-4f);
    }
}

TEST_F(PhysicsBodies, WithoutGravityABodyFloats) {
    Rigidbody& balloon = AddBall("balloon", {0, 3, 0});
    balloon.SetUseGravity(false);
    Rigidbody& stone = AddBall("stone", {5, 3, 0});
    RunSeconds(0.5f);
    // Exact, as nothing at all acts on the balloon. The stone falls about 1.2 in the same time,
    // from 3 to below 2.
    EXPECT_EQ(balloon.GetTransform().GetPosition().y, 3.0f);
    EXPECT_LT(stone.GetTransform().GetPosition().y, 2.0f);
}

// Two engines given the same scene and the same frames end with the same bodies, bit for bit.
TEST(PhysicsDeterminism, SameInputsGiveTheSameResults) {
    // The engine and its bodies end with each run, so the positions are copied out as values.
    auto run = [] {
        platform::Engine engine{engine_test::TestSetup()};
        std::vector<Vector3> ends;
        engine.CreateObject("floor").AddComponent<platform::StaticBox>().SetSize({20, 0.2f, 20});
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            platform::GameObject& object = engine.CreateObject("crate");
            // The crates are 0.5 wide but only 0.3 apart along x, each 0.6 above the last, so they
            // land on one another. Contacts are where two runs would most easily drift apart.
            object.GetTransform().SetPosition({0.3f * static_cast<float>(i), 1.0f + 0.6f * static_cast<float>(i), 0.1f * static_cast<float>(i)});
            object.AddComponent<platform::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
            bodies.push_back(&object.AddComponent<Rigidbody>());
        }
        bodies[0]->AddExplosionForce(300.0f, {0.2f, 0.0f, 0.1f}, 5.0f, 0.5f, platform::ForceMode::Impulse);
        for (int frame = 0; frame < 120; ++frame) engine.RunFrame(engine_test::kFrame);
        for (Rigidbody* body : bodies) ends.push_back(body->GetTransform().GetPosition());
        return ends;
    };
    const std::vector<Vector3> first = run();
    EXPECT_EQ(run(), first);
    // Two runs in which nothing happened would be equal as well.
    EXPECT_NE(first[0], (Vector3{0, 1, 0}));  // and something did move
}

}  // namespace
