/*
 * Checks rotations, vector steps and transform hierarchies against results worked out by hand, in
 * degrees and with y up. Rotations are compared by where they send the axes, since different
 * quaternions or Euler angles can mean the same turn. The transform tests build small parent
 * chains in an engine and change them step by step, so each expectation there depends on the calls
 * before it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vector.h"
#include "tests/platform/EngineProbe.h"

using platform::Quaternion;
using platform::Vector3;

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Two quaternions are the same rotation when they move the axes alike (q and -q included).
void ExpectSameRotation(Quaternion actual, Quaternion expected, const std::string& what) {
    // Forward and up are enough: the third axis is perpendicular to both, so it cannot differ if
    // they agree.
    ExpectNear(actual * Vector3::Forward(), expected * Vector3::Forward(), what + " forward");
    ExpectNear(actual * Vector3::Up(), expected * Vector3::Up(), what + " up");
}

std::string Text(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

TEST(Rotation, EulerAnglesTurnAboutZThenXThenY) {
    const struct {
        Vector3 euler;
        Vector3 in, out;
    } cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, -90, 0}, Vector3::Forward(), {-1, 0, 0}},
        {{90, 0, 0}, Vector3::Forward(), {0, -1, 0}},  // pitching down by a positive x
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 90, 0}, Vector3::Forward(), {0, -1, 0}},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},  // z first, then y leaves up alone
        {{90, 0, 90}, Vector3::Right(), {0, 0, 1}},
    };
    // The order shows where two angles are set. For {90, 90, 0}, x first sends forward to down and
    // y leaves it there; with y first, forward would end at right.
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out, Text(c.euler));
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
    const Vector3 cases[] = {
        {0, 0, 0}, {10, 20, 30}, {350, 45, 0}, {0, 270, 180}, {30, 200, 300}, {80, 10, 0}, {290, 5, 5},
    };
    for (const Vector3& euler : cases) {
        const Vector3 back = Quaternion::Euler(euler).EulerAngles();
        ExpectSameRotation(Quaternion::Euler(back), Quaternion::Euler(euler), Text(euler));
        // Outside this range of x the same rotation reads back as other angles: {100, 0, 0} is
        // also {80, 180, 180}. Only the rotation can be compared then.
        if (euler.x < 90 || euler.x > 270) ExpectNear(back, euler, Text(euler));
        for (float angle : {back.x, back.y, back.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
    // Straight down: the turn about z folds into y, and the rotation is still the same.
    const Quaternion down = Quaternion::Euler(90, 30, 20);
    ExpectSameRotation(Quaternion::Euler(down.EulerAngles()), down, "gimbal");
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUpUpright) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3& direction : directions) {
        const Quaternion look = Quaternion::LookRotation(direction);
        ExpectNear(look * Vector3::Forward(), direction.Normalized(), Text(direction));
        // A level right axis means no roll. Straight up and straight down are included because
        // there the direction is parallel to up, and the two alone do not fix a right axis.
        EXPECT_NEAR(Vector3::Dot(look * Vector3::Right(), Vector3::Up()), 0.0f, kTolerance) << Text(direction);
    }
    ExpectNear(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0}, "a right turn");
    // A zero vector has no direction to face and must give the identity.
    ExpectSameRotation(Quaternion::LookRotation({}), Quaternion::Identity(), "no direction");
}

TEST(Rotation, InterpolationFollowsTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 350, 0);
    // From 10 to 350 the short way is 20 degrees through 0, so halfway is 0; the long way would
    // give 180.
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity(), "slerp halfway");
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity(), "lerp halfway");
    // A quarter of the way from 10 to 100 is 10 + 22.5 = 32.5.
    ExpectSameRotation(Quaternion::Slerp(a, Quaternion::Euler(0, 100, 0), 0.25f), Quaternion::Euler(0, 32.5f, 0),
                       "a quarter of 90 degrees");
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b, "t clamped");
    EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 1e-2f);
    // The last argument is a limit in degrees: 90 remain and 30 are allowed, so the turn ends at
    // 10 + 30 = 40.
    ExpectSameRotation(Quaternion::RotateTowards(a, Quaternion::Euler(0, 100, 0), 30), Quaternion::Euler(0, 40, 0),
                       "rotate towards");
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), {1, 0, 0}) * Vector3::Up(), {1, 0, 0}, "from-to");
    // Opposite directions have no single turning axis, so the test asks only where up lands, not
    // which way it went.
    ExpectNear(Quaternion::FromToRotation(Vector3::Up(), {0, -1, 0}) * Vector3::Up(), {0, -1, 0}, "from-to reversed");
    ExpectSameRotation(Quaternion::Inverse(a) * a, Quaternion::Identity(), "inverse");
}

TEST(Vectors, StepsAndInterpolationStopAtTheTarget) {
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}, "a step");
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0}, "no overshoot");
    ExpectNear(Vector3::Lerp({0, 0, 0}, {0, 2, 0}, 0.25f), {0, 0.5f, 0}, "lerp");
    ExpectNear(Vector3::Lerp({0, 0, 0}, {0, 2, 0}, 7), {0, 2, 0}, "lerp clamped");
    // A vector this short counts as having no direction and gives zero instead of a unit vector.
    EXPECT_EQ((Vector3{1e-7f, 0, 0}).Normalized(), Vector3::Zero());
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 3}), 90.0f, kTolerance);
    EXPECT_FLOAT_EQ(platform::MoveTowards(1, 0, 0.25f), 0.75f);
    // The result is signed and takes the short way: 350 to 10 is +20 through 0, and the reverse is
    // -20.
    EXPECT_FLOAT_EQ(platform::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(platform::DeltaAngle(10, 350), -20.0f);
}

TEST(Transforms, WorldValuesFollowTheParentChain) {
    platform::Engine engine{engine_test::TestSetup()};
    platform::Transform& parent = engine.CreateObject("FirstPersonController").GetTransform();
    platform::Transform& child = engine.CreateObject("playerController", &parent).GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    // Scale, then rotation, then position: {0, 0, 1} doubles to {0, 0, 2}, the quarter turn makes
    // it {2, 0, 0}, and the parent's place adds 10.
    ExpectNear(child.GetPosition(), {12, 0, 0}, "child position");
    ExpectNear(child.Forward(), {1, 0, 0}, "child forward");
    ExpectNear(child.GetLossyScale(), {2, 2, 2}, "child scale");
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3}, "point round trip");
    // A direction is turned but not scaled, so it keeps length 1 under a parent scaled by 2.
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1}, "direction into local space");

    child.SetPosition({10, 5, 0});
    // The world offset from the parent is {0, 5, 0}; the turn about y leaves it alone and the
    // scale of 2 halves it.
    ExpectNear(child.GetLocalPosition(), {0, 2.5f, 0}, "set world position");
    child.SetRotation(Quaternion::Identity());
    // The local turn must cancel the parent's 90 degrees, and -90 reads back as 270.
    ExpectNear(child.GetLocalEulerAngles(), {0, 270, 0}, "set world rotation");

    child.Translate({0, 0, 1});  // along its own forward, which is the world's forward now
    // The step is one world unit: the parent's scale does not stretch it.
    ExpectNear(child.GetPosition(), {10, 5, 1}, "translate");
    // The target lies along world x, the parent's own forward, so the local rotation returns to
    // zero. The next check needs that: -150 from zero reads back as 210.
    child.LookAt({20, 5, 1});
    ExpectNear(child.Forward(), {1, 0, 0}, "look at");
    child.Rotate({0, 0, -300 * 0.5f});  // half a second of the loading spinner
    ExpectNear(child.GetLocalEulerAngles(), {0, 0, 210}, "rotate about own z");
}

TEST(Transforms, ReparentingKeepsTheWorldPlaceOrTheLocalValuesAndRefusesCycles) {
    platform::Engine engine{engine_test::TestSetup()};
    platform::Transform& a = engine.CreateObject("a").GetTransform();
    platform::Transform& b = engine.CreateObject("b").GetTransform();
    platform::Transform& c = engine.CreateObject("c").GetTransform();
    a.SetLocalPosition({5, 0, 0});
    c.SetLocalPosition({1, 1, 1});

    ASSERT_TRUE(c.SetParent(&a));
    ExpectNear(c.GetPosition(), {1, 1, 1}, "world kept");
    // The world place {1, 1, 1} less the parent's {5, 0, 0} gives {-4, 1, 1}.
    ExpectNear(c.GetLocalPosition(), {-4, 1, 1}, "local follows");
    // With false the local values stay and the world place may change. The move also takes c off
    // a's list of children.
    ASSERT_TRUE(c.SetParent(&b, false));
    ExpectNear(c.GetLocalPosition(), {-4, 1, 1}, "local kept");
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_EQ(b.GetChild(0), &c);

    ASSERT_TRUE(b.SetParent(&a));
    // The chain is now a, b, c, so this would close a loop. The refusal must leave the chain
    // intact, as the lookups below rely on it.
    EXPECT_FALSE(a.SetParent(&c));  // c is under a
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Find("b/c"), &c);
    EXPECT_EQ(a.Find("c"), nullptr);  // only direct children by a bare name
    const Vector3 before = c.GetPosition();
    // Only b, the direct child, is released; c stays under b, so its world place holds only if b's
    // does.
    a.DetachChildren();
    EXPECT_EQ(b.GetParent(), nullptr);
    ExpectNear(c.GetPosition(), before, "detached children keep their place");
}
