#include "platform/render/ViewProjection.h"

#include <cmath>
#include <numbers>

#include "platform/camera/Camera.h"
#include "platform/scene/Transform.h"

namespace platform {

ViewProjection::ViewProjection(const Camera& camera)
    : m_eye(camera.GetTransform().GetPosition()),
      m_right(camera.GetTransform().Right()),
      m_up(camera.GetTransform().Up()),
      m_forward(camera.GetTransform().Forward()),
      m_near(camera.GetNearClipPlane()),
      m_far(camera.GetFarClipPlane()) {
    const float halfView = camera.GetFieldOfView() * std::numbers::pi_v<float> / 360;
    m_yScale = 1 / std::tan(halfView);
    m_xScale = m_yScale / camera.Aspect();
}

ClipPoint ViewProjection::Project(Vector3 world) const {
    // The camera looks along its forward (+z of its own space); depth runs from -1 at the near
    // plane to 1 at the far one, and w is the distance ahead, as a perspective divide wants it.
    const Vector3 offset = world - m_eye;
    const float ahead = Vector3::Dot(offset, m_forward);
    return {Vector3::Dot(offset, m_right) * m_xScale, Vector3::Dot(offset, m_up) * m_yScale,
            ((m_far + m_near) * ahead - 2 * m_far * m_near) / (m_far - m_near), ahead};
}

}  // namespace platform
