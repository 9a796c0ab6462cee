#pragma once
// Writes save streams by hand, record by record, for the tests that need streams our writer
// never makes: damaged, hostile or simply ordered differently.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

class StreamBuilder {
public:
    // A member of a class record: its name, member type and the type's additional byte
    // (primitive type) or class name (Class, with library 2).
    struct Member {
        std::string_view name;
        uint8_t type;
        uint8_t primitive = 0;
        std::string_view className = {};
    };

    StreamBuilder& U8(uint8_t value) {
        m_bytes.push_back(static_cast<char>(value));
        return *this;
    }
    StreamBuilder& I32(int32_t value) { return Raw(&value, sizeof value); }
    StreamBuilder& U64(uint64_t value) { return Raw(&value, sizeof value); }
    StreamBuilder& Text(std::string_view text) {  // a length-prefixed string
        for (size_t length = text.size();; length >>= 7) {
            U8(static_cast<uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
            if (length <= 0x7F) break;
        }
        m_bytes.append(text);
        return *this;
    }
    StreamBuilder& Bytes(std::string_view bytes) {
        m_bytes.append(bytes);
        return *this;
    }

    StreamBuilder& Header(int32_t root = 1, int32_t major = 1) { return U8(0).I32(root).I32(-1).I32(major).I32(0); }
    StreamBuilder& Library(int32_t id = 2, std::string_view name = "GameCode") { return U8(12).I32(id).Text(name); }
    StreamBuilder& End() { return U8(11); }
    StreamBuilder& String(int32_t id, std::string_view text) { return U8(6).I32(id).Text(text); }
    StreamBuilder& Reference(int32_t id) { return U8(9).I32(id); }
    // ClassWithMembersAndTypes up to its member values.
    StreamBuilder& Class(int32_t id, std::string_view name, std::initializer_list<Member> members, int32_t library = 2) {
        U8(5).I32(id).Text(name).I32(static_cast<int32_t>(members.size()));
        for (const Member& m : members) Text(m.name);
        for (const Member& m : members) U8(m.type);
        for (const Member& m : members) {
            if (m.type == 0 || m.type == 7) U8(m.primitive);
            if (m.type == 4) Text(m.className).I32(2);
        }
        return I32(library);
    }
    // The root record SaveData (id 1) up to its one member's value.
    StreamBuilder& SaveDataRecord() { return Class(1, "SaveData", {{"m_Account", 4, 0, "Account"}}); }
    // Header, library, then the root record up to its member value.
    static StreamBuilder Rooted() {
        StreamBuilder b;
        b.Header().Library().SaveDataRecord();
        return b;
    }

    size_t Size() const { return m_bytes.size(); }
    const std::string& Str() const { return m_bytes; }

private:
    StreamBuilder& Raw(const void* value, size_t size) {
        m_bytes.append(static_cast<const char*>(value), size);
        return *this;
    }

    std::string m_bytes;
};
