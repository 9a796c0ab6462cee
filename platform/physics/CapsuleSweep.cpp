#include "platform/physics/CapsuleSweep.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/RayShapes.h"

namespace platform {

namespace {

constexpr btScalar kParallel = 1e-8f;  // lines this near parallel have no single nearest pair
// A segment this near a box axis (the square of its sine) runs along it: off by at most a
// thousandth of its length across.
constexpr btScalar kAligned = 1e-6f;

// The box's corner on the sides named by the low three bits of signs (a bit set is the + side).
btVector3 Corner(const btVector3& half, int signs) {
    return {signs & 1 ? half.x() : -half.x(), signs & 2 ? half.y() : -half.y(), signs & 4 ? half.z() : -half.z()};
}

struct Edge {
    btVector3 start;
    int axis;  // it runs from start along +axis over the box's whole extent
};

// The twelve edges: four along each axis, from the corners on that axis' low side.
std::array<Edge, 12> Edges(const btVector3& half) {
    std::array<Edge, 12> edges{};
    int n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int signs = 0; signs < 8; ++signs) {
            if ((signs & (1 << axis)) == 0) edges[static_cast<size_t>(n++)] = {Corner(half, signs), axis};
        }
    }
    return edges;
}

btVector3 Unit(int axis) {
    btVector3 unit(0, 0, 0);
    unit[axis] = 1;
    return unit;
}

// The earliest touch offered.
struct Earliest {
    std::optional<SweepContact> contact;
    void Offer(btScalar fraction, const btVector3& normal, const btVector3& point) {
        if (!contact || fraction < contact->fraction) contact = SweepContact{fraction, normal, point};
    }
};

// An end cap's centre p reaching a face: p crosses the face's plane pushed out by the radius
// inside the face's outline.
void CapOnFaces(const btVector3& p, const btVector3& motion, btScalar radius, const btVector3& half, Earliest& earliest) {
    for (int k = 0; k < 3; ++k) {
        const btScalar side = p[k] > 0 ? 1 : -1;
        const btScalar gap = std::fabs(p[k]) - half[k] - radius;
        const btScalar closing = -side * motion[k];
        if (gap < 0 || closing <= 0 || gap > closing) continue;
        const btScalar t = gap / closing;
        const btVector3 at = p + motion * t;
        const int i = (k + 1) % 3;
        const int j = (k + 2) % 3;
        if (std::fabs(at[i]) > half[i] || std::fabs(at[j]) > half[j]) continue;
        const btVector3 normal = Unit(k) * side;
        earliest.Offer(t, normal, at - normal * radius);
    }
}

// An end cap reaching an edge: its centre's ray meets the edge's own capsule of the radius.
void CapOnEdges(const btVector3& p, const btVector3& motion, btScalar radius, const btVector3& half,
                const std::array<Edge, 12>& edges, Earliest& earliest) {
    for (const Edge& edge : edges) {
        const btVector3 end = edge.start + Unit(edge.axis) * (2 * half[edge.axis]);
        if (const std::optional<RayMeet> meet = RayMeetsCapsule(p, motion, edge.start, end, radius)) {
            earliest.Offer(meet->fraction, meet->normal, p + motion * meet->fraction - meet->normal * radius);
        }
    }
}

// A corner reaching the capsule: seen from the capsule, the corner comes the other way.
void CornersOnCapsule(const Capsule& capsule, const btVector3& motion, const btVector3& half, Earliest& earliest) {
    for (int signs = 0; signs < 8; ++signs) {
        const btVector3 corner = Corner(half, signs);
        if (const std::optional<RayMeet> meet = RayMeetsCapsule(corner, -motion, capsule.a, capsule.b, capsule.radius)) {
            earliest.Offer(meet->fraction, -meet->normal, corner);
        }
    }
}

