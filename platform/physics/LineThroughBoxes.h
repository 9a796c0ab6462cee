#pragma once
// Internal to platform/physics: where a line (a ray, or a swept shape's centre) enters
// axis-aligned boxes grown by the swept shape's own box, by the slab test, four boxes at a
// time: the queries' box structures (StaticTree.h, MovingBoxes.h) keep their boxes in fours,
// one array per corner coordinate, so that the test runs on all four at once.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>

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

// Four boxes, coordinate by coordinate. A place left empty holds a point far beyond any map,
// which no line reaches.
struct FourBoxes {
    static constexpr float kNowhere = 1e30f;
    FourFloats low[3] = {Nowhere(), Nowhere(), Nowhere()};
    FourFloats high[3] = {Nowhere(), Nowhere(), Nowhere()};

    static constexpr FourFloats Nowhere() { return FourFloats{kNowhere, kNowhere, kNowhere, kNowhere}; }
    void Set(int lane, const Bounds& box) {
        for (int k = 0; k < 3; ++k) {
            low[k][lane] = box.low[k];
            high[k][lane] = box.high[k];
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
            m_backwards[k] = inverse < 0;
            const float nearShift = from[k] + (m_backwards[k] ? shapeLow[k] : shapeHigh[k]);
            const float farShift = from[k] + (m_backwards[k] ? shapeHigh[k] : shapeLow[k]);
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
            const FourFloats& nearSide = m_backwards[k] ? boxes.high[k] : boxes.low[k];
            const FourFloats& farSide = m_backwards[k] ? boxes.low[k] : boxes.high[k];
            const FourFloats nearAt = (nearSide - m_nearShift[k]) * m_inverse[k];
            const FourFloats farAt = (farSide - m_farShift[k]) * m_inverse[k];
            enter = enter < nearAt ? nearAt : enter;
            leave = farAt < leave ? farAt : leave;
        }
        const FourFloats missed = {kMissed, kMissed, kMissed, kMissed};
        return enter <= leave ? enter : missed;
    }

private:
    FourFloats m_inverse[3];
    FourFloats m_nearShift[3];
    FourFloats m_farShift[3];
    bool m_backwards[3];
};

}  // namespace platform
