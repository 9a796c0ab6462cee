// A capsule sweeps against boxes and capsules by exact tests of our own and against anything
// else by Bullet's convex cast. Held to Bullet's own sweep (against sharp boxes: Bullet otherwise rounds
// their edges by its margin), ours must stop at the same collider, within a centimetre of where
// Bullet stops (its cast stops a little short), and exactly where the capsule touches what it
// meets, with the normal from that one's nearest point toward the capsule.

#include <algorithm>
#include <optional>
#include <string>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsImpl.h"
#include "tests/platform/PhysicsTestWorld.h"

using physics_test::PhysicsWorld;
using platform::Quaternion;
using platform::Vector3;

namespace {

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kBulletShort = 0.01f;  // how far short of the touch Bullet's cast may stop

struct Stop {
    const platform::Collider* collider = nullptr;
    float distance = 0;
    Vector3 normal;
};

std::string NameOf(const Stop& stop) { return stop.collider->GetGameObject().GetName(); }

// Bullet's sweep under the same rules as ours: past the sweeping capsule itself, and past what
// it touches while moving away or along.
struct BulletSweep : btCollisionWorld::ClosestConvexResultCallback {
    BulletSweep(const platform::Collider& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self), direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer() != &self;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitNormalLocal.dot(direction) >= -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const platform::Collider& self;
    btVector3 direction;
};

// What ours meets exactly: a box, or a capsule's segment and its radius.
bool MetExactly(const platform::Collider& collider) {
    return dynamic_cast<const platform::BoxCollider*>(&collider) != nullptr || dynamic_cast<const platform::CapsuleShape*>(&collider) != nullptr;
}

// The point of a box, or of a capsule's segment, nearest to point; and how far the shape
// reaches out from it (a capsule's radius).
Vector3 NearestOn(const platform::Collider& collider, Vector3 point, float* reach) {
    const platform::Transform& place = collider.GetTransform();
    const Quaternion turn = place.GetRotation();
    const Vector3 local = Quaternion::Inverse(turn) * (point - place.GetPosition());
    if (const auto* capsule = dynamic_cast<const platform::CapsuleShape*>(&collider)) {
        *reach = capsule->GetRadius();
        const float spine = capsule->GetHeight() / 2 - capsule->GetRadius();
        return place.GetPosition() + turn * Vector3{0, std::clamp(local.y, -spine, spine), 0};
    }
    *reach = 0;
    const Vector3 half = dynamic_cast<const platform::BoxCollider&>(collider).GetSize() * 0.5f;
    return place.GetPosition() +
           turn * Vector3{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y), std::clamp(local.z, -half.z, half.z)};
}

// The nearest points of the moving capsule's segment (centre at, standing) and a collider,
// found by walking many points along the segment: a measure that shares nothing with the sweep.
struct Nearest {
    float gap = 1e9f;  // between the surfaces' cores, less the collider's reach
    Vector3 onSegment;
    Vector3 onCollider;
};

Nearest NearestTo(Vector3 at, const platform::Collider& collider) {
    const float spine = kHeight / 2 - kRadius;
    Nearest nearest;
    constexpr int kSteps = 4000;
    for (int i = 0; i <= kSteps; ++i) {
        const Vector3 point = at + Vector3::Up() * (spine * (2.0f * static_cast<float>(i) / kSteps - 1));
        float reach = 0;
        const Vector3 on = NearestOn(collider, point, &reach);
        const float gap = (point - on).Magnitude() - reach;
        if (gap < nearest.gap) nearest = {gap, point, on};
    }
    return nearest;
}

