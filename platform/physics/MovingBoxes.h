#pragma once
// Internal to platform/physics: the boxes of every collider that may move (characters,
// enemies, props, grenades, triggers), four to a block and the blocks' own boxes four to a
// group, in the order they joined. A battle holds a few dozen: a line tests each group's four
// blocks at once and only the blocks it enters, which costs less than keeping a tree up to
// date as they move. Each box is where its body stands, refreshed whenever a body is put
// somewhere new: after a physics step, after a character's move.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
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
        float limit = nearest();  // changes only with a visit
        for (size_t group = 0; group < m_groups.size(); ++group) {
            const FourFloats blocksEnter = line.Enter(m_groups[group]);
            const size_t blocks = std::min<size_t>(4, m_blocks.size() - 4 * group);
            for (size_t inGroup = 0; inGroup < blocks; ++inGroup) {
                if (blocksEnter[inGroup] > limit) continue;
                const size_t block = 4 * group + inGroup;
                const FourFloats enter = line.Enter(m_blocks[block]);
                const size_t lanes = std::min<size_t>(4, m_objects.size() - 4 * block);
                for (size_t lane = 0; lane < lanes; ++lane) {
                    if (enter[lane] > limit) continue;
                    visit(*m_objects[4 * block + lane]);
                    limit = nearest();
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
