#include "server/RankIndex.h"

#include <algorithm>
#include <iterator>

namespace server {

namespace {

// A split leaves two blocks of half this; a block below a quarter joins a neighbour when both
// fit in one. So there are at most about n / 384 blocks and a position sums that many sizes.
constexpr std::size_t kMaxBlock = 1024;
constexpr std::size_t kMinBlock = kMaxBlock / 4;

}  // namespace

bool RanksBefore(const RankKey& a, const RankKey& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.reached != b.reached) return a.reached < b.reached;
    return a.account < b.account;
}

void RankIndex::Assign(std::vector<RankKey> keys) {
    std::sort(keys.begin(), keys.end(), RanksBefore);
    m_blocks.clear();
    m_size = keys.size();
    for (std::size_t at = 0; at < keys.size(); at += kMaxBlock / 2) {
        const std::size_t end = std::min(keys.size(), at + kMaxBlock / 2);
        m_blocks.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(at), keys.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

std::size_t RankIndex::BlockFor(const RankKey& key) const {
    const auto found = std::partition_point(m_blocks.begin(), m_blocks.end(),
                                            [&key](const std::vector<RankKey>& block) { return RanksBefore(block.back(), key); });
    return static_cast<std::size_t>(found - m_blocks.begin());
}

void RankIndex::Insert(const RankKey& key) {
    ++m_size;
    if (m_blocks.empty()) {
        m_blocks.push_back({key});
        return;
    }
    const std::size_t index = std::min(BlockFor(key), m_blocks.size() - 1);
    std::vector<RankKey>& block = m_blocks[index];
    block.insert(std::lower_bound(block.begin(), block.end(), key, RanksBefore), key);
    if (block.size() <= kMaxBlock) return;
    const auto middle = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
    std::vector<RankKey> upper(middle, block.end());
    block.erase(middle, block.end());
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(upper));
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
    } else {
        MergeIfSmall(index);
    }
    return true;
}

void RankIndex::MergeIfSmall(std::size_t index) {
    if (m_blocks[index].size() >= kMinBlock) return;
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
}

std::size_t RankIndex::Position(const RankKey& key) const {
    const std::size_t index = BlockFor(key);
    if (index == m_blocks.size()) return 0;
    const std::vector<RankKey>& block = m_blocks[index];
    const auto found = std::lower_bound(block.begin(), block.end(), key, RanksBefore);
    if (found == block.end() || !(*found == key)) return 0;
    std::size_t before = 0;
    for (std::size_t i = 0; i < index; ++i) before += m_blocks[i].size();
    return before + static_cast<std::size_t>(found - block.begin()) + 1;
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