// The capsule's side across a still segment (from start along the unit direction): the two
// lines come within reach along their common normal, at points inside both segments. The touch
// is reported on the still segment.
void SideAcross(const Capsule& capsule, const btVector3& motion, const btVector3& start, const btVector3& direction,
                btScalar length, btScalar reach, Earliest& earliest) {
    const btVector3 spine = capsule.b - capsule.a;
    const btScalar spineLength = spine.length();
    if (spineLength <= 0) return;
    const btVector3 along = spine / spineLength;
    btVector3 normal = along.cross(direction);
    if (normal.length2() < kParallel) return;  // parallel: an end touches as soon
    normal.normalize();
    btScalar apart = (capsule.a - start).dot(normal);
    btScalar closing = -motion.dot(normal);
    if (apart < 0) {
        normal = -normal;
        apart = -apart;
        closing = -closing;
    }
    if (apart < reach || closing <= 0 || apart - reach > closing) return;
    const btScalar t = (apart - reach) / closing;
    const btVector3 between = capsule.a + motion * t - start;
    const btScalar cosine = along.dot(direction);
    const btScalar onSpine = along.dot(between);
    const btScalar onSegment = direction.dot(between);
    const btScalar denominator = 1 - cosine * cosine;
    const btScalar s = (cosine * onSegment - onSpine) / denominator;
    const btScalar q = (onSegment - cosine * onSpine) / denominator;
    if (s < 0 || s > spineLength || q < 0 || q > length) return;
    earliest.Offer(t, normal, start + direction * q);
}

void SideOnEdges(const Capsule& capsule, const btVector3& motion, const btVector3& half, const std::array<Edge, 12>& edges,
                 Earliest& earliest) {
    for (const Edge& edge : edges) {
        SideAcross(capsule, motion, edge.start, Unit(edge.axis), 2 * half[edge.axis], capsule.radius, earliest);
    }
}

// The least squared distance between the segments p0..p1 and q0..q1.
btScalar SegmentsSquaredDistance(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
    const btVector3 d1 = p1 - p0;
    const btVector3 d2 = q1 - q0;
    const btVector3 r = p0 - q0;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= 0 && e <= 0) return r.length2();
    if (a <= 0) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= 0) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;
            s = denominator > 0 ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p0 + d1 * s - (q0 + d2 * t)).length2();
}

// The squared distance from x(s) = from + s * delta to the box is a sum of quadratics that
// change where x crosses a face's plane; between those points it is one quadratic, and its
// least value there is at its vertex or an end.
btScalar LeastSquaredDistance(const btVector3& from, const btVector3& delta, const btVector3& half) {
    // The ends and up to six crossings; an unused place is an end again, a piece of no length.
    std::array<btScalar, 8> cuts{0, 1, 1, 1, 1, 1, 1, 1};
    size_t count = 2;
    for (int k = 0; k < 3; ++k) {
        if (delta[k] == 0) continue;
        for (const btScalar plane : {-half[k], half[k]}) {
            const btScalar s = (plane - from[k]) / delta[k];
            if (s > 0 && s < 1) cuts[count++] = s;
        }
    }
    std::sort(cuts.begin(), cuts.end());
    btScalar least = BT_LARGE_FLOAT;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const btScalar lo = cuts[i];
        const btScalar hi = cuts[i + 1];
        const btVector3 middle = from + delta * ((lo + hi) / 2);
        btScalar a = 0;
        btScalar b = 0;
        btScalar c = 0;
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(middle[k]) <= half[k]) continue;
            const btScalar offset = from[k] - (middle[k] > 0 ? half[k] : -half[k]);
            a += delta[k] * delta[k];
            b += 2 * delta[k] * offset;
            c += offset * offset;
        }
        const btScalar s = a > 0 ? btClamped(-b / (2 * a), lo, hi) : lo;
        least = std::min(least, (a * s + b) * s + c);
    }
    return least;
}

