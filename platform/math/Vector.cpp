/*
 * Vector operations that must cope with degenerate lengths, plus an interpolation with a clamped
 * parameter.
 */
#include "platform/math/Vector.h"

#include <algorithm>

#include "platform/math/Scalar.h"

namespace platform {

namespace {
constexpr float kShortest = 1e-5f;  // below this length a vector has no usable direction
}

Vector3 Vector3::Normalized() const {
    const float length = Magnitude();
    return length > kShortest ? *this / length : Zero();
}

Vector3 Vector3::Lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * Clamp01(t); }

Vector3 Vector3::MoveTowards(Vector3 from, Vector3 to, float maxDistance) {
    const Vector3 delta = to - from;
    const float distance = delta.Magnitude();
    // The zero test counts when maxDistance is negative and the points coincide: dividing by
    // distance would give NaN.
    if (distance <= maxDistance || distance == 0.0f) return to;
    return from + delta / distance * maxDistance;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // lengths is a product of two lengths, so its limit is the square, 1e-10.
    if (lengths < kShortest * kShortest) return 0.0f;
    // Rounding can push the cosine of parallel vectors past 1, where acos gives NaN.
    return std::acos(std::clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

}  // namespace platform
