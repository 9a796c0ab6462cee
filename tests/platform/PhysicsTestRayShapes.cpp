// Rays meet boxes by a slab test of our own, spheres and capsules by exact tests of our own,
// and any other shape by Bullet's convex cast. Held to Bullet's own ray test, they must hit the
// same collider, exactly on its surface with the surface's normal there (Bullet's cast stops up
// to a few centimetres short and guesses normals at a box's edges and on round shapes), and the
// nearest of a mix of shapes must win whichever way each was met.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsImpl.h"
#include "tests/platform/PhysicsTestWorld.h"

using physics_test::PhysicsWorld;
using platform::Vector3;

namespace {

struct Hit {
    const platform::Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

std::string NameOf(const Hit& hit) { return hit.collider->GetGameObject().GetName(); }

class PhysicsRayShapes : public PhysicsWorld {
protected:
    // Boxes turned every way, a static tilted slab, and round shapes between and behind them.
    void SetUp() override {
        AddTurnedBox("square", {0, 0, 6}, {0, 0, 0}, {2, 1, 1});
        AddTurnedBox("turned", {4, 0, 6}, {0, 30, 0}, {1, 2, 1});
        AddTurnedBox("tumbled", {-4, 1, 6}, {35, 20, 10}, {1.5f, 0.5f, 2});
        AddTurnedBox("slab", {2, -1, 4}, {0, 0, 45}, {3, 0.2f, 0.4f});
        AddStaticBox("ramp", {0, -1, 12}, {8, 0.3f, 6}, -20);
        AddSphere("ball", {2, 0.5f, 9}, 0.6f);
        platform::GameObject& pill = Place("pill", {-2, 0, 9});
        pill.GetTransform().SetEulerAngles({0, 0, 70});  // lying nearly flat
        auto& capsule = pill.AddComponent<platform::CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(2.0f);
        auto& walker = Place("walker", {5.5f, 0, 9}).AddComponent<platform::CapsuleCollider>();  // standing, as characters do
        walker.SetRadius(0.5f);
        walker.SetHeight(2.0f);
    }

