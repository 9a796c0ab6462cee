#pragma once
// Internal to platform/physics: where a line (a ray, or a swept shape's centre) enters
// axis-aligned boxes grown by the swept shape's own box, by the slab test, four boxes at a
// time: the queries' box structures (StaticTree.h, MovingBoxes.h) keep their boxes in fours,
// one array per corner coordinate, so that the test runs on all four at once.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

// A world-space box.
struct Bounds {
    std::array<float, 3> low;
    std::array<float, 3> high;

    static Bounds Of(const btVector3& low, const btVector3& high) {
        return {{low.x(), low.y(), low.z()}, {high.x(), high.y(), high.z()}};
    }
    // The object's box where it stands, grown by a millimetre: the exact tests in the object's
    // own frame never fall outside it for a rounding, and a character standing its skin above
    // the floor does not reach the floor's box as it walks.
    static Bounds Around(const btCollisionObject& object) {
        constexpr btScalar kRounding = 0.001f;
        btVector3 low;
        btVector3 high;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
        const btVector3 margin(kRounding, kRounding, kRounding);
        return Of(low - margin, high + margin);
    }
    void Grow(const Bounds& other) {
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], other.low[k]);
            high[k] = std::max(high[k], other.high[k]);
        }
    }
};

// Four numbers in one register: the compiler's vector type, which GCC and Clang both work on
// lane by lane in single instructions where the machine has them.
using FourFloats = float __attribute__((vector_size(16)));

// Four boxes, coordinate by coordinate: their low corners' x, y and z, then their high
// corners'. A place left empty holds a point far beyond any map, which no line reaches.
struct FourBoxes {
    static constexpr float kNowhere = 1e30f;
    static constexpr int kHigh = 3;  // where the high corners begin in sides
    FourFloats sides[6] = {Nowhere(), Nowhere(), Nowhere(), Nowhere(), Nowhere(), Nowhere()};

    static constexpr FourFloats Nowhere() { return FourFloats{kNowhere, kNowhere, kNowhere, kNowhere}; }
    void Set(int lane, const Bounds& box) {
        for (int k = 0; k < 3; ++k) {
            sides[k][lane] = box.low[k];
            sides[kHigh + k][lane] = box.high[k];
        }
    }
    void Clear(int lane) { Set(lane, {{kNowhere, kNowhere, kNowhere}, {kNowhere, kNowhere, kNowhere}}); }
};

class LineThroughBoxes {
public:
    static constexpr float kMissed = 2;  // an entry past the line's end

    // The line from..to; [shapeLow, shapeHigh] the swept shape's box about its centre (zero for a ray).
    LineThroughBoxes(const btVector3& from, const btVector3& to, const btVector3& shapeLow, const btVector3& shapeHigh) {
        const btVector3 delta = to - from;
        for (int k = 0; k < 3; ++k) {
            const float inverse = delta[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / delta[k];
            // Going up an axis the line meets a box's low side first, by the shape's high side.
            const bool backwards = inverse < 0;
            m_nearSide[k] = backwards ? FourBoxes::kHigh + k : k;
            m_farSide[k] = backwards ? k : FourBoxes::kHigh + k;
            const float nearShift = from[k] + (backwards ? shapeLow[k] : shapeHigh[k]);
            const float farShift = from[k] + (backwards ? shapeHigh[k] : shapeLow[k]);
            m_inverse[k] = FourFloats{inverse, inverse, inverse, inverse};
            m_nearShift[k] = FourFloats{nearShift, nearShift, nearShift, nearShift};
            m_farShift[k] = FourFloats{farShift, farShift, farShift, farShift};
        }
    }

    // The fractions of the line where it enters each of the four boxes, kMissed where it misses.
    FourFloats Enter(const FourBoxes& boxes) const {
        FourFloats enter = {0, 0, 0, 0};
        FourFloats leave = {1, 1, 1, 1};
        for (int k = 0; k < 3; ++k) {
            const FourFloats nearAt = (boxes.sides[m_nearSide[k]] - m_nearShift[k]) * m_inverse[k];
            const FourFloats farAt = (boxes.sides[m_farSide[k]] - m_farShift[k]) * m_inverse[k];
            enter = enter < nearAt ? nearAt : enter;
            leave = farAt < leave ? farAt : leave;
        }
        const FourFloats missed = {kMissed, kMissed, kMissed, kMissed};
        return enter <= leave ? enter : missed;
    }

    // The lanes (bit i for box i) of entries no later than limit, without a branch a lane: never
    // an empty place's, for a limit within the line.
    static unsigned Within(FourFloats enter, float limit) {
        using FourInts = int32_t __attribute__((vector_size(16)));
        const FourInts bits = (enter <= FourFloats{limit, limit, limit, limit}) & FourInts{1, 2, 4, 8};
        return static_cast<unsigned>(bits[0] | bits[1] | bits[2] | bits[3]);
    }

private:
    FourFloats m_inverse[3];
    FourFloats m_nearShift[3];
    FourFloats m_farShift[3];
    int m_nearSide[3];  // in FourBoxes::sides, the side each axis meets first
    int m_farSide[3];
};

}  // namespace platform
