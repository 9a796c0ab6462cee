/*
 * Builds, combines and blends rotations held as quaternions, taking and giving angles in degrees
 * and working in radians. The builders end in AngleAxis, FromBasis or a normalized sum, and
 * RotateTowards relies on Slerp, which leaves close rotations to Lerp. Input without a direction,
 * such as a zero axis or zero quaternion, gives the identity where a division by zero would loom.
 * In a product the right factor turns first.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Scalar.h"

namespace platform {

namespace {

constexpr float kNearlyParallel = 0.9995f;  // cosine above which slerp falls back to lerp

// Degrees wrapped into 0..360, with a value that rounds to 360 shown as 0.
float WrapDegrees(float degrees) {
    // A tiny negative angle left by rounding would wrap to just under 360, so anything from about
    // 359.9999 up becomes 0.
    const float wrapped = Repeat(degrees, 360.0f);
    return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}

// The rotation whose matrix has the columns right, up and forward (an orthonormal basis).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Each branch divides by four times one component, chosen so that it is not near zero. The
    // identity basis has trace 3, so s is 4 and w is 1; a half turn about y has trace -1 and takes
    // the third branch, with s 4 and y 1.
    const float trace = r.x + u.y + f.z;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

// Any unit vector perpendicular to v (v a unit vector).
Vector3 Perpendicular(Vector3 v) {
    // Crossing v with an axis it almost follows would give nearly zero, so a v close to x is
    // crossed with up instead.
    const Vector3 axis = std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, axis).Normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) return Identity();
    // A quaternion holds half the angle: 90 degrees about up gives y and w both about 0.707.
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Turns about z first, then x, then y; EulerAngles takes the rotation apart in the same order,
    // so the two must change together.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3::Zero()) r = Perpendicular(f);  // forward along up: any right will do
    // Up is computed anew from f and r, so the basis is orthonormal even when the given up is not
    // perpendicular to forward.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    const float d = Vector3::Dot(a, b);
    // For opposite directions the cross product vanishes and names no axis, so any perpendicular
    // one serves for the half turn.
    if (d < -0.999999f) return AngleAxis(180.0f, Perpendicular(a));
    const Vector3 c = Vector3::Cross(a, b);
    // This is the half-angle quaternion before scaling: for directions at right angles the cross
    // product has length 1 and w is 1, which normalizes to 90 degrees.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    float d = Dot(from, to);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (d < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
        d = -d;
    }
    // Near-equal rotations would divide by a sine close to zero, and a dot product rounded above 1
    // would make acos return NaN.
    if (d > kNearlyParallel) return Lerp(from, to, t);
    const float theta = std::acos(d);
    const float a = std::sin((1.0f - t) * theta) / std::sin(theta);
    const float b = std::sin(t * theta) / std::sin(theta);
    return Quaternion{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    const float sign = Dot(from, to) < 0.0f ? -1.0f : 1.0f;
    const float a = 1.0f - t;
    const float b = t * sign;
    return Quaternion{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // With 90 degrees to go and a limit of 30, t is 1/3. The zero test matters for a negative
    // limit, which would otherwise divide by zero; at other angles such a limit clamps to t = 0
    // and stays at from.
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return Slerp(from, to, maxDegrees / angle);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n == 0.0f) return Identity();
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as one rotation, so the result stays within 0 to 180; the
    // cap keeps rounding from pushing acos out of its range.
    const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-12f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // Rotation matrix entries the z-x-y order needs.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    const float xAngle = std::asin(sinX);
    float yAngle = 0.0f;
    float zAngle = 0.0f;
    // Beyond about 89.7 degrees of x, both arguments of each atan2 below shrink towards zero and
    // the angles turn to noise.
    if (std::fabs(sinX) < 0.99999f) {
        yAngle = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        zAngle = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {  // looking straight up or down: the turn about z folds into the turn about y
        // z stays 0 and y takes up both turns: Euler(90, 30, 10) reads back as about (90, 20, 0).
        yAngle = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    return {WrapDegrees(xAngle * kRadToDeg), WrapDegrees(yAngle * kRadToDeg), WrapDegrees(zAngle * kRadToDeg)};
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    // Holds for a unit q only: the formula leaves out the division by the squared length, so any
    // other q would also distort v.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace platform
