/*
 * Keeps the boxes of moving objects in the two levels that line tests read: lanes in m_blocks, and
 * one enclosing box a block in m_groups. m_objects and m_boxes run in parallel without gaps, and
 * slot s lies in lane s % 4 of block s / 4. A changed box must reach both its lane and its block's
 * box, or a line could skip a block whose object it would meet.
 */
#include "platform/physics/MovingBoxes.h"

#include <algorithm>

namespace platform {

size_t MovingBoxes::Add(btCollisionObject& object) {
    const size_t slot = m_objects.size();
    if (slot % 4 == 0) {
        // Slot 16, for example, opens block 4, which in turn opens group 1.
        if (m_blocks.size() % 4 == 0) m_groups.emplace_back();
        m_blocks.emplace_back();
    }
    m_objects.push_back(&object);
    m_boxes.push_back(Bounds::Around(object));
    SetLane(slot);
    return slot;
}

btCollisionObject* MovingBoxes::Remove(size_t slot) {
    const size_t last = m_objects.size() - 1;
    m_objects[slot] = m_objects[last];
    m_boxes[slot] = m_boxes[last];
    m_objects.pop_back();
    m_boxes.pop_back();
    m_blocks[last / 4].Clear(static_cast<int>(last % 4));
    if (last % 4 == 0) {
        m_blocks.pop_back();
        // m_blocks.size() is now the index of the block just dropped, which gives its group and
        // lane: when 5 objects become 4, block 1 goes and lane 1 of group 0 is cleared.
        m_groups[m_blocks.size() / 4].Clear(static_cast<int>(m_blocks.size() % 4));
        if (m_blocks.size() % 4 == 0) m_groups.pop_back();
    } else {
        SetBlockBox(last / 4);
    }
    if (slot == last) return nullptr;
    SetLane(slot);
    return m_objects[slot];
}

void MovingBoxes::Refresh(size_t slot, const Bounds& box) {
    m_boxes[slot] = box;
    SetLane(slot);
}

void MovingBoxes::RefreshAll() {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        m_boxes[i] = Bounds::Around(*m_objects[i]);
        m_blocks[i / 4].Set(static_cast<int>(i % 4), m_boxes[i]);
    }
    for (size_t block = 0; block < m_blocks.size(); ++block) SetBlockBox(block);
}

void MovingBoxes::SetLane(size_t slot) {
    m_blocks[slot / 4].Set(static_cast<int>(slot % 4), m_boxes[slot]);
    SetBlockBox(slot / 4);
}

// The box round the objects of the block, in its group.
void MovingBoxes::SetBlockBox(size_t block) {
    const size_t first = 4 * block;
    const size_t last = std::min(first + 4, m_boxes.size());
    // Grown from m_boxes rather than from the lanes, since an empty lane's far-off point would
    // stretch the box. The block must hold at least one object.
    Bounds box = m_boxes[first];
    for (size_t i = first + 1; i < last; ++i) box.Grow(m_boxes[i]);
    m_groups[block / 4].Set(static_cast<int>(block % 4), box);
}

}  // namespace platform
