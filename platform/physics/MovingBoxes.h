#pragma once
// Internal to platform/physics: the boxes of every collider that may move (characters,
// enemies, props, grenades, triggers), four to a block and the blocks' own boxes four to a
// group, in the order they joined. A battle holds a few dozen: a line tests each group's four
// blocks at once and only the blocks it enters, which costs less than keeping a tree up to
// date as they move. Each box is where its body stands, refreshed whenever a body is put
// somewhere new: after a physics step, after a character's move.

#include <btBulletDynamicsCommon.h>

#include <bit>
#include <cstddef>
#include <vector>

#include "platform/physics/LineThroughBoxes.h"

namespace platform {

class MovingBoxes {
public:
    // Returns the object's slot, which stays its own until it leaves.
    size_t Add(btCollisionObject& object);
    // The object in slot leaves and the last one takes its slot: that one is returned (none when
    // the last one left).
    btCollisionObject* Remove(size_t slot);
    // The object in slot has been put where its box now is.
    void Refresh(size_t slot, const Bounds& box);
    // Every box from where its body stands.
    void RefreshAll();

    // Calls visit(object) for every object whose box the line enters before nearest().
    template <typename Nearest, typename Visit>
    void Walk(const LineThroughBoxes& line, Nearest nearest, Visit visit) const {
        // The empty places of the last group and block are never entered.
        for (size_t group = 0; group < m_groups.size(); ++group) {
            for (unsigned blocks = LineThroughBoxes::Within(line.Enter(m_groups[group]), nearest()); blocks != 0; blocks &= blocks - 1) {
                const size_t block = 4 * group + static_cast<size_t>(std::countr_zero(blocks));
                const FourFloats enter = line.Enter(m_blocks[block]);
                for (unsigned lanes = LineThroughBoxes::Within(enter, nearest()); lanes != 0; lanes &= lanes - 1) {
                    const size_t lane = static_cast<size_t>(std::countr_zero(lanes));
                    if (enter[lane] <= nearest()) visit(*m_objects[4 * block + lane]);  // unless a nearer hit came meanwhile
                }
            }
        }
    }

private:
    void SetLane(size_t slot);
    void SetBlockBox(size_t block);

    std::vector<btCollisionObject*> m_objects;
    std::vector<Bounds> m_boxes;       // each object's
    std::vector<FourBoxes> m_blocks;   // the objects' boxes, four to a block
    std::vector<FourBoxes> m_groups;   // the blocks' boxes, four to a group
};

}  // namespace platform
