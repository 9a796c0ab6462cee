#pragma once
// Reads little-endian values from a byte range without ever passing its end: every read says
// whether the bytes were there, and the position is the byte offset errors name.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace nrbf {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    size_t Offset() const { return m_at; }
    size_t Remaining() const { return m_bytes.size() - m_at; }
    bool AtEnd() const { return m_at == m_bytes.size(); }
    std::span<const uint8_t> Bytes() const { return m_bytes; }

    bool Skip(size_t count) {
        if (count > Remaining()) return false;
        m_at += count;
        return true;
    }
    bool ReadU8(uint8_t& out) {
        if (Remaining() < 1) return false;
        out = m_bytes[m_at++];
        return true;
    }
    template <typename T>
    bool ReadLE(T& out) {
        if (Remaining() < sizeof(T)) return false;
        std::memcpy(&out, m_bytes.data() + m_at, sizeof(T));  // the format and this machine are little-endian
        m_at += sizeof(T);
        return true;
    }
    // The next count bytes as text, without copying.
    bool ReadText(size_t count, std::string_view& out) {
        if (count > Remaining()) return false;
        out = std::string_view(reinterpret_cast<const char*>(m_bytes.data() + m_at), count);
        m_at += count;
        return true;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

static_assert(std::endian::native == std::endian::little, "the save format is little-endian");

}  // namespace nrbf
