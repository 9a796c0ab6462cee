#pragma once
// A perspective camera posed by its object's transform: it looks along the object's forward,
// with the object's up. Points convert between three spaces:
//   world     the scene's coordinates;
//   viewport  x and y from 0 (left, bottom) to 1 (right, top) of the screen, z the distance in
//             front of the camera along its forward (negative behind it);
//   screen    the same in pixels of the screen the device reports, z as in the viewport.
// Scale on the camera's object plays no part. A point on the camera's own plane (z = 0) has no
// place on the screen; it is taken a hair in front of it so the numbers stay finite.
//
// Nothing is drawn. What would be drawn is decided by IsVisible: inside the view, beyond the
// near plane and short of the cull distance of the point's layer (0: the far plane).

#include <array>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace platform {

class Engine;

class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;
    using LayerDistances = std::array<float, kLayerCount>;

    // The main camera: the first enabled camera on an active object tagged "MainCamera".
    static Camera* Main(const Engine& engine);

    // The vertical field of view in degrees, kept within 1 to 179.
    void SetFieldOfView(float degrees);
    float GetFieldOfView() const { return m_fieldOfView; }
    // Planes closer than 0.01 are moved to 0.01, and the far plane stays beyond the near one.
    void SetNearClipPlane(float distance);
    float GetNearClipPlane() const { return m_near; }
    void SetFarClipPlane(float distance);
    float GetFarClipPlane() const { return m_far; }
    // Per layer, 0 (the default) culls at the far plane; a negative distance counts as 0.
    void SetLayerCullDistances(const LayerDistances& distances);
    const LayerDistances& GetLayerCullDistances() const { return m_cullDistances; }
    // Where objects on the layer stop being drawn; the far plane for a layer out of range.
    float CullDistanceOf(int layer) const;

    // Width over height of the device's screen.
    float Aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;

    // Whether a point on that layer would be drawn.
    bool IsVisible(Vector3 world, int layer) const;

private:
    float TanHalfFieldOfView() const;

    float m_fieldOfView = 60;
    float m_near = 0.3f;
    float m_far = 1000;
    LayerDistances m_cullDistances{};
};

}  // namespace platform
