/*
 * Walks Bullet's bounding volume trees along a line, handing a visitor the objects in the leaves
 * it reaches. Each node's box is clipped against the line to get an entry fraction, which orders
 * the two children and prunes whole subtrees. The trees share one visitor, so a nearer hit it
 * reports from one also shortens the walk of the next.
 */
#include "platform/physics/BroadphaseWalk.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform {

namespace {

class TreeWalk {
public:
    TreeWalk(const btVector3& from, const btVector3& to, const btVector3& low, const btVector3& high, BroadphaseVisitor& visitor)
        : m_from(from), m_low(low), m_high(high), m_visitor(visitor) {
        const btVector3 delta = to - from;
        // A huge finite inverse, not infinity, keeps a start exactly on a face from giving 0 times
        // infinity, a NaN.
        for (int k = 0; k < 3; ++k) m_inverse[k] = delta[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / delta[k];
    }

    void Walk(const btDbvtNode* root) {
        if (root == nullptr) return;
        if (const std::optional<btScalar> enter = Enter(*root)) Descend(*root, *enter);
    }

private:
    void Descend(const btDbvtNode& node, btScalar enter) {
        // Tested on arrival because visiting the nearer sibling may have lowered Nearest() since
        // enter was computed.
        if (enter > m_visitor.Nearest()) return;  // beyond what was hit already
        if (node.isleaf()) {
            m_visitor.Visit(*static_cast<btCollisionObject*>(static_cast<const btBroadphaseProxy*>(node.data)->m_clientObject));
            return;
        }
        std::optional<btScalar> first = Enter(*node.childs[0]);
        std::optional<btScalar> second = Enter(*node.childs[1]);
        const btDbvtNode* near = node.childs[0];
        const btDbvtNode* far = node.childs[1];
        // Also swaps when only the second child is met; a tie keeps the tree's order.
        if (second && (!first || *second < *first)) {
            std::swap(near, far);
            std::swap(first, second);
        }
        if (first) Descend(*near, *first);
        if (second) Descend(*far, *second);
    }

    // Where the line enters the node's box grown by the shape's, as a fraction; none if it misses.
    std::optional<btScalar> Enter(const btDbvtNode& node) const {
        const btVector3 low = node.volume.Mins() - m_high;
        const btVector3 high = node.volume.Maxs() - m_low;
        // Starting from 0..1 limits the test to the line's length; a start inside the box enters
        // at 0.
        btScalar enter = 0;
        btScalar leave = 1;
        for (int k = 0; k < 3; ++k) {
            btScalar t0 = (low[k] - m_from[k]) * m_inverse[k];
            btScalar t1 = (high[k] - m_from[k]) * m_inverse[k];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return std::nullopt;
        }
        return enter;
    }

    btVector3 m_from;
    btVector3 m_inverse;
    btVector3 m_low;
    btVector3 m_high;
    BroadphaseVisitor& m_visitor;
};

}  // namespace

void WalkNearestFirst(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, const btVector3& low,
                      const btVector3& high, BroadphaseVisitor& visitor) {
    TreeWalk walk(from, to, low, high, visitor);
    for (const btDbvt& tree : broadphase.m_sets) walk.Walk(tree.m_root);
}

}  // namespace platform
