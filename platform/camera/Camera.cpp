/*
 * Converts points between world, viewport and screen space and decides whether a point would be
 * drawn. Both world conversions rest on the view's half-height at a depth, which is the depth
 * times the tangent of half the field of view; the half-width follows from the screen's aspect.
 * The screen size is asked of the device on each call, so a resize needs no update here. The
 * single-value setters ignore numbers that are not finite and clamp the rest.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/math/Scalar.h"

namespace platform {

namespace {

constexpr float kClosestPlane = 0.01f;
constexpr float kOnCameraPlane = 1e-6f;  // the depth a point on the camera's own plane is given

// WorldToViewportPoint divides by this depth, so a value nearer zero than 1e-6 is pushed out to
// that distance on its own side.
float AwayFromZero(float depth) {
    if (std::fabs(depth) >= kOnCameraPlane) return depth;
    return depth < 0 ? -kOnCameraPlane : kOnCameraPlane;
}

}  // namespace

Camera* Camera::Main(const Engine& engine) {
    for (GameObject* object : engine.FindAllWithTag("MainCamera")) {
        for (Camera* camera : object->GetComponents<Camera>()) {
            if (camera->IsActiveAndEnabled()) return camera;
        }
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    if (std::isfinite(degrees)) m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    if (!std::isfinite(distance)) return;
    m_near = std::max(distance, kClosestPlane);
    // A near plane moved past the far one pushes it along: near 2000 with far 1000 puts far at
    // about 2000.01. Lowering the near plane again does not bring the far plane back.
    m_far = std::max(m_far, m_near + kClosestPlane);
}

void Camera::SetFarClipPlane(float distance) {
    if (std::isfinite(distance)) m_far = std::max(distance, m_near + kClosestPlane);
}

void Camera::SetLayerCullDistances(const LayerDistances& distances) {
    // A distance that is not finite becomes 0 here, whereas the other setters keep their old
    // value.
    for (size_t i = 0; i < distances.size(); ++i) m_cullDistances[i] = std::isfinite(distances[i]) ? std::max(distances[i], 0.0f) : 0.0f;
}

float Camera::CullDistanceOf(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return m_far;
    const float distance = m_cullDistances[static_cast<size_t>(layer)];
    // The far plane limits the distance when it is read, not when it is set, so a later change of
    // the far plane still counts. A layer distance of 1500 with far at 1000 gives 1000.
    return distance > 0 ? std::min(distance, m_far) : m_far;
}

float Camera::Aspect() const {
    const ScreenSize screen = GetEngine().GetDevice().Screen();
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

float Camera::TanHalfFieldOfView() const { return std::tan(m_fieldOfView * 0.5f * kDegToRad); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& pose = GetTransform();
    // The position must come off before the rotation is undone, since the camera turns about its
    // own position.
    const Vector3 local = Quaternion::Inverse(pose.GetRotation()) * (world - pose.GetPosition());
    const float depth = AwayFromZero(local.z);
    const float halfHeight = depth * TanHalfFieldOfView();
    const float halfWidth = halfHeight * Aspect();
    // With a field of view of 60 degrees and a depth of 10, the half-height is about 5.77, so a
    // local y of 5.77 gives 1, the top edge. The z returned is the true depth, not the adjusted
    // one.
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float halfHeight = viewport.z * TanHalfFieldOfView();
    const float halfWidth = halfHeight * Aspect();
    // Maps 0..1 back to -1..1 of the half extents: an x of 0.75 lies half the half-width to the
    // right. At z = 0 each point falls on the camera's position.
    const Vector3 local{(2 * viewport.x - 1) * halfWidth, (2 * viewport.y - 1) * halfHeight, viewport.z};
    const Transform& pose = GetTransform();
    return pose.GetPosition() + pose.GetRotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const ScreenSize screen = GetEngine().GetDevice().Screen();
    return {viewport.x * static_cast<float>(screen.width), viewport.y * static_cast<float>(screen.height), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const ScreenSize size = GetEngine().GetDevice().Screen();
    const auto fraction = [](float pixels, int extent) { return extent > 0 ? pixels / static_cast<float>(extent) : 0.0f; };
    return {fraction(screen.x, size.width), fraction(screen.y, size.height), screen.z};
}

bool Camera::IsVisible(Vector3 world, int layer) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    const bool inView = viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
    // A point behind the camera can still get x and y within 0 to 1, because the two negative
    // signs cancel. The near plane test is what rejects it.
    return inView && viewport.z >= m_near && viewport.z <= CullDistanceOf(layer);
}

}  // namespace platform