class PhysicsSweeps : public PhysicsWorld {
protected:
    // Boxes turned every way, a ramp, a standing post and a lying log, and a ball that Bullet's
    // cast still meets.
    void SetUp() override {
        AddTurnedBox("square", {0, 0, 6}, {0, 0, 0}, {2, 1, 1});
        AddTurnedBox("turned", {4, 0, 6}, {0, 30, 0}, {1, 2, 1});
        AddTurnedBox("tumbled", {-4, 1, 6}, {35, 20, 10}, {1.5f, 0.5f, 2});
        AddTurnedBox("slab", {2, -1.5f, 4}, {0, 0, 45}, {3, 0.2f, 0.4f});
        AddStaticBox("ramp", {0, -2, 12}, {8, 0.3f, 6}, -20);
        AddSphere("ball", {2.5f, 0.5f, 9}, 0.6f);
        auto& post = Place("post", {-2, 0, 9}).AddComponent<platform::CapsuleCollider>();
        post.SetRadius(0.3f);
        platform::GameObject& log = Place("log", {-5, 0, 11});
        log.GetTransform().SetEulerAngles({0, 0, 90});
        auto& logCapsule = log.AddComponent<platform::CapsuleCollider>();
        logCapsule.SetRadius(0.3f);
        logCapsule.SetHeight(3);
        mover = &Place("mover", {0, 0, -20}).AddComponent<platform::CapsuleCollider>();
        mover->SetRadius(kRadius);
        mover->SetHeight(kHeight);
        engine.RunFrame(engine_test::kFrame);
        SharpenBoxes();
    }
    // The same boxes for Bullet's cast without the margin it rounds their edges by; ours reads
    // the extents, which stay.
    void SharpenBoxes() {
        btCollisionObjectArray& objects = Physics().GetImpl().World().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionShape* shape = objects[i]->getCollisionShape();
            if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) shape->setMargin(0);
        }
    }

    std::optional<Stop> Ours(Vector3 from, Vector3 to) {
        const auto hit = Physics().GetImpl().Sweep(*mover, from, to);
        if (!hit) return std::nullopt;
        return Stop{hit->collider, hit->fraction * (to - from).Magnitude(), hit->normal};
    }
    std::optional<Stop> Bullets(Vector3 from, Vector3 to) {
        btCapsuleShape shape(kRadius, kHeight - 2 * kRadius);
        const btTransform start(btQuaternion::getIdentity(), platform::ToBullet(from));
        const btTransform end(btQuaternion::getIdentity(), platform::ToBullet(to));
        BulletSweep result(*mover, start.getOrigin(), end.getOrigin());
        Physics().GetImpl().World().convexSweepTest(&shape, start, end, result);
        if (!result.hasHit()) return std::nullopt;
        const auto* collider = static_cast<const platform::Collider*>(result.m_hitCollisionObject->getUserPointer());
        return Stop{collider, result.m_closestHitFraction * (to - from).Magnitude(),
                    platform::FromBullet(result.m_hitNormalWorld.normalized())};
    }
    void ExpectSame(Vector3 from, Vector3 to) {
        const std::optional<Stop> ours = Ours(from, to);
        const std::optional<Stop> bullets = Bullets(from, to);
        if (!ours && !bullets) return;
        if (ours) ExpectTouching(*ours, from, to);
        if (!ours || !bullets || ours->collider != bullets->collider) {
            // A touch one cast counts and the other does not is a graze, within either's tolerance.
            const Stop& first = !bullets || (ours && ours->distance <= bullets->distance) ? *ours : *bullets;
            ASSERT_TRUE(MetExactly(*first.collider)) << "both casts meet " << NameOf(first) << " by Bullet's";
            EXPECT_GT(LeastGapOnTheWay(from, to, *first.collider), kRadius - 1e-3f) << "missed " << NameOf(first);
            return;
        }
        EXPECT_NEAR(ours->distance, bullets->distance, kBulletShort);
    }
    // Against a box or a capsule: where ours stops the capsule touches it, with the normal from
    // its nearest point toward the capsule, against the motion.
    static void ExpectTouching(const Stop& stop, Vector3 from, Vector3 to) {
        if (!MetExactly(*stop.collider)) return;
        const Nearest nearest = NearestTo(from + (to - from).Normalized() * stop.distance, *stop.collider);
        EXPECT_NEAR(nearest.gap, kRadius, 1e-3f);
        EXPECT_NEAR((stop.normal - (nearest.onSegment - nearest.onCollider).Normalized()).Magnitude(), 0, 0.01f);
        EXPECT_LT(Vector3::Dot(stop.normal, to - from), 0);
    }
    static float LeastGapOnTheWay(Vector3 from, Vector3 to, const platform::Collider& collider) {
        float least = 1e9f;
        constexpr int kSteps = 400;
        for (int i = 0; i <= kSteps; ++i) {
            least = std::min(least, NearestTo(from + (to - from) * (static_cast<float>(i) / kSteps), collider).gap);
        }
        return least;
    }

    platform::CapsuleCollider* mover = nullptr;
};

TEST_F(PhysicsSweeps, AFanOfSweepsStopsAtEveryShapeAsBulletsCastDoes) {
    int stops = 0;
    physics_test::ForEachLineOfTheFan([&](Vector3 from, Vector3 to) {
        ExpectSame(from, to);
        stops += Ours(from, to).has_value() ? 1 : 0;
    });
    EXPECT_GT(stops, 80);  // most of the fan meets something: the comparison is not of misses
}

