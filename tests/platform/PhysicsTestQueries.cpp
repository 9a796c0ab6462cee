/*
 * Places a few colliders at known spots and checks ray casts, sphere overlaps and one character
 * move against results that can be worked out by hand. Most tests query straight after placing, so
 * colliders are expected to answer without a frame being run. The tests for a moved and a
 * destroyed collider do run one, since they check what a query sees before or after it. Overlap
 * results go through one vector shared by the fixture, which Overlapping turns into names so that
 * a mismatch reads clearly.
 */
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/PhysicsTestWorld.h"

using physics_test::PhysicsWorld;
using platform::Collider;
using platform::LayerBit;
using platform::Vector3;

namespace {

class PhysicsQueries : public PhysicsWorld {
protected:
    // One of each shape, each at z = 5 on its own lane x, 0.5 from its centre to the face the
    // ray from below meets.
    void PlaceOneOfEach() {
        Place("box", {0, 0, 5}).AddComponent<platform::BoxCollider>().SetSize({1, 1, 1});
        AddSphere("sphere", {3, 0, 5}, 0.5f);
        // Height includes both caps: 3 with radius 0.5 reaches from y -1.5 to 1.5, and the overlap
        // test relies on that when it probes at y 1.4.
        auto& capsule = Place("capsule", {6, 0, 5}).AddComponent<platform::CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(3.0f);
        AddStaticBox("wall", {9, 0, 5}, {1, 1, 1});
    }

    // Keeps the order the query gave, which the tests compare too. The vector is reused from call
    // to call, so the query has to empty it even when it finds nothing or refuses its input;
    // otherwise names from the previous call would show up here.
    std::vector<std::string> Overlapping(Vector3 center, float radius, platform::LayerMask mask = platform::kAllLayers) {
        Physics().OverlapSphere(center, radius, found, mask);
        std::vector<std::string> names;
        for (const Collider* collider : found) names.push_back(collider->GetGameObject().GetName());
        return names;
    }

    std::vector<Collider*> found;
};

TEST_F(PhysicsQueries, RayHitsEachShapeOnItsNearFace) {
    PlaceOneOfEach();
    for (const auto& [lane, name] : std::vector<std::pair<float, std::string>>{{0, "box"}, {3, "sphere"}, {6, "capsule"}, {9, "wall"}}) {
        SCOPED_TRACE(name);
        // Distance is measured in world units, not in multiples of the direction: with a direction
        // of length 2, the face at z 4.5 must report 4.5 and not 2.25.
        const auto hit = Physics().Raycast({lane, 0, 0}, {0, 0, 2}, 10.0f);  // a direction of any length
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->GetName(), name);
        EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>());
        EXPECT_NEAR(hit->distance, 4.5f, 0.01f);  // rounded shapes are cast to within a centimetre
        EXPECT_NEAR(hit->point.z, 4.5f, 0.01f);
        EXPECT_NEAR(hit->point.x, lane, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

TEST_F(PhysicsQueries, RayShorterThanTheDistanceMisses) {
    PlaceOneOfEach();
    // The box's near face is at 4.5, so 4.49 and 4.51 pin the limit to a centimetre on either
    // side. Zero and negative lengths are misses, not rays cast backwards.
    const struct {
        float length;
        bool hits;
    } cases[] = {{4.4f, false}, {4.49f, false}, {4.51f, true}, {100.0f, true}, {0.0f, false}, {-5.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Physics().Raycast({0, 0, 0}, {0, 0, 1}, c.length).has_value(), c.hits);
    }
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 0}, 10.0f).has_value());  // no direction, no ray
}

TEST_F(PhysicsQueries, RayFindsTheNearestHitThroughItsLayerMask) {
    AddSphere("near", {0, 0, 3}, 0.5f, 8);
    AddSphere("far", {0, 0, 6}, 0.5f, 2);
    AddSphere("behind", {0, 0, -3}, 0.5f, 8);
    // A null name means a miss is expected. Leaving out layer 8 must let the ray pass through
    // "near" and go on to "far", and "behind" shares layer 8 to show that nothing behind the
    // origin counts.
    const struct {
        platform::LayerMask mask;
        const char* hit;
    } cases[] = {{platform::kAllLayers, "near"}, {LayerBit(8), "near"}, {LayerBit(2), "far"},
                 {~LayerBit(8), "far"},         {LayerBit(3), nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        const auto hit = Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, c.mask);
        // Stops the case on a mismatch, so the name is never compared with a null one.
        ASSERT_EQ(hit.has_value(), c.hit != nullptr);
        if (hit) {
            EXPECT_EQ(hit->object->GetName(), c.hit);
        }
    }
}

TEST_F(PhysicsQueries, TriggersAndInactiveObjectsStayOutOfRaysUnlessAsked) {
    AddSphere("zone", {0, 0, 3}, 1.0f).SetTrigger(true);
    platform::SphereCollider& hidden = AddSphere("hidden", {0, 0, 5}, 0.5f);
    AddSphere("target", {0, 0, 8}, 0.5f);
    hidden.GetGameObject().SetActive(false);
    // Along the ray the surfaces lie at 2 (zone), 4.5 (hidden) and 7.5 (target). Reaching the last
    // one proves that both nearer ones were passed over.
    EXPECT_EQ(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f)->object->GetName(), "target");
    const auto withTriggers = Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, platform::kAllLayers, platform::TriggerQuery::Include);
    EXPECT_EQ(withTriggers->object->GetName(), "zone");
    // Reactivating takes effect for the very next query, with no frame in between.
    hidden.GetGameObject().SetActive(true);
    EXPECT_EQ(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f)->object->GetName(), "hidden");
}

