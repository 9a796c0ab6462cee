#pragma once
// Internal to platform/physics: the Bullet world behind Physics.

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/BroadphaseWalk.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerContacts.h"

namespace platform {

// One scene's Bullet objects, made together and dropped together, so that nothing (the
// solver's seed, the broadphase's pair cache) carries over from one scene to the next.
struct BulletWorld {
    BulletWorld();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // The queries' own boxes of the same objects (BroadphaseWalk.h).
    StaticTree level;
    MovingBoxes moving;
};

inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// How a collider is built: its shape at its object's scale, its body, its place.
std::unique_ptr<ColliderBody> MakeBody(const Collider& collider);
// Where the collider's body stands for its object's transform, and the object's place for a body.
btTransform BodyPlace(const Collider& collider);
void PlaceObject(Collider& collider, const btTransform& bodyPlace);

// Where a swept shape first touches something solid, as a fraction of the sweep.
struct SweepHit {
    float fraction = 1.0f;
    Vector3 normal;
    Vector3 point;                       // where it touched
    const Collider* collider = nullptr;  // what it touched
};

struct Physics::Impl {
    std::unique_ptr<BulletWorld> bullet = std::make_unique<BulletWorld>();
    std::vector<Collider*> colliders;  // in the order they joined
    uint64_t nextSerial = 1;
    double owed = 0.0;  // game time not yet stepped
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    TriggerContacts triggers;

    btDiscreteDynamicsWorld& World() const { return bullet->world; }
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void FollowObjects();  // kinematic bodies to where their objects stand
    void MoveObjects();    // objects to where their dynamic bodies went
    // Puts a body that the game moves itself (a character) somewhere new.
    void Place(Collider& collider, const btTransform& place);
    QueryBoxes Boxes() const { return {bullet->level, bullet->moving}; }

    // Sweeps self's shape from one place to another through the solid colliders but self; hits on
    // surfaces the sweep moves away from are passed through, so a shape resting on the floor lifts off.
    std::optional<SweepHit> Sweep(const Collider& self, Vector3 from, Vector3 to) const;
};

}  // namespace platform