    std::optional<Hit> Ours(Vector3 from, Vector3 to) {
        const auto hit = Physics().Raycast(from, to - from, (to - from).Magnitude());
        if (!hit) return std::nullopt;
        return Hit{hit->collider, hit->point, hit->normal, hit->distance};
    }
    // Bullet's own ray test, every shape by its convex cast.
    std::optional<Hit> Bullets(Vector3 from, Vector3 to) {
        const btVector3 start = platform::ToBullet(from);
        const btVector3 end = platform::ToBullet(to);
        btCollisionWorld::ClosestRayResultCallback result(start, end);
        Physics().GetImpl().World().rayTest(start, end, result);
        if (!result.hasHit()) return std::nullopt;
        const auto* collider = static_cast<const platform::Collider*>(result.m_collisionObject->getUserPointer());
        return Hit{collider, platform::FromBullet(result.m_hitPointWorld),
                   platform::FromBullet(result.m_hitNormalWorld.normalized()), result.m_closestHitFraction * (to - from).Magnitude()};
    }
};

// The hit lies on a face of its box, the normal is that face's, and it faces the ray.
void ExpectOnTheBoxFace(const Hit& hit, const platform::BoxCollider& box, Vector3 ray) {
    const platform::Transform& place = box.GetTransform();
    const platform::Quaternion turn = place.GetRotation();
    const Vector3 local = platform::Quaternion::Inverse(turn) * (hit.point - place.GetPosition());
    const Vector3 half = box.GetSize() * 0.5f;
    const float across[] = {local.x / half.x, local.y / half.y, local.z / half.z};
    int face = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (std::abs(across[axis]) > std::abs(across[face])) face = axis;
    }
    EXPECT_NEAR(std::abs(across[face]), 1, 1e-3f);
    Vector3 outward;
    (face == 0 ? outward.x : face == 1 ? outward.y : outward.z) = across[face] > 0 ? 1.0f : -1.0f;
    EXPECT_NEAR((hit.normal - turn * outward).Magnitude(), 0, 1e-4f);
    EXPECT_LT(Vector3::Dot(hit.normal, ray), 0);
}

// The hit lies on the round shape's surface, the normal points straight out from its core (the
// sphere's centre, the capsule's segment), and it faces the ray.
void ExpectOnTheRoundSurface(const Hit& hit, const platform::Collider& round, Vector3 ray) {
    const platform::Transform& place = round.GetTransform();
    Vector3 core = place.GetPosition();
    float radius = 0;
    if (const auto* capsule = dynamic_cast<const platform::CapsuleShape*>(&round)) {
        radius = capsule->GetRadius();
        const Vector3 axis = place.GetRotation() * Vector3::Up();
        const float half = capsule->GetHeight() / 2 - radius;
        core += axis * std::clamp(Vector3::Dot(hit.point - core, axis), -half, half);
    } else {
        radius = dynamic_cast<const platform::SphereCollider&>(round).GetRadius();
    }
    EXPECT_NEAR((hit.point - core).Magnitude(), radius, 1e-4f);
    EXPECT_NEAR((hit.normal - (hit.point - core).Normalized()).Magnitude(), 0, 1e-4f);
    EXPECT_LT(Vector3::Dot(hit.normal, ray), 0);
}

void ExpectSame(const std::optional<Hit>& ours, const std::optional<Hit>& bullets, Vector3 ray) {
    ASSERT_EQ(ours.has_value(), bullets.has_value()) << NameOf(ours ? *ours : *bullets);
    if (!ours) return;
    EXPECT_EQ(NameOf(*ours), NameOf(*bullets));
    if (const auto* box = dynamic_cast<const platform::BoxCollider*>(ours->collider)) {
        ExpectOnTheBoxFace(*ours, *box, ray);
    } else {
        ExpectOnTheRoundSurface(*ours, *ours->collider, ray);
    }
    EXPECT_GE(ours->distance, bullets->distance - 1e-3f);
    EXPECT_LE(ours->distance, bullets->distance + 0.03f);
}

TEST_F(PhysicsRayShapes, AFanOfRaysMeetsEveryShapeAsBulletsCastDoes) {
    int hits = 0;
    physics_test::ForEachLineOfTheFan([&](Vector3 from, Vector3 to) {
        const std::optional<Hit> ours = Ours(from, to);
        ExpectSame(ours, Bullets(from, to), to - from);
        hits += ours.has_value() ? 1 : 0;
    });
    EXPECT_GT(hits, 60);  // most of the fan meets something: the comparison is not of misses
}

TEST_F(PhysicsRayShapes, EdgeCasesAgreeWithBulletsCast) {
    const physics_test::CastCase cases[] = {
        {"straight at a face", {0, 0, 0}, {0, 0, 10}, "square"},
        {"short of a face", {0, 0, 0}, {0, 0, 5.4f}, nullptr},
        {"from behind", {0, 0, 8}, {0, 0, 0}, "square"},
        {"down onto a turned box", {4.2f, 5, 6.1f}, {4.2f, -5, 6.1f}, "turned"},
        {"along a face, just outside", {-1.5f, 0.51f, 6}, {3, 0.51f, 6}, nullptr},
        {"through a tumbled box", {-4, 5, 6}, {-4, -5, 6}, "tumbled"},
        {"onto the slanted slab's face", {2.5f, 3, 4}, {2.5f, -3, 4}, "slab"},
        {"down onto the ramp", {1, 5, 12}, {1, -5, 12}, "ramp"},
        {"a ball before the ramp", {2, 0.5f, 0}, {2, 0.5f, 20}, "ball"},
        {"the capsule before the ramp", {-2, 0.2f, 0}, {-2, 0.2f, 20}, "pill"},
        {"the ball from behind", {2, 0.5f, 12}, {2, 0.5f, 0}, "ball"},
        {"down onto the walker's head", {5.5f, 5, 9}, {5.5f, -5, 9}, "walker"},
        {"up into the walker's feet", {5.5f, -4, 9.2f}, {5.5f, 4, 9.2f}, "walker"},
        {"the walker's side from the east", {10, 0.3f, 9.1f}, {0, 0.3f, 9.1f}, "walker"},
        {"the walker's shoulder at a slant", {8, 2.5f, 8.8f}, {3, -0.9f, 9.2f}, "walker"},
        {"just past the walker", {6.01f, 5, 9}, {6.01f, -5, 9}, nullptr},
        {"out of the ball from inside it", {2, 0.5f, 9}, {2, 0.5f, 0}, nullptr},
        {"out of the walker from inside it", {5.5f, 0.2f, 9}, {5.5f, 0.2f, 0}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Hit> ours = Ours(c.from, c.to);
        ASSERT_EQ(ours.has_value(), c.meets != nullptr);
        if (ours) {
            EXPECT_EQ(NameOf(*ours), c.meets);
        }
        ExpectSame(ours, Bullets(c.from, c.to), c.to - c.from);
    }
}

TEST_F(PhysicsRayShapes, ARayFromInsideABoxPassesItAsBulletsCastDoes) {
    const Vector3 inside{0, 0, 6};
    const Vector3 beyond{4, 1, 12};  // on through the ball
    const std::optional<Hit> ours = Ours(inside, beyond);
    ExpectSame(ours, Bullets(inside, beyond), beyond - inside);
    ASSERT_TRUE(ours.has_value());
    EXPECT_EQ(NameOf(*ours), "ball");
}

// How near the line from..to comes to the collider, by many points along it: a measure that
// shares nothing with either cast.
float LeastGap(Vector3 from, Vector3 to, const platform::Collider& collider) {
    const platform::Transform& place = collider.GetTransform();
    const platform::Quaternion turn = place.GetRotation();
    float least = 1e9f;
    constexpr int kSteps = 4000;
    for (int i = 0; i <= kSteps; ++i) {
        const Vector3 point = from + (to - from) * (static_cast<float>(i) / kSteps);
        const Vector3 local = platform::Quaternion::Inverse(turn) * (point - place.GetPosition());
        float gap = 0;
        if (const auto* capsule = dynamic_cast<const platform::CapsuleShape*>(&collider)) {
            const float spine = capsule->GetHeight() / 2 - capsule->GetRadius();
            gap = (local - Vector3{0, std::clamp(local.y, -spine, spine), 0}).Magnitude() - capsule->GetRadius();
        } else if (const auto* sphere = dynamic_cast<const platform::SphereCollider*>(&collider)) {
            gap = local.Magnitude() - sphere->GetRadius();
        } else {
            const Vector3 half = dynamic_cast<const platform::BoxCollider&>(collider).GetSize() * 0.5f;
            const Vector3 inside{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y), std::clamp(local.z, -half.z, half.z)};
            gap = (local - inside).Magnitude();
        }
        least = std::min(least, gap);
    }
    return least;
}

// A hall beside the fixture's shapes, crowded enough that the level's tree has many levels and
// the moving colliders fill several blocks: pillars in rows, some of them turned, crates, and
// soldiers and balls between them.
class PhysicsCrowdedHall : public PhysicsRayShapes {
protected:
    static constexpr float kHall = 40;  // its centre's x, clear of the fixture's shapes

