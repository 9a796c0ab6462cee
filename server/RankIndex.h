#pragma once
// The order of one leaderboard in memory, so that a player's position and the top entries are
// found in microseconds at a million players. Entries sit in sorted blocks of bounded size, found
// by a search over the blocks' last keys kept side by side; a position is the count of the blocks
// before (from a Fenwick tree of their sizes) plus the place inside one block. Not thread-safe;
// the store that owns it guards it with its lock.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace server {

struct RankKey {
    std::int32_t value = 0;    // the best result on this board
    std::int64_t reached = 0;  // when that value was reached, as a rising sequence number
    std::int64_t account = 0;  // the store's account key; settles what nothing else does

    bool operator==(const RankKey&) const = default;
};

// Higher values first; among equal values whoever reached it first; then the smaller account key.
bool RanksBefore(const RankKey& a, const RankKey& b);

class RankIndex {
public:
    void Assign(std::vector<RankKey> keys);  // replaces every entry; keys must be distinct
    void Insert(const RankKey& key);         // key must not be there yet
    bool Erase(const RankKey& key);          // false when it was not there

    std::size_t Position(const RankKey& key) const;  // 1 for the best; 0 when absent
    // Whether key is there within the first count places, at the cost of a search in the first block.
    bool IsAmongFirst(const RankKey& key, std::size_t count) const;
    std::vector<RankKey> Top(std::size_t count) const;
    std::size_t Size() const { return m_size; }

private:
    std::size_t BlockFor(const RankKey& key) const;  // the first block whose last key is not before key
    void MergeIfSmall(std::size_t block);
    // The sizes' tree is rebuilt when blocks come or go (once in hundreds of changes), and
    // otherwise follows the one block that changed, as its last key does.
    void RebuildSizes();
    void Changed(std::size_t block, std::ptrdiff_t sizeChange);
    std::size_t EntriesBefore(std::size_t block) const;

    std::vector<std::vector<RankKey>> m_blocks;  // in board order; each sorted and never empty
    std::vector<RankKey> m_lasts;                // each block's last key, in one array for the search
    std::vector<std::size_t> m_sizes;            // Fenwick tree over the blocks' sizes, from index 1
    std::size_t m_size = 0;                      // entries over all blocks
};

}  // namespace server
