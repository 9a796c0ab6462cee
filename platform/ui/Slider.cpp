/*
 * Stores a clamped value and reports only real changes: setting 1.5 on a slider at 1 calls
 * nothing.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/math/Scalar.h"

namespace platform {

void Slider::SetValue(float value, bool notify) {
    if (std::isnan(value)) return;
    const float clamped = Clamp01(value);
    if (clamped == m_value) return;
    m_value = clamped;
    if (notify && m_onChange) m_onChange(GetGameObject());
}

}  // namespace platform
