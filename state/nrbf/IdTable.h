#pragma once
// Object ids to object indexes. Writers number objects from 1 upwards (and value records
// downwards from -1), so ids near zero sit in two arrays that grow only as far as the input
// is long; any other id goes to a hash map. Either way memory stays in proportion to the input.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace nrbf {

class IdTable {
public:
    explicit IdTable(size_t denseLimit) : m_denseLimit(denseLimit) {}

    // False when the id already has an object. Ids in the part of the arrays already grown, as
    // nearly all are, take the inline path.
    bool Insert(int32_t id, uint32_t index) {
        std::vector<uint32_t>& slots = id >= 0 ? m_positive : m_negative;
        const size_t at = id >= 0 ? static_cast<size_t>(id) : static_cast<size_t>(-(int64_t{id} + 1));
        if (at >= slots.size()) return InsertGrowing(id, index);
        if (slots[at] != 0) return false;
        slots[at] = index + 1;
        return true;
    }
    std::optional<uint32_t> Find(int32_t id) const;

private:
    bool InsertGrowing(int32_t id, uint32_t index);

    size_t m_denseLimit;
    std::vector<uint32_t> m_positive;  // index + 1 of ids 0, 1, 2, ...; 0 when free
    std::vector<uint32_t> m_negative;  // ids -1, -2, ... at 0, 1, ...
    std::unordered_map<int32_t, uint32_t> m_sparse;
};

}  // namespace nrbf
