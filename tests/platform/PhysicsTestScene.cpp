/*
 * Builds a small room from scene markup and checks that its physics elements turn into working
 * colliders, bodies and level geometry. Each test gets its own engine, and those that use the room
 * start it there first, then look objects up by name or query the physics directly. The remaining
 * tests check that malformed properties are reported and that loading another scene leaves nothing
 * of the room behind.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/math/Scalar.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/EngineProbe.h"
#include "tests/platform/PlatformSceneFile.h"

using platform::Vector3;

namespace {

// The tests repeat these numbers, so change both together. The floor is 1 thick and centred at y
// -0.5, which puts its top at y 0.
constexpr const char* kRoom = R"(<scene>
  <object name="floor" layer="9" position="0 -0.5 0"><StaticBox size="20 1 20"/></object>
  <object name="ramp" position="0 0 6" rotation="-20 0 0"><StaticBox size="3 0.5 10"/></object>
  <object name="ball" position="3 4 0">
    <SphereCollider radius="0.25"/>
    <Rigidbody mass="2"/>
  </object>
  <object name="zone" position="-3 1 0"><BoxCollider size="2 2 2" center="0 0.5 0" isTrigger="true"/></object>
  <object name="player" position="0 1 -3"><CharacterController radius="0.4" height="2" stepOffset="0.3" slopeLimit="50"/></object>
</scene>)";

class PhysicsScene : public ::testing::Test {
protected:
    // Declared before the file, so the engine is constructed first and destroyed last.
    platform::Engine engine{engine_test::TestSetup()};
    PlatformSceneFile file;
};

TEST_F(PhysicsScene, StaticBoxesFromAFileCollide) {
    file.StartIn(engine, kRoom);
    // Cast clear of the other objects, and masked to layer 9, so a hit also shows that the layer
    // attribute reached the collider.
    const auto down = engine.GetPhysics().Raycast({5, 3, -5}, {0, -1, 0}, 10.0f, platform::LayerBit(9));
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->object->GetName(), "floor");
    EXPECT_NEAR(down->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);

    platform::GameObject& ball = *engine.Find("ball");
    // The ball drops from y 4 and comes to rest with its centre one radius, 0.25, above the
    // floor's top.
    engine_test::RunFrames(engine, 180);
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.25f, 0.02f);  // it fell onto the floor and stayed
}

TEST_F(PhysicsScene, FilePropertiesReachTheColliders) {
    file.StartIn(engine, kRoom);
    const auto& zone = *engine.Find("zone")->GetComponent<platform::BoxCollider>();
    EXPECT_TRUE(zone.IsTrigger());
    EXPECT_EQ(zone.GetCenter(), (Vector3{0, 0.5f, 0}));
    EXPECT_EQ(engine.Find("ball")->GetComponent<platform::Rigidbody>()->GetMass(), 2.0f);
    const auto& player = *engine.Find("player")->GetComponent<platform::CharacterController>();
    EXPECT_EQ(player.GetSlopeLimit(), 50.0f);
    EXPECT_EQ(player.GetStepOffset(), 0.3f);
    // A character controller answers rays like other colliders: its near side is at z -3.4, ahead
    // of anything else on this line.
    EXPECT_EQ(engine.GetPhysics().Raycast({0, 1, -6}, {0, 0, 1}, 10.0f)->object->GetName(), "player");
}

// Each scene holds a single malformed value, in turn a vector, a number and a flag. Only the
// presence of a fault is checked, not its wording.
TEST_F(PhysicsScene, FaultyPhysicsPropertiesAreRefused) {
    EXPECT_FALSE(file.FaultsOf(R"(<scene><object name="a"><StaticBox size="1 x 1"/></object></scene>)").empty());
    EXPECT_FALSE(file.FaultsOf(R"(<scene><object name="a"><SphereCollider radius="big"/></object></scene>)").empty());
    EXPECT_FALSE(file.FaultsOf(R"(<scene><object name="a"><BoxCollider isTrigger="maybe"/></object></scene>)").empty());
}

TEST_F(PhysicsScene, StaticGeometryHandsOnEveryBoxAsTwelveOutwardTriangles) {
    file.StartIn(engine, kRoom);
    const platform::TriangleSoup soup = engine.GetPhysics().StaticGeometry();
    ASSERT_EQ(soup.TriangleCount(), 24u);  // the floor and the ramp; colliders on objects are not level
    // Eight corners for each of two boxes: the triangles share vertices through the indices
    // instead of bringing three each.
    ASSERT_EQ(soup.vertices.size(), 16u);
    int facingUp = 0;
    float highest = -100;
    for (size_t t = 0; t < soup.TriangleCount(); ++t) {
        const Vector3 a = soup.vertices[static_cast<size_t>(soup.indices[3 * t])];
        const Vector3 b = soup.vertices[static_cast<size_t>(soup.indices[3 * t + 1])];
        const Vector3 c = soup.vertices[static_cast<size_t>(soup.indices[3 * t + 2])];
        // The winding decides which way this cross product points, so reversed indices would turn
        // the normal inward and fail the check below.
        const Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
        // The ramp's top tilts by 20 degrees, giving a normal y of about 0.94, just enough to
        // count; its other faces stay well below 0.9.
        if (normal.y > 0.9f) ++facingUp;
        highest = std::max({highest, a.y, b.y, c.y});
        // Out of the box: away from its centre (the floor's is at y -0.5, the ramp's at z 6).
        const Vector3 centre = t < 12 ? Vector3{0, -0.5f, 0} : Vector3{0, 0, 6};
        // Relies on the boxes coming in file order: triangles 0 to 11 are the floor's, 12 to 23
        // the ramp's.
        EXPECT_GT(Vector3::Dot(normal, (a + b + c) / 3 - centre), 0.0f) << "triangle " << t;
    }
    EXPECT_EQ(facingUp, 4);  // the floor's top and the ramp's top, two triangles each
    // The ramp's raised edge: half its length, 5, lifted by the sine, plus half its thickness,
    // 0.25, by the cosine, about 1.95 in all.
    EXPECT_NEAR(highest, 5 * std::sin(20 * platform::kDegToRad) + 0.25f * std::cos(20 * platform::kDegToRad), 1e-3f);
}

TEST_F(PhysicsScene, ANewSceneStartsWithAnEmptyWorld) {
    file.StartIn(engine, kRoom);
    engine.RegisterScene("Empty", [](platform::Engine&) {});
    ASSERT_TRUE(engine.LoadScene(platform::SceneName{"Empty"}));
    engine.RunFrame(engine_test::kFrame);
    // The same ray met the floor in the first test. Here it has no layer mask, so a leftover on
    // any layer would be found.
    EXPECT_FALSE(engine.GetPhysics().Raycast({5, 3, -5}, {0, -1, 0}, 10.0f).has_value());
    EXPECT_EQ(engine.GetPhysics().StaticGeometry().TriangleCount(), 0u);
}

}  // namespace
