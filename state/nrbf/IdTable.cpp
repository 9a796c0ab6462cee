/*
 * Insertion and lookup place an id by the same rule, its sign and its distance from zero against
 * the dense limit, so both go to the same array slot or to the hash map.
 */
#include "state/nrbf/IdTable.h"

#include <algorithm>

namespace nrbf {

namespace {

struct DensePlace {
    bool negative;
    size_t at;
};

std::optional<DensePlace> Place(int32_t id, size_t limit) {
    const bool negative = id < 0;
    // Widened before negation, as the lowest int32 has no positive counterpart: -1 gives 0,
    // -2147483648 gives 2147483647.
    const uint64_t at = negative ? static_cast<uint64_t>(-(int64_t{id} + 1)) : static_cast<uint64_t>(id);
    if (at >= limit) return std::nullopt;
    return DensePlace{negative, static_cast<size_t>(at)};
}

}  // namespace

bool IdTable::InsertGrowing(int32_t id, uint32_t index) {
    const std::optional<DensePlace> place = Place(id, m_denseLimit);
    if (!place) return m_sparse.emplace(id, index).second;
    std::vector<uint32_t>& slots = place->negative ? m_negative : m_positive;
    if (place->at >= slots.size()) {
        // A full account numbers some 900 objects: most files grow each array once.
        constexpr size_t kFirstGrowth = 1024;
        // Place keeps the slot below the limit, so the cap still leaves room for it: with limit
        // 1500, 1024 slots and slot 1024, doubling to 2048 is cut to 1500.
        slots.resize(std::min(m_denseLimit, std::max({place->at + 1, slots.size() * 2, kFirstGrowth})));
    }
    if (slots[place->at] != 0) return false;
    slots[place->at] = index + 1;
    return true;
}

std::optional<uint32_t> IdTable::Find(int32_t id) const {
    const std::optional<DensePlace> place = Place(id, m_denseLimit);
    if (!place) {
        const auto it = m_sparse.find(id);
        return it != m_sparse.end() ? std::optional<uint32_t>(it->second) : std::nullopt;
    }
    const std::vector<uint32_t>& slots = place->negative ? m_negative : m_positive;
    // A slot past the grown part was never filled.
    if (place->at >= slots.size() || slots[place->at] == 0) return std::nullopt;
    return slots[place->at] - 1;
}

}  // namespace nrbf
