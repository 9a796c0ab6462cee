#pragma once
// The components one step of the frame visits (those due to start, or those that update), in
// creation order. A walk keeps its place while the list changes under it, as a Start or an
// Update that shows, hides or moves objects makes it: a component that joins ahead of the walk
// is visited, one that leaves before its turn is not, and none is visited twice.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class StepList {
public:
    // Adds a component that is not listed.
    void Add(Component& component) {
        m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), &component, BySlot), &component);
        ++m_version;
    }
    // Adds components that are not listed, in any order.
    void Add(std::vector<Component*> components) {
        if (components.empty()) return;
        std::sort(components.begin(), components.end(), BySlot);
        const auto added = m_items.insert(m_items.end(), components.begin(), components.end());
        std::inplace_merge(m_items.begin(), added, m_items.end(), BySlot);
        ++m_version;
    }
    // Drops every component for which leaves holds; it is asked once about each.
    template <typename Leaves>
    void RemoveIf(Leaves leaves) {
        if (std::erase_if(m_items, [&](Component* component) { return leaves(*component); }) > 0) ++m_version;
    }

    // Visits, in creation order, every component listed at its turn whose slot is below endSlot.
    template <typename Visit>
    void Walk(size_t endSlot, Visit visit) {
        size_t next = 0;      // index of the next one to visit
        size_t fromSlot = 0;  // every slot below this one has had its turn
        uint64_t seen = m_version;
        for (;;) {
            if (seen != m_version) {
                next = FirstFrom(fromSlot);
                seen = m_version;
            }
            if (next == m_items.size() || m_items[next]->m_slot >= endSlot) return;
            Component& component = *m_items[next++];
            fromSlot = component.m_slot + 1;
            visit(component);
        }
    }

private:
    static bool BySlot(const Component* a, const Component* b) { return a->m_slot < b->m_slot; }
    size_t FirstFrom(size_t slot) const {
        const auto before = [slot](const Component* component) { return component->m_slot < slot; };
        const auto found = std::partition_point(m_items.begin(), m_items.end(), before);
        return static_cast<size_t>(found - m_items.begin());
    }

    std::vector<Component*> m_items;  // by creation slot
    uint64_t m_version = 0;           // moves on at every change, so that a walk finds its place again
};

}  // namespace platform
