#pragma once
// The scene's collision world: every collider, rigid body and character controller of the
// running scene, the queries the game makes of them, and the fixed-rate step that moves the
// bodies and finds trigger contacts. The engine keeps one (Engine::GetPhysics()), makes it
// afresh when a scene is built, steps it after the frame's updates and then delivers the
// trigger contacts the step found. The same inputs give the same results, step for step.
//
// No query allocates: a ray cast fills a hit, an overlap fills a list the caller keeps.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/TriangleSoup.h"
#include "platform/math/Vector.h"
#include "platform/physics/LayerMask.h"

namespace platform {

class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Vector3 point;
    Vector3 normal;  // of the surface hit, facing the ray's origin
    float distance = 0.0f;
};

// Whether a query sees trigger colliders. Shots and sight lines pass through them by default.
enum class TriggerQuery { Ignore, Include };

class Physics {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxStepsPerFrame = 8;  // a long frame catches up this far and no further

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // A fresh, empty world for a new scene. Call it once the old scene's colliders have left.
    void Reset();

    Vector3 GetGravity() const;
    void SetGravity(Vector3 gravity);

    // Adds deltaTime (scaled game time) to the time owed and runs the fixed steps it pays for;
    // trigger contacts found are queued. Returns the number of steps run.
    int Step(float deltaTime);
    // Delivers the queued trigger contacts to the listeners of both colliders, oldest first.
    void DeliverContacts();

    // The nearest collider on the ray within length, or none. The direction need not be unit.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float length, LayerMask mask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::Ignore) const;
    // The colliders touching the sphere, each once, in the order they joined; found is cleared first.
    void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& found, LayerMask mask = kAllLayers,
                       TriggerQuery triggers = TriggerQuery::Ignore) const;

    // The static boxes of the running scene as world-space triangles (for the navigation mesh).
    TriangleSoup StaticGeometry() const;

    // Called by colliders as they join and leave, and when their shape or body changes.
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Rebuild(Collider& collider);

    struct Impl;
    // For the character controller's sweeps; internal to platform/physics.
    Impl& GetImpl() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
