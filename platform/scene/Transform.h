#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World values are computed from the parent chain on demand, so they are never stale.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace platform {

class GameObject;

enum class Space {
    Self,   // relative to the object's own axes
    World,  // relative to the world's axes
};

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return m_owner; }

    // Hierarchy.
    Transform* GetParent() const { return m_parent; }
    // Moves this object under parent (nullptr: to the top). With worldPositionStays the object
    // keeps its place in the world; otherwise its local values stay. Refused (false) when
    // parent is this object or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_children.size(); }
    Transform* GetChild(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return m_children; }
    // A descendant by name, or by a path of names such as "playerController/GunFire";
    // inactive children are found too. nullptr when there is none.
    Transform* Find(std::string_view path) const;
    // Moves every child to the top of the hierarchy, keeping its place in the world.
    void DetachChildren();
    bool IsChildOf(const Transform& ancestor) const;

    // Local space.
    Vector3 GetLocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position) { m_localPosition = position; }
    Quaternion GetLocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation) { m_localRotation = rotation.Normalized(); }
    Vector3 GetLocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { m_localRotation = Quaternion::Euler(degrees); }
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale) { m_localScale = scale; }

    // World space.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale, as far as a scale can be one vector under rotated, scaled parents.
    Vector3 GetLossyScale() const;

    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Directions are rotated only, never scaled or moved.
    Vector3 TransformDirection(Vector3 local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(GetRotation()) * world; }

    void Translate(Vector3 offset, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    // Turns the object so that its forward points at target.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());

private:
    friend class World;
    void RemoveChild(const Transform& child);

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;  // in sibling order
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
};

}  // namespace platform