    void SetUp() override {
        PhysicsRayShapes::SetUp();
        AddStaticBox("hall floor", {kHall, -0.5f, 0}, {30, 1, 30});
        for (int i = 0; i < 48; ++i) {
            const Vector3 at{kHall - 12 + static_cast<float>(i % 8) * 3.4f, 1, -12 + static_cast<float>(i / 8) * 4.7f};
            AddStaticBox("pillar " + std::to_string(i), at, {0.6f + static_cast<float>(i % 3) * 0.3f, 2, 0.8f}, i % 5 == 0 ? 25.0f : 0.0f);
        }
        for (int i = 0; i < 30; ++i) AddSoldier(i);
        for (int i = 0; i < 7; ++i) AddSphere("ball " + std::to_string(i), {kHall - 10 + static_cast<float>(i) * 3.1f, 0.4f, 3.3f}, 0.4f);
        engine.RunFrame(engine_test::kFrame);
    }
    platform::GameObject& AddSoldier(int i) {
        platform::GameObject& soldier = Place("soldier " + std::to_string(i), SoldierPlace(i, 0));
        auto& capsule = soldier.AddComponent<platform::CapsuleCollider>();
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.8f);
        soldiers.push_back(&soldier);
        return soldier;
    }
    // Between the pillars' rows, shifted along them as the hall's turns go by.
    static Vector3 SoldierPlace(int i, int turn) {
        return {kHall - 13 + static_cast<float>((i * 7 + turn * 5) % 27), 0.9f, -9.6f + static_cast<float>(i % 5) * 4.7f};
    }

