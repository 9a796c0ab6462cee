#pragma once
// The collider shapes scene objects carry, and the level's static boxes (floors, walls, cover;
// a rotated box is a ramp, a few boxes make stairs).

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vector3 GetSize() const { return m_size; }
    void SetSize(Vector3 size) {
        m_size = size;
        Reshape();
    }
    ColliderShape GetShape() const override { return {.kind = ColliderShape::Kind::Box, .size = m_size}; }

private:
    Vector3 m_size = Vector3::One();
};

class SphereCollider : public Collider {
public:
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        Reshape();
    }
    ColliderShape GetShape() const override { return {.kind = ColliderShape::Kind::Sphere, .radius = m_radius}; }

private:
    float m_radius = 0.5f;
};

// A capsule standing on its object's y axis: the capsule collider and the character controller.
class CapsuleShape : public Collider {
public:
    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) {
        m_radius = radius;
        Reshape();
    }
    float GetHeight() const { return m_height; }
    void SetHeight(float height) {
        m_height = height;
        Reshape();
    }
    ColliderShape GetShape() const override {
        return {.kind = ColliderShape::Kind::Capsule, .radius = m_radius, .height = m_height};
    }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
};

class CapsuleCollider : public CapsuleShape {};

// A box of the level: its object's transform places and turns it once, when it awakes.
class StaticBox : public BoxCollider {
public:
    bool IsStaticGeometry() const override { return true; }
};

}  // namespace platform