TEST_F(PhysicsQueries, RayFollowsAMovedColliderAfterTheStep) {
    platform::SphereCollider& sphere = AddSphere("mover", {0, 0, 5}, 0.5f);
    sphere.GetTransform().SetPosition({0, 0, 9});
    // The frame lasts one fixed step, so that the step can carry the new position to the collider.
    // The surface is then at 9 - 0.5 = 8.5; a stale one would answer 4.5.
    engine.RunFrame(platform::Physics::kFixedDeltaTime);
    EXPECT_NEAR(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f)->distance, 8.5f, 1e-3f);
}

TEST_F(PhysicsQueries, OverlapSphereFindsWhatItTouchesInJoinOrder) {
    PlaceOneOfEach();
    AddSphere("far", {3, 0, 20}, 0.5f, 4);
    AddSphere("farther", {3, 0, 22}, 0.5f);
    // Around x 1.5 the box's face (0.5) and the sphere's (2.5) are both 1.0 away, so radius 1.1
    // touches both and 0.9 neither. Around x 4.5 the sphere and capsule are nearer than the box,
    // yet the box comes first: the order is that of placing, not of distance. A radius of zero
    // finds nothing.
    const struct {
        Vector3 center;
        float radius;
        platform::LayerMask mask;
        std::vector<std::string> names;
    } cases[] = {
        {{0, 0, 5}, 0.1f, platform::kAllLayers, {"box"}},
        {{1.5f, 0, 5}, 1.1f, platform::kAllLayers, {"box", "sphere"}},
        {{1.5f, 0, 5}, 0.9f, platform::kAllLayers, {}},
        {{4.5f, 0, 5}, 5.0f, platform::kAllLayers, {"box", "sphere", "capsule", "wall"}},
        {{6, 1.4f, 5}, 0.2f, platform::kAllLayers, {"capsule"}},  // the capsule's top cap
        {{3, 0, 21}, 1.2f, platform::kAllLayers, {"far", "farther"}},
        {{3, 0, 21}, 1.2f, LayerBit(4), {"far"}},
        {{3, 0, 21}, 1.2f, ~LayerBit(4), {"farther"}},
        {{3, 0, 21}, 0.0f, platform::kAllLayers, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.center.x << " " << c.center.y << " " << c.center.z << " r " << c.radius);
        EXPECT_EQ(Overlapping(c.center, c.radius, c.mask), c.names);
    }
}

TEST_F(PhysicsQueries, ScaledAndOffsetCollidersAreWhereTheirObjectPutsThem) {
    platform::GameObject& object = Place("crate", {0, 0, 10});
    object.GetTransform().SetLocalScale({2, 2, 2});
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetCenter({0, 0, -1});  // two metres nearer once scaled
    // Scale 2 makes the box 2 deep and moves its centre to 10 - 2 = 8, so the near face is at 7.
    // Scaling only the size would give 8, only the offset 7.5.
    EXPECT_NEAR(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f)->distance, 7.0f, 1e-3f);
}

TEST_F(PhysicsQueries, ARemovedColliderLeavesTheWorld) {
    platform::SphereCollider& sphere = AddSphere("gone", {0, 0, 5}, 0.5f);
    engine.Destroy(sphere.GetGameObject());
    EXPECT_TRUE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f).has_value());  // until the end of the frame
    engine.RunFrame(engine_test::kFrame);
    EXPECT_FALSE(Physics().Raycast({0, 0, 0}, {0, 0, 1}, 20.0f).has_value());
}

TEST_F(PhysicsQueries, NumbersThatAreNoNumbersAreRefusedOrBounded) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    PlaceOneOfEach();
    const struct {
        Vector3 origin;
        Vector3 direction;
        float length;
    } rays[] = {{{kNaN, 0, 0}, {0, 0, 1}, 10}, {{0, 0, 0}, {0, kNaN, 1}, 10}, {{0, 0, 0}, {0, 0, 1}, kNaN},
                {{0, 0, 0}, {0, 0, 1}, kInf},  {{0, 0, 0}, {kInf, 0, 1}, 10}};
    // The box lies straight ahead of the origin, so a miss here is down to the bad number and not
    // to an empty lane.
    for (const auto& ray : rays) EXPECT_FALSE(Physics().Raycast(ray.origin, ray.direction, ray.length).has_value());
    EXPECT_TRUE(Overlapping({kNaN, 0, 5}, 1.0f).empty());
    EXPECT_TRUE(Overlapping({0, 0, 5}, kInf).empty());

    // Shapes of such sizes are kept to a sliver or to the size of a world, and still answer.
    AddSphere("nan", {0, 0, 20}, kNaN);
    // An infinite radius is cut to 10000, which puts the near side at -10010 + 10000 = -10.
    AddSphere("huge", {0, 0, -10010}, kInf);  // its near side 10 m behind the origin
    EXPECT_EQ(Overlapping({0, 0, 20}, 0.01f), std::vector<std::string>{"nan"});
    // This probe spans z -11.5 to -9.5 and so crosses the surface at -10; the next one ends at
    // -9.5, half a metre short of it.
    EXPECT_EQ(Overlapping({0, 0, -10.5f}, 1.0f), std::vector<std::string>{"huge"});
    EXPECT_TRUE(Overlapping({0, 0, -8.5f}, 1.0f).empty());
    EXPECT_NEAR(Physics().Raycast({0, 0, 0}, {0, 0, -1}, 20.0f)->distance, 10.0f, 0.01f);
    auto& player = Place("player", {0, 0, -20}).AddComponent<platform::CharacterController>();
    // One bad component cancels the whole move: the valid z of 1 is not applied either, and the
    // position must stay exactly as it was.
    player.Move({kNaN, 0, 1});
    EXPECT_EQ(player.GetTransform().GetPosition(), (Vector3{0, 0, -20}));
}

}  // namespace
