#pragma once
// Appends little-endian values to a growing buffer; fixed-size writes compile to plain stores.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace nrbf {

class ByteSink {
public:
    explicit ByteSink(size_t capacity) { m_bytes.resize(capacity); }

    template <typename T>
    void Put(T value) {
        std::memcpy(Grow(sizeof(T)), &value, sizeof(T));
    }
    void Append(std::string_view bytes) {
        if (!bytes.empty()) std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
    }
    // Room for count bytes, written by the caller.
    char* Claim(size_t count) { return Grow(count); }
    std::string Take() {
        m_bytes.resize(m_size);
        return std::move(m_bytes);
    }

private:
    char* Grow(size_t count) {
        if (m_size + count > m_bytes.size()) [[unlikely]] Expand(count);
        char* const at = m_bytes.data() + m_size;
        m_size += count;
        return at;
    }
    [[gnu::noinline]] void Expand(size_t count) { m_bytes.resize(2 * (m_size + count)); }

    std::string m_bytes;  // the first m_size bytes are written
    size_t m_size = 0;
};

}  // namespace nrbf