TEST_F(PhysicsSweeps, EdgeCasesAgreeWithBulletsCast) {
    const physics_test::CastCase cases[] = {
        {"straight at a face", {0, 0, 0}, {0, 0, 10}, "square"},
        {"short of a face", {0, 0, 0}, {0, 0, 5}, nullptr},
        {"along the top face, just above", {-1.5f, 1.41f, 6}, {2.5f, 1.41f, 6}, nullptr},
        {"a cap onto an edge", {0, 3, 5.3f}, {0, -3, 5.3f}, "square"},
        {"the side across an edge", {-2, 0.2f, 5.2f}, {0.5f, 0.2f, 5.2f}, "square"},
        {"down onto a turned box", {4.2f, 5, 6.1f}, {4.2f, -5, 6.1f}, "turned"},
        {"a corner onto the side", {5.5f, 0, 3.5f}, {3.5f, 0, 5.5f}, "turned"},
        {"across a tumbled box", {-7, 1, 6}, {-1, 1, 6}, "tumbled"},
        {"onto the slanted slab", {2.5f, 3, 4}, {2.5f, -3, 4}, "slab"},
        {"down onto the ramp", {1, 5, 12}, {1, -5, 12}, "ramp"},
        {"into the ball", {2.5f, 0.5f, 7}, {2.5f, 0.5f, 12}, "ball"},
        {"into the post", {-2, 0, 7}, {-2, 0, 12}, "post"},
        {"past the post, just clear", {-2.71f, 0, 7}, {-2.71f, 0, 12}, nullptr},
        {"down onto the post's top", {-2.3f, 3, 9}, {-2.3f, 1, 9}, "post"},
        {"the side across the log", {-5, 0.2f, 9}, {-5, 0.2f, 13}, "log"},
        {"the foot onto the log", {-4, 2, 11}, {-4, 0, 11}, "log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Stop> ours = Ours(c.from, c.to);
        ASSERT_EQ(ours.has_value(), c.meets != nullptr);
        if (ours) {
            EXPECT_EQ(NameOf(*ours), c.meets);
        }
        ExpectSame(c.from, c.to);
    }
}

TEST_F(PhysicsSweeps, ACapsuleTouchingABoxLeavesItAndCannotGoIn) {
    const Vector3 touching{0, 0, 5.5f - kRadius - 1e-5f};  // against the square's near face
    EXPECT_FALSE(Ours(touching, touching + Vector3{0, 0, -2}).has_value());
    EXPECT_FALSE(Ours(touching, touching + Vector3{0, 0.2f, 0}).has_value());  // along it
    const std::optional<Stop> in = Ours(touching, touching + Vector3{0, 0, 1});
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(NameOf(*in), "square");
    EXPECT_NEAR(in->distance, 0, 0.01f);
}

TEST_F(PhysicsSweeps, ThroughACrowdOfPillarsAndSoldiersSweepsStopAsBulletsCastDoes) {
    // Enough of each that the level's tree has levels and the moving capsules several blocks.
    for (int i = 0; i < 24; ++i) {
        const Vector3 at{-6.5f + static_cast<float>(i % 6) * 2.6f, 0, 2.5f + static_cast<float>(i / 6) * 2.7f};
        AddStaticBox("pillar " + std::to_string(i), at, {0.4f, 2, 0.5f}, i % 4 == 0 ? 15.0f : 0.0f);
    }
    for (int i = 0; i < 19; ++i) {
        const Vector3 at{-5.2f + static_cast<float>(i % 5) * 2.6f, 0.1f * static_cast<float>(i % 3), 3.8f + static_cast<float>(i / 5) * 2.6f};
        auto& soldier = Place("soldier " + std::to_string(i), at).AddComponent<platform::CapsuleCollider>();
        soldier.SetRadius(0.3f);
        soldier.SetHeight(1.7f);
    }
    engine.RunFrame(engine_test::kFrame);
    SharpenBoxes();
    int stops = 0;
    physics_test::ForEachLineOfTheFan([&](Vector3 from, Vector3 to) {
        ExpectSame(from, to);
        stops += Ours(from, to).has_value() ? 1 : 0;
    });
    EXPECT_GT(stops, 120);  // nearly every sweep meets the crowd
}

}  // namespace

