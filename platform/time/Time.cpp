/*
 * Advances the clock by one frame per BeginFrame call, keeping scaled and unscaled time side by
 * side.
 */
#include "platform/time/Time.h"

#include <cmath>

namespace platform {

void Time::SetTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0.0f) m_scale = scale;
}

void Time::BeginFrame(double unscaledDelta) {
    m_unscaledDelta = std::isfinite(unscaledDelta) && unscaledDelta > 0 ? unscaledDelta : 0.0;
    // A 0.02 second frame at scale 0.5 adds 0.01 to game time and 0.02 to unscaled time.
    m_delta = m_unscaledDelta * m_scale;
    m_unscaledTime += m_unscaledDelta;
    m_time += m_delta;
    ++m_frame;
}

}  // namespace platform