    // Rays from four places in the hall out every way, low and high, each meeting what
    // Bullet's cast meets or grazing what only one of them meets.
    int ExpectEveryRayAsBullets() {
        int hits = 0;
        int grazes = 0;
        const Vector3 origins[] = {{kHall - 6, 1.2f, -7}, {kHall + 5, 0.5f, 2}, {kHall, 2.6f, -1}, {kHall - 9, 0.2f, 8}};
        for (const Vector3& from : origins) {
            for (int i = 0; i < 40; ++i) {
                const float angle = static_cast<float>(i) * 0.157f;
                const Vector3 to = from + Vector3{std::cos(angle) * 12, 0.5f - from.y * 0.4f, std::sin(angle) * 12};
                SCOPED_TRACE(testing::Message() << "from " << from.x << " " << from.z << " toward " << to.x << " " << to.z);
                const std::optional<Hit> ours = Ours(from, to);
                const std::optional<Hit> bullets = Bullets(from, to);
                hits += ours.has_value() ? 1 : 0;
                if (ours.has_value() == bullets.has_value() && (!ours || ours->collider == bullets->collider)) {
                    ExpectSame(ours, bullets, to - from);
                    continue;
                }
                // The nearer meeting, which the other cast passed, touches within either's tolerance.
                const Hit& nearer = !bullets || (ours && ours->distance <= bullets->distance) ? *ours : *bullets;
                EXPECT_LT(LeastGap(from, to, *nearer.collider), 0.02f) << "only one cast meets " << NameOf(nearer);
                ++grazes;
            }
        }
        EXPECT_LE(grazes, 4);  // the comparison is of meetings, not of grazes
        return hits;
    }

    std::vector<platform::GameObject*> soldiers;
};

TEST_F(PhysicsCrowdedHall, RaysMeetWhatBulletsCastMeetsAsTheCrowdMovesLeavesAndGrows) {
    EXPECT_GT(ExpectEveryRayAsBullets(), 60);
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        // Every third soldier leaves (the last ones take their places), the rest walk on, and
        // new ones join.
        for (size_t i = 0; i < soldiers.size(); i += 3) engine.Destroy(*soldiers[i]);
        std::erase_if(soldiers, [this](platform::GameObject* soldier) { return soldier->IsDestroyed(); });
        for (size_t i = 0; i < soldiers.size(); ++i) soldiers[i]->GetTransform().SetPosition(SoldierPlace(static_cast<int>(i), turn));
        for (int i = 0; i < 4; ++i) AddSoldier(100 * turn + i);
        engine.RunFrame(platform::Physics::kFixedDeltaTime);  // a step: the bodies follow their objects
        EXPECT_GT(ExpectEveryRayAsBullets(), 60);
    }
}

}  // namespace

