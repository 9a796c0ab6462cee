#pragma once
// Where each schema member sits among a class record's members. Records of one class share
// their shape (ClassWithId), so the match is made once per shape and kept.

#include <cstdint>
#include <string_view>
#include <vector>

#include "state/nrbf/Graph.h"
#include "state/nrbf/SaveSchema.h"

namespace nrbf {

class SlotCache {
public:
    explicit SlotCache(const Graph& graph) : m_graph(graph), m_entries(graph.classes.size()) {}

    // For each member of T's schema, the index of the record member of that name; nullptr when
    // the shape is not T's class or lacks a member (missing then names the first one absent).
    template <typename T>
    const std::vector<uint32_t>* For(uint32_t classInfo, std::string_view& missing) {
        Entry& entry = m_entries[classInfo];
        if (entry.className.empty()) Match<T>(m_graph.classes[classInfo], entry);
        if (entry.className != Schema<T>::kName) return nullptr;
        missing = entry.missing;
        return entry.missing.empty() ? &entry.slots : nullptr;
    }

private:
    struct Entry {
        std::string_view className;  // the schema class matched, once matched
        std::string_view missing;
        std::vector<uint32_t> slots;
    };

    template <typename T>
    void Match(const ClassInfo& info, Entry& entry) const {
        if (info.name != Schema<T>::kName) return;
        entry.className = Schema<T>::kName;
        entry.slots.reserve(Schema<T>::kMembers.size());
        // Writers list the members in the schema's order. While every member so far stood in its
        // schema place, no earlier member can carry the next one's name, so its own place is the
        // first of that name when it holds it.
        bool inPlace = true;
        for (uint32_t j = 0; j < Schema<T>::kMembers.size(); ++j) {
            const std::string_view name = Schema<T>::kMembers[j].name;
            const bool own = inPlace && j < info.memberCount && m_graph.MemberOf(info, j).name == name;
            const uint32_t k = own ? j : FirstNamed(info, name);
            if (k == info.memberCount) {
                entry.missing = name;
                return;
            }
            entry.slots.push_back(k);
            inPlace = own;
        }
    }

    // The first member of this name, or memberCount when none has it.
    uint32_t FirstNamed(const ClassInfo& info, std::string_view name) const {
        uint32_t k = 0;
        while (k < info.memberCount && m_graph.MemberOf(info, k).name != name) ++k;
        return k;
    }

    const Graph& m_graph;
    std::vector<Entry> m_entries;  // by class shape index
};

}  // namespace nrbf
