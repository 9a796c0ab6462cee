#pragma once
// Scalar helpers the game's per-frame code uses for easing and clamping.

#include <algorithm>
#include <cmath>

namespace platform {

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

inline float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Interpolation with t clamped to 0..1.
inline float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

// Moves from toward to by at most maxDelta, never past it.
inline float MoveTowards(float from, float to, float maxDelta) {
    if (std::fabs(to - from) <= maxDelta) return to;
    return from + std::copysign(maxDelta, to - from);
}

// value wrapped into 0..length (length > 0).
inline float Repeat(float value, float length) {
    return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

// The shortest signed difference between two angles in degrees, -180..180.
inline float DeltaAngle(float from, float to) {
    float delta = Repeat(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

}  // namespace platform