// Whether the path from..from+motion enters the box with half extents half, by the slab test.
bool PathMeetsBox(const btVector3& from, const btVector3& motion, const btVector3& half) {
    btScalar enter = 0;
    btScalar leave = 1;
    for (int k = 0; k < 3; ++k) {
        if (motion[k] == 0) {
            if (std::fabs(from[k]) > half[k]) return false;
            continue;
        }
        btScalar t0 = (-half[k] - from[k]) / motion[k];
        btScalar t1 = (half[k] - from[k]) / motion[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// The box axis the capsule's segment runs along, if it runs along one.
std::optional<int> AlongAnAxis(const Capsule& capsule) {
    const btVector3 spine = capsule.b - capsule.a;
    const btScalar length2 = spine.length2();
    for (int k = 0; k < 3; ++k) {
        const btScalar across = length2 - spine[k] * spine[k];
        if (across <= kAligned * length2) return k;
    }
    return std::nullopt;
}

// A capsule along a box axis: the box stretched by the segment's half length along that axis,
// rounded by the radius, is where its centre may not go. The centre's path meets that rounded
// box on a face (the box grown by the radius on one axis) or on an edge's round.
std::optional<SweepContact> SweepAlongAxis(const Capsule& capsule, int axis, const btVector3& motion, const btVector3& half) {
    const btVector3 centre = (capsule.a + capsule.b) / 2;
    btVector3 stretched = half;
    stretched[axis] += std::fabs(capsule.b[axis] - capsule.a[axis]) / 2;
    Earliest earliest;
    // The rounded box is convex: a path coming onto a face's flat has entered it there, and no
    // edge's round can be met sooner.
    CapOnFaces(centre, motion, capsule.radius, stretched, earliest);
    if (!earliest.contact) CapOnEdges(centre, motion, capsule.radius, stretched, Edges(stretched), earliest);
    if (!earliest.contact) return std::nullopt;
    // The touch found is on the stretched box: the box itself is the same along the axis.
    SweepContact contact = *earliest.contact;
    contact.point[axis] = btClamped(contact.point[axis], -half[axis], half[axis]);
    return contact;
}

}  // namespace

Capsule CapsuleAt(const btCapsuleShape& shape, const btTransform& place) {
    const btVector3 half = place.getBasis().getColumn(shape.getUpAxis()) * shape.getHalfHeight();
    return {place.getOrigin() - half, place.getOrigin() + half, shape.getRadius()};
}

bool CapsuleTouchesBox(const Capsule& capsule, const btVector3& half, btScalar slack) {
    const btScalar reach = capsule.radius + slack;
    // A segment wholly beyond one of the box's sides by more than the reach is too far: the
    // common case (a floor below the feet, a wall across the room) needs no closer measure.
    for (int k = 0; k < 3; ++k) {
        if (std::min(capsule.a[k], capsule.b[k]) - reach > half[k] || std::max(capsule.a[k], capsule.b[k]) + reach < -half[k]) return false;
    }
    return LeastSquaredDistance(capsule.a, capsule.b - capsule.a, half) < reach * reach;
}

bool CapsuleMayReachBox(const Capsule& capsule, const btVector3& motion, const btVector3& half) {
    const btVector3 centre = (capsule.a + capsule.b) / 2;
    const btScalar reach = capsule.radius + (capsule.b - capsule.a).length() / 2;
    return PathMeetsBox(centre, motion, half + btVector3(reach, reach, reach));
}

std::optional<SweepContact> SweepCapsuleAgainstBox(const Capsule& capsule, const btVector3& motion, const btVector3& half) {
    if (!CapsuleMayReachBox(capsule, motion, half)) return std::nullopt;
    if (const std::optional<int> axis = AlongAnAxis(capsule)) return SweepAlongAxis(capsule, *axis, motion, half);
    const std::array<Edge, 12> edges = Edges(half);
    Earliest earliest;
    for (const btVector3* end : {&capsule.a, &capsule.b}) {
        CapOnFaces(*end, motion, capsule.radius, half, earliest);
        CapOnEdges(*end, motion, capsule.radius, half, edges, earliest);
    }
    CornersOnCapsule(capsule, motion, half, earliest);
    SideOnEdges(capsule, motion, half, edges, earliest);
    return earliest.contact;
}

bool CapsulesTouch(const Capsule& one, const Capsule& other, btScalar slack) {
    const btScalar reach = one.radius + other.radius + slack;
    return SegmentsSquaredDistance(one.a, one.b, other.a, other.b) < reach * reach;
}

// The moving capsule's ends meet the still one grown by its radius; the still one's ends come,
// seen from the moving one, the other way; or the two sides cross.
std::optional<SweepContact> SweepCapsuleAgainstCapsule(const Capsule& capsule, const btVector3& motion, const Capsule& still) {
    const btScalar reach = capsule.radius + still.radius;
    Earliest earliest;
    for (const btVector3* end : {&capsule.a, &capsule.b}) {
        if (const std::optional<RayMeet> meet = RayMeetsCapsule(*end, motion, still.a, still.b, reach)) {
            earliest.Offer(meet->fraction, meet->normal, *end + motion * meet->fraction - meet->normal * capsule.radius);
        }
    }
    for (const btVector3* end : {&still.a, &still.b}) {
        if (const std::optional<RayMeet> meet = RayMeetsCapsule(*end, -motion, capsule.a, capsule.b, reach)) {
            earliest.Offer(meet->fraction, -meet->normal, *end - meet->normal * still.radius);
        }
    }
    const btVector3 spine = still.b - still.a;
    const btScalar length = spine.length();
    if (length > 0) {
        Earliest sides;
        SideAcross(capsule, motion, still.a, spine / length, length, reach, sides);
        if (sides.contact) earliest.Offer(sides.contact->fraction, sides.contact->normal, sides.contact->point + sides.contact->normal * still.radius);
    }
    return earliest.contact;
}

}  // namespace platform
