#pragma once
// A small world of colliders for the physics tests: an engine and helpers that place shapes.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "tests/platform/EngineProbe.h"

namespace physics_test {

using platform::Vector3;

// A ray or a sweep from..to, and the object it should meet first (none: nullptr).
struct CastCase {
    const char* what;
    Vector3 from;
    Vector3 to;
    const char* meets;
};

// A fan of lines from just before the origin out across z = 13, left to right and low to high,
// each traced by where it goes.
template <typename Each>
void ForEachLineOfTheFan(Each each) {
    for (int across = -12; across <= 12; ++across) {
        for (int up = -4; up <= 2; ++up) {
            const Vector3 from{0.1f, 0.3f, -1};
            const Vector3 to = from + Vector3{static_cast<float>(across) * 0.65f, static_cast<float>(up) * 0.7f, 14};
            SCOPED_TRACE(testing::Message() << "toward " << to.x << " " << to.y << " " << to.z);
            each(from, to);
        }
    }
}

class PhysicsWorld : public ::testing::Test {
protected:
    platform::GameObject& Place(const std::string& name, Vector3 position, int layer = 0) {
        platform::GameObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    // Level geometry: a static box of size, turned by degrees about x.
    platform::StaticBox& AddStaticBox(const std::string& name, Vector3 position, Vector3 size, float tiltDegrees = 0.0f) {
        platform::GameObject& object = Place(name, position);
        object.GetTransform().SetEulerAngles({tiltDegrees, 0, 0});
        auto& box = object.AddComponent<platform::StaticBox>();
        box.SetSize(size);
        return box;
    }
    // A box collider turned by degrees (euler angles).
    void AddTurnedBox(const std::string& name, Vector3 at, Vector3 degrees, Vector3 size) {
        platform::GameObject& object = Place(name, at);
        object.GetTransform().SetEulerAngles(degrees);
        object.AddComponent<platform::BoxCollider>().SetSize(size);
    }
    platform::SphereCollider& AddSphere(const std::string& name, Vector3 position, float radius, int layer = 0) {
        auto& sphere = Place(name, position, layer).AddComponent<platform::SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }
    platform::Rigidbody& AddBall(const std::string& name, Vector3 position, float radius = 0.25f) {
        platform::GameObject& object = AddSphere(name, position, radius).GetGameObject();
        return object.AddComponent<platform::Rigidbody>();
    }
    platform::Physics& Physics() { return engine.GetPhysics(); }

    platform::Engine engine{engine_test::TestSetup()};
};

}  // namespace physics_test
