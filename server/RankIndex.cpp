/*
 * Keeps a leaderboard as a row of sorted blocks, with each block's last key and a Fenwick tree of
 * block sizes beside them. Lookups by key pick a block through BlockFor and then search inside it.
 * Insert and Erase edit one block and must bring m_lasts and the tree back in step before they
 * return: Changed does so when the blocks stay the same, RebuildSizes when one is added or
 * removed.
 */
#include "server/RankIndex.h"

#include <algorithm>
#include <iterator>

namespace server {

namespace {

// A split leaves two blocks of half this; a block below a quarter joins a neighbour when both
// fit in one. Small blocks keep the shifting inside one cheap.
constexpr std::size_t kMaxBlock = 256;
constexpr std::size_t kMinBlock = kMaxBlock / 4;

}  // namespace

bool RanksBefore(const RankKey& a, const RankKey& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.reached != b.reached) return a.reached < b.reached;
    return a.account < b.account;
}

// Blocks start half full, so that inserts soon after loading don't split at once: 300 keys give
// blocks of 128, 128 and 44.
void RankIndex::Assign(std::vector<RankKey> keys) {
    std::sort(keys.begin(), keys.end(), RanksBefore);
    m_blocks.clear();
    m_lasts.clear();
    m_size = keys.size();
    for (std::size_t at = 0; at < keys.size(); at += kMaxBlock / 2) {
        const std::size_t end = std::min(keys.size(), at + kMaxBlock / 2);
        m_blocks.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(at), keys.begin() + static_cast<std::ptrdiff_t>(end));
        m_lasts.push_back(m_blocks.back().back());
    }
    RebuildSizes();
}

// Builds the tree in one pass: each node is complete when reached, as its children have lower
// numbers, and then adds its sum to its parent.
void RankIndex::RebuildSizes() {
    m_sizes.assign(m_blocks.size() + 1, 0);
    for (std::size_t node = 1; node <= m_blocks.size(); ++node) {
        m_sizes[node] += m_blocks[node - 1].size();
        // node & (~node + 1) is the lowest set bit: for node 6 it is 2, so the parent is 8.
        const std::size_t parent = node + (node & (~node + 1));
        if (parent <= m_blocks.size()) m_sizes[parent] += m_sizes[node];
    }
}

// Needs a block that still has entries, because it reads the last one. Block b is node b + 1 in
// the tree; from there each step goes to the next node whose sum covers the block.
void RankIndex::Changed(std::size_t block, std::ptrdiff_t sizeChange) {
    m_lasts[block] = m_blocks[block].back();
    for (std::size_t node = block + 1; node < m_sizes.size(); node += node & (~node + 1)) {
        m_sizes[node] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_sizes[node]) + sizeChange);
    }
}

// Sums the blocks 0 to block - 1 by clearing the lowest set bit each time: for block 6 it adds
// nodes 6 (blocks 4 and 5) and 4 (blocks 0 to 3).
std::size_t RankIndex::EntriesBefore(std::size_t block) const {
    std::size_t sum = 0;
    for (std::size_t node = block; node > 0; node -= node & (~node + 1)) sum += m_sizes[node];
    return sum;
}

// Gives m_blocks.size() when key comes after every entry, or when there are none; callers must
// handle that before indexing.
std::size_t RankIndex::BlockFor(const RankKey& key) const {
    const auto found = std::partition_point(m_lasts.begin(), m_lasts.end(), [&key](const RankKey& last) { return RanksBefore(last, key); });
    return static_cast<std::size_t>(found - m_lasts.begin());
}

void RankIndex::Insert(const RankKey& key) {
    ++m_size;
    if (m_blocks.empty()) {
        m_blocks.push_back({key});
        m_lasts.push_back(key);
        return RebuildSizes();
    }
    // A key behind every entry goes at the end of the last block.
    const std::size_t index = std::min(BlockFor(key), m_blocks.size() - 1);
    std::vector<RankKey>& block = m_blocks[index];
    block.insert(std::lower_bound(block.begin(), block.end(), key, RanksBefore), key);
    if (block.size() <= kMaxBlock) return Changed(index, 1);
    // A block of 257 entries splits into 128 and 129.
    const auto middle = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
    std::vector<RankKey> upper(middle, block.end());
    block.erase(middle, block.end());
    m_lasts[index] = block.back();
    // Must come before the move below, which empties upper. That insertion may also move the
    // blocks, so the reference block isn't used after it.
    m_lasts.insert(m_lasts.begin() + static_cast<std::ptrdiff_t>(index) + 1, upper.back());
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(upper));
    RebuildSizes();
}

bool RankIndex::Erase(const RankKey& key) {
    const std::size_t index = BlockFor(key);
    if (index == m_blocks.size()) return false;
    std::vector<RankKey>& block = m_blocks[index];
    const auto found = std::lower_bound(block.begin(), block.end(), key, RanksBefore);
    if (found == block.end() || !(*found == key)) return false;
    block.erase(found);
    --m_size;
    if (block.empty()) {
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(index));
        m_lasts.erase(m_lasts.begin() + static_cast<std::ptrdiff_t>(index));
        RebuildSizes();
    } else {
        Changed(index, -1);
        MergeIfSmall(index);
    }
    return true;
}

void RankIndex::MergeIfSmall(std::size_t index) {
    if (m_blocks[index].size() >= kMinBlock) return;
    // Whether block left and the one after it fit in one; left + 1 must exist.
    const auto fits = [this](std::size_t left) { return m_blocks[left].size() + m_blocks[left + 1].size() <= kMaxBlock; };
    std::size_t left = 0;
    if (index + 1 < m_blocks.size() && fits(index)) {
        left = index;
    } else if (index > 0 && fits(index - 1)) {
        left = index - 1;
    } else {
        return;
    }
    std::vector<RankKey>& into = m_blocks[left];
    std::vector<RankKey>& from = m_blocks[left + 1];
    into.insert(into.end(), from.begin(), from.end());
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(left) + 1);
    // The merged block ends where the right one did, so the left one's last key goes.
    m_lasts.erase(m_lasts.begin() + static_cast<std::ptrdiff_t>(left));
    RebuildSizes();
}

// With blocks of 128 and 128 ahead and key at offset 4 of the third, the position is 256 + 4 + 1 =
// 261.
std::size_t RankIndex::Position(const RankKey& key) const {
    const std::size_t index = BlockFor(key);
    if (index == m_blocks.size()) return 0;
    const std::vector<RankKey>& block = m_blocks[index];
    const auto found = std::lower_bound(block.begin(), block.end(), key, RanksBefore);
    if (found == block.end() || !(*found == key)) return 0;
    return EntriesBefore(index) + static_cast<std::size_t>(found - block.begin()) + 1;
}

bool RankIndex::IsAmongFirst(const RankKey& key, std::size_t count) const {
    std::size_t seen = 0;
    for (const std::vector<RankKey>& block : m_blocks) {
        if (seen >= count) return false;
        const auto found = std::lower_bound(block.begin(), block.end(), key, RanksBefore);
        // The first entry not before key settles it: either it is key, or key is absent from the
        // board.
        if (found != block.end()) return *found == key && seen + static_cast<std::size_t>(found - block.begin()) < count;
        seen += block.size();
    }
    return false;
}

std::vector<RankKey> RankIndex::Top(std::size_t count) const {
    std::vector<RankKey> top;
    top.reserve(std::min(count, m_size));
    for (const std::vector<RankKey>& block : m_blocks) {
        for (const RankKey& key : block) {
            if (top.size() == count) return top;
            top.push_back(key);
        }
    }
    return top;
}

}  // namespace server
