#include "platform/physics/StaticTree.h"

#include <algorithm>
#include <limits>
#include <span>
#include <utility>

namespace platform {

struct StaticTree::Leaf {
    Bounds bounds;
    Bounds centre;  // a box of no size, at the middle of bounds
    int32_t object;
};

void StaticTree::Add(btCollisionObject& object) {
    m_objects.push_back(&object);
    m_built = false;
}

void StaticTree::Remove(const btCollisionObject& object) {
    std::erase(m_objects, &object);
    m_built = false;
}

void StaticTree::Build() const {
    std::vector<Leaf> leaves;
    leaves.reserve(m_objects.size());
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const Bounds box = Bounds::Around(*m_objects[i]);
        Bounds centre = box;
        for (int k = 0; k < 3; ++k) centre.low[k] = centre.high[k] = (box.low[k] + box.high[k]) / 2;
        leaves.push_back({box, centre, static_cast<int32_t>(i)});
    }
    m_nodes.clear();
    if (!leaves.empty()) BuildNode(leaves, 0, leaves.size(), 0);
    m_built = true;
}

namespace {

// Half a box's surface: how likely a line through its parent is to cross it.
float HalfArea(const Bounds& box) {
    const float x = box.high[0] - box.low[0];
    const float y = box.high[1] - box.low[1];
    const float z = box.high[2] - box.low[2];
    return x * y + y * z + z * x;
}

}  // namespace

// Leaves ordered by their centres along an axis; the order of joining breaks ties, so the same
// level always makes the same tree.
auto StaticTree::Along(int axis) {
    return [axis](const Leaf& a, const Leaf& b) {
        const float at = a.centre.low[axis];
        const float bt = b.centre.low[axis];
        return at != bt ? at < bt : a.object < b.object;
    };
}

std::span<StaticTree::Leaf> StaticTree::Range(std::vector<Leaf>& leaves, size_t first, size_t last) {
    return std::span(leaves).subspan(first, last - first);
}

// Halves the leaves at the median of their centres along the axis their centres spread most on.
size_t StaticTree::Halve(std::vector<Leaf>& leaves, size_t first, size_t last) {
    Bounds centres = leaves[first].centre;
    for (size_t i = first + 1; i < last; ++i) centres.Grow(leaves[i].centre);
    int axis = 0;
    for (int k = 1; k < 3; ++k) {
        if (centres.high[k] - centres.low[k] > centres.high[axis] - centres.low[axis]) axis = k;
    }
    const std::span<Leaf> range = Range(leaves, first, last);
    const size_t middle = range.size() / 2;
    std::ranges::nth_element(range, range.begin() + static_cast<std::ptrdiff_t>(middle), Along(axis));
    return first + middle;
}

// Sorts the leaves along the axis and place that split them most cheaply for a line to walk:
// the fewest leaves times the smallest boxes on either side (the surface area heuristic). A
// level's walls and floor span the whole map; a plain halving would put them in every branch,
// whose boxes then every line enters.
size_t StaticTree::Split(std::vector<Leaf>& leaves, size_t first, size_t last) {
    const size_t count = last - first;
    std::vector<float> rightAreas(count);
    float bestCost = std::numeric_limits<float>::infinity();
    int bestAxis = 0;
    size_t bestSplit = first + count / 2;
    for (int axis = 0; axis < 3; ++axis) {
        std::ranges::sort(Range(leaves, first, last), Along(axis));
        Bounds right = leaves[last - 1].bounds;
        for (size_t i = count - 1; i > 0; --i) {
            right.Grow(leaves[first + i].bounds);
            rightAreas[i] = HalfArea(right);
        }
        Bounds left = leaves[first].bounds;
        for (size_t i = 1; i < count; ++i) {
            const float cost = HalfArea(left) * static_cast<float>(i) + rightAreas[i] * static_cast<float>(count - i);
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestSplit = first + i;
            }
            left.Grow(leaves[first + i].bounds);
        }
    }
    std::ranges::sort(Range(leaves, first, last), Along(bestAxis));
    return bestSplit;
}

// A node of up to four children: the range split in two, and each half in two again. Deep
// down, where the heuristic has made a lopsided tree, plain halves bound the depth and with it
// the walk's stack.
int32_t StaticTree::BuildNode(std::vector<Leaf>& leaves, size_t first, size_t last, int depth) const {
    const size_t index = m_nodes.size();
    m_nodes.emplace_back();
    const auto split = [&](size_t from, size_t to) { return depth < kCheapestDepth ? Split(leaves, from, to) : Halve(leaves, from, to); };
    std::array<std::pair<size_t, size_t>, 4> ranges{};
    size_t count = 0;
    const size_t middle = last - first == 1 ? last : split(first, last);
    for (const auto& [from, to] : {std::pair{first, middle}, std::pair{middle, last}}) {
        if (to - from <= 1) {
            if (to > from) ranges[count++] = {from, to};
            continue;
        }
        const size_t quarter = split(from, to);
        ranges[count++] = {from, quarter};
        ranges[count++] = {quarter, to};
    }
    for (size_t lane = 0; lane < count; ++lane) {
        const auto [from, to] = ranges[lane];
        Bounds bounds = leaves[from].bounds;
        for (size_t i = from + 1; i < to; ++i) bounds.Grow(leaves[i].bounds);
        const int32_t child = to - from == 1 ? kObject + leaves[from].object : BuildNode(leaves, from, to, depth + 1);
        m_nodes[index].boxes.Set(static_cast<int>(lane), bounds);
        m_nodes[index].child[lane] = child;
    }
    return static_cast<int32_t>(index);
}

}  // namespace platform
