/*
 * Stores local values and derives world values by walking up the parent chain; world setters
 * convert back through the parent before storing. Parent and child links are changed together in
 * SetParent, which also refuses cycles, because the recursive walks end only at a null parent. No
 * world value is cached, so moving a parent moves its descendants without further work.
 */
#include "platform/scene/Transform.h"

#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Component-wise division that leaves an axis alone where the divisor is zero.
Vector3 DivideScale(Vector3 value, Vector3 by) {
    // Per axis, 6 by 2 gives 3, while 6 by 0 stays 6 instead of becoming infinite.
    return {by.x != 0 ? value.x / by.x : value.x, by.y != 0 ? value.y / by.y : value.y,
            by.z != 0 ? value.z / by.z : value.z};
}

}  // namespace

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return true;
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) return false;
    // World values are read before the links change, since afterwards they would be computed
    // through the new parent.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();
    if (m_parent != nullptr) m_parent->RemoveChild(*this);
    m_parent = parent;
    if (m_parent != nullptr) m_parent->m_children.push_back(this);
    if (worldPositionStays) {
        SetPositionAndRotation(position, rotation);
        // A world scale of 6 under a parent of world scale 2 becomes a local scale of 3.
        m_localScale = m_parent != nullptr ? DivideScale(scale, m_parent->GetLossyScale()) : scale;
    }
    m_owner.RefreshActivity();  // under an inactive parent it stops running, back under an active one it runs again
    return true;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "a/b" this is "a", matched against direct children only. If a child named "a" has no "b"
    // below it, the search goes on with the next sibling of the same name. Without a slash, substr
    // takes the whole path.
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->m_owner.GetName() != first) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Transform::DetachChildren() {
    while (!m_children.empty()) m_children.back()->SetParent(nullptr);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = m_parent; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::RemoveChild(const Transform& child) {
    std::erase(m_children, &child);
}

Vector3 Transform::GetPosition() const {
    return m_parent != nullptr ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vector3 position) {
    m_localPosition = m_parent != nullptr ? m_parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::GetRotation() const {
    return m_parent != nullptr ? m_parent->GetRotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    // Solves parent * local = world for local, so the parent's inverse goes on the left.
    // Normalizing keeps rounding errors from building up over repeated turns.
    const Quaternion local =
        m_parent != nullptr ? Quaternion::Inverse(m_parent->GetRotation()) * rotation : rotation;
    m_localRotation = local.Normalized();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::GetLossyScale() const {
    return m_parent != nullptr ? Vector3::Scale(m_parent->GetLossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then position: without rotation, a point at 1 with scale 2 and
    // position 5 lands at 7 in the parent's space.
    const Vector3 inParent = m_localRotation * Vector3::Scale(m_localScale, local) + m_localPosition;
    return m_parent != nullptr ? m_parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = m_parent != nullptr ? m_parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order: 7 minus 5 is 2, divided by scale 2 is 1. On an axis
    // of zero scale the division is skipped, so the original point cannot be recovered there.
    return DivideScale(Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition), m_localScale);
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A turn multiplied on the right acts about the object's own axes, one on the left about
        // the world's.
        SetLocalRotation(m_localRotation * turn);
    } else {
        SetRotation(turn * GetRotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    const Vector3 direction = target - GetPosition();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (direction.Normalized() == Vector3::Zero()) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace platform
