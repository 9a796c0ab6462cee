/*
 * Converts a centred, y-up position to a top-left, y-down rectangle: an unscaled 100 by 30 widget
 * at the origin gets x 590, y 345.
 */
#include "platform/ui/Widget.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

CanvasRect Widget::GetCanvasRect() const {
    const Transform& transform = GetTransform();
    const Vector3 centre = transform.GetPosition();
    const Vector3 scale = transform.GetLossyScale();
    const float width = m_size.x * std::fabs(scale.x);
    const float height = m_size.y * std::fabs(scale.y);
    return {kCanvasWidth / 2 + centre.x - width / 2, kCanvasHeight / 2 - centre.y - height / 2, width, height};
}

}  // namespace platform
