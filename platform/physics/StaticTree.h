#pragma once
// Internal to platform/physics: the level's fixed colliders (floors, walls, cover, stairs) in a
// bounding-box tree of our own, built once when the level is in place and walked by the
// queries nearer boxes first. Bullet's broadphase trees hold these boxes too, for the bodies
// that fall on them, but they are remade as Bullet moves its proxies between its sets, scatter
// their nodes over the heap and mix the level with what moves; this one lies in one array,
// four children's boxes to a node, tested together.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/LineThroughBoxes.h"

namespace platform {

class StaticTree {
public:
    // Objects join and leave in any number; the tree is built afresh on the next walk.
    void Add(btCollisionObject& object);
    void Remove(const btCollisionObject& object);

    // Calls visit(object) for every object whose box the line enters before nearest() (a
    // fraction of the line), nearer boxes first.
    template <typename Nearest, typename Visit>
    void Walk(const LineThroughBoxes& line, Nearest nearest, Visit visit) const;

private:
    // Up to four children: inner nodes (an index in m_nodes) or objects (kObject + index in m_objects).
    struct Node {
        FourBoxes boxes;
        int32_t child[4] = {kEmpty, kEmpty, kEmpty, kEmpty};
    };
    static constexpr int32_t kEmpty = -1;
    static constexpr int32_t kObject = 1 << 30;
    struct Leaf;

    void Build() const;
    static constexpr int kCheapestDepth = 20;  // nodes deeper than this are halved plainly
    int32_t BuildNode(std::vector<Leaf>& leaves, size_t first, size_t last, int depth) const;
    static auto Along(int axis);
    static std::span<Leaf> Range(std::vector<Leaf>& leaves, size_t first, size_t last);
    static size_t Split(std::vector<Leaf>& leaves, size_t first, size_t last);
    static size_t Halve(std::vector<Leaf>& leaves, size_t first, size_t last);

    std::vector<btCollisionObject*> m_objects;  // in the order they joined
    mutable std::vector<Node> m_nodes;          // the root first
    mutable bool m_built = true;
};

template <typename Nearest, typename Visit>
void StaticTree::Walk(const LineThroughBoxes& line, Nearest nearest, Visit visit) const {
    if (!m_built) Build();
    if (m_nodes.empty()) return;
    struct Pending {
        int32_t child;
        float enter;
    };
    // A node adds at most three to what its parents left, and the tree is at most
    // kCheapestDepth deep and then halves: 3 * (20 + 16) + 1 entries hold four billion objects.
    Pending stack[128];
    int size = 0;
    stack[size++] = {0, 0};
    while (size > 0) {
        const Pending pending = stack[--size];
        if (pending.enter > nearest()) continue;  // beyond what was hit already
        if (pending.child >= kObject) {
            visit(*m_objects[static_cast<size_t>(pending.child - kObject)]);
            continue;
        }
        const Node& node = m_nodes[static_cast<size_t>(pending.child)];
        const FourFloats enter = line.Enter(node.boxes);
        // The children entered, farthest first on the stack so that the nearest comes off first.
        const int bottom = size;
        for (unsigned lanes = LineThroughBoxes::Within(enter, nearest()); lanes != 0; lanes &= lanes - 1) {
            const int lane = std::countr_zero(lanes);
            int at = size++;
            for (; at > bottom && stack[at - 1].enter < enter[lane]; --at) stack[at] = stack[at - 1];
            stack[at] = {node.child[lane], enter[lane]};
        }
    }
}

}  // namespace platform
