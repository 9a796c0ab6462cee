#include "platform/physics/RayShapes.h"

#include <cmath>

namespace platform {

namespace {

// A quadratic's smaller root in [0, 1] for |m + s d|^2 = r^2, m outside: a s^2 + 2 b s + c = 0.
std::optional<btScalar> Entry(btScalar a, btScalar b, btScalar c) {
    if (b >= 0 || a <= 0) return std::nullopt;  // moving away, or not moving across
    const btScalar discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;
    // (-b - sqrt) / a loses its digits when the two are close; c / (-b + sqrt) keeps them.
    const btScalar s = c / (-b + std::sqrt(discriminant));
    if (s < 0 || s > 1) return std::nullopt;
    return s;
}

}  // namespace

std::optional<RayMeet> RayMeetsSphere(const btVector3& from, const btVector3& delta, const btVector3& center, btScalar radius) {
    const btVector3 m = from - center;
    const btScalar c = m.length2() - radius * radius;
    if (c < 0) return std::nullopt;
    const std::optional<btScalar> s = Entry(delta.length2(), m.dot(delta), c);
    if (!s) return std::nullopt;
    return RayMeet{*s, (m + delta * *s) / radius};
}

std::optional<RayMeet> RayMeetsCapsule(const btVector3& from, const btVector3& delta, const btVector3& a, const btVector3& b,
                                       btScalar radius) {
    const btVector3 axis = b - a;
    const btScalar length2 = axis.length2();
    const btVector3 m = from - a;
    const btScalar along = length2 > 0 ? btClamped(m.dot(axis) / length2, btScalar(0), btScalar(1)) : btScalar(0);
    if ((m - axis * along).length2() < radius * radius) return std::nullopt;  // starts inside
    // The side: the ray and its place measured across the axis meet the infinite cylinder; the
    // meeting counts where it lies between the ends. The capsule is convex, so a meeting on its
    // side is its first.
    if (length2 > 0) {
        const btVector3 acrossDelta = delta - axis * (delta.dot(axis) / length2);
        const btVector3 acrossFrom = m - axis * (m.dot(axis) / length2);
        const std::optional<btScalar> s =
            Entry(acrossDelta.length2(), acrossFrom.dot(acrossDelta), acrossFrom.length2() - radius * radius);
        if (s) {
            const btScalar at = (m + delta * *s).dot(axis);
            if (at >= 0 && at <= length2) return RayMeet{*s, (acrossFrom + acrossDelta * *s) / radius};
        }
    }
    // Otherwise an end's round cap, whichever is met first.
    std::optional<RayMeet> best;
    for (const btVector3* end : {&a, &b}) {
        const std::optional<RayMeet> cap = RayMeetsSphere(from, delta, *end, radius);
        if (cap && (!best || cap->fraction < best->fraction)) best = cap;
    }
    return best;
}

}  // namespace platform
