// SaveData -> bytes, in the order the reference serializer uses: the root and the account
// first, then every array and object in the order first referenced (breadth first). Ids count
// up from 1; a value record written inline takes the next id negated. The first record of each
// class carries its members and types, later ones name it by id. Equal strings are written
// once and referenced after.

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "state/nrbf/ByteSink.h"
#include "state/nrbf/Format.h"
#include "state/nrbf/SaveCodec.h"
#include "state/nrbf/SaveSchema.h"

namespace nrbf {

namespace {

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr size_t kClassWithIdBytes = 9;  // type, object id, class id

// What a member's declared type says, written once per class.
struct TypeInfo {
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // Class
};
using Shape = std::vector<std::pair<std::string, TypeInfo>>;  // member names and types

template <typename F>
TypeInfo TypeInfoOf() {
    if constexpr (std::is_same_v<F, int>) return {BinaryType::Primitive, PrimitiveType::Int32, {}};
    else if constexpr (std::is_same_v<F, bool>) return {BinaryType::Primitive, PrimitiveType::Boolean, {}};
    else if constexpr (std::is_same_v<F, float>) return {BinaryType::Primitive, PrimitiveType::Single, {}};
    else if constexpr (std::is_same_v<F, platform::DateTime>) return {BinaryType::Primitive, PrimitiveType::DateTime, {}};
    else if constexpr (std::is_same_v<F, std::optional<std::string>>) return {BinaryType::String, PrimitiveType::None, {}};
    else if constexpr (std::is_same_v<F, std::vector<int>>) return {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}};
    else if constexpr (std::is_same_v<F, std::vector<bool>>) return {BinaryType::PrimitiveArray, PrimitiveType::Boolean, {}};
    else if constexpr (std::is_same_v<F, SystemLanguage>) return {BinaryType::Class, PrimitiveType::None, std::string(kLanguageClass)};
    else if constexpr (std::is_same_v<F, Account>) return {BinaryType::Class, PrimitiveType::None, std::string(Schema<Account>::kName)};
    else return {BinaryType::Class, PrimitiveType::None, std::string(Schema<typename ElementOf<F>::type>::kName) + "[]"};
}

// The classes a save holds, each with its place in Writer::m_classIds.
template <typename T>
constexpr size_t kClassSlot = [] {
    constexpr bool same[] = {std::is_same_v<T, SaveData>,       std::is_same_v<T, Account>,        std::is_same_v<T, Player>,
                             std::is_same_v<T, EquipedWeapons>, std::is_same_v<T, EquipedItems>,   std::is_same_v<T, InventoryWeapons>,
                             std::is_same_v<T, InventoryItems>, std::is_same_v<T, SystemLanguage>};
    size_t slot = 0;
    while (!same[slot]) ++slot;
    return slot;
}();
constexpr size_t kClassCount = kClassSlot<SystemLanguage> + 1;

class Writer {
public:
    explicit Writer(std::string_view library) : m_library(library) {}

    std::string Encode(const SaveData& save) {
        Byte(RecordType::SerializedStreamHeader);
        Int(kRootId);
        Int(-1);  // header id
        Int(1);   // major version
        Int(0);   // minor version
        Byte(RecordType::BinaryLibrary);
        Int(kLibraryId);
        String(m_library);
        m_nextId = kLibraryId + 1;
        WriteClass(save, kRootId);
        for (size_t i = 0; i < m_pending.size(); ++i) {
            const Pending pending = m_pending[i];  // the queue grows while this one is written
            std::visit([&](auto object) { WriteObject(*object, pending.id); }, pending.object);
        }
        Byte(RecordType::MessageEnd);
        return m_out.Take();
    }

private:
    using Queued = std::variant<const Account*, const Player*, const std::vector<int>*, const std::vector<bool>*,
                                const std::vector<Player>*, const std::vector<EquipedWeapons>*,
                                const std::vector<EquipedItems>*, const std::vector<InventoryWeapons>*,
                                const std::vector<InventoryItems>*>;
    struct Pending {
        Queued object;
        int32_t id;
    };

    // ---- bytes ----

    void Byte(uint8_t value) { m_out.Put(value); }
    void Byte(RecordType record) { Byte(static_cast<uint8_t>(record)); }
    void Byte(BinaryType type) { Byte(static_cast<uint8_t>(type)); }
    void Byte(PrimitiveType type) { Byte(static_cast<uint8_t>(type)); }
    void Int(int32_t value) { m_out.Put(value); }
    void String(std::string_view text) {
        for (size_t length = text.size();; length >>= 7) {
            Byte(static_cast<uint8_t>((length & 0x7F) | (length > 0x7F ? 0x80 : 0)));
            if (length <= 0x7F) break;
        }
        m_out.Append(text);
    }

    // ---- member values ----

    void WriteValue(int value) { Int(value); }
    void WriteValue(bool value) { Byte(static_cast<uint8_t>(value ? 1 : 0)); }
    void WriteValue(float value) { m_out.Put(value); }
    // A local time goes in as universal ticks with the local kind.
    void WriteValue(const platform::DateTime& value) {
        using platform::DateTimeKind;
        const platform::DateTime stored = value.Kind() == DateTimeKind::Local ? value.ToUniversalTime() : value;
        m_out.Put(static_cast<uint64_t>(stored.Ticks()) | (uint64_t{static_cast<uint8_t>(value.Kind())} << kDateTimeKindShift));
    }
    void WriteValue(const std::optional<std::string>& value) {
        if (!value) return Byte(RecordType::ObjectNull);
        for (const auto& [text, id] : m_strings) {
            if (text == *value) {
                Byte(RecordType::MemberReference);
                return Int(id);
            }
        }
        const int32_t id = m_nextId++;
        m_strings.emplace_back(*value, id);
        Byte(RecordType::BinaryObjectString);
        Int(id);
        String(*value);
    }
    // The enumeration: an inline record of its own whose one member is the number.
    void WriteValue(SystemLanguage value) {
        static const Shape shape{{std::string(kEnumValueMember), TypeInfoOf<int>()}};
        WriteRecord<SystemLanguage>(kLanguageClass, -m_nextId++, shape, [&] { Int(static_cast<int32_t>(value)); });
    }
    // Arrays and objects are written later; here only a reference to them.
    template <typename F>
    void WriteValue(const F& object) {
        const int32_t id = m_nextId++;
        m_pending.push_back(Pending{&object, id});
        Byte(RecordType::MemberReference);
        Int(id);
    }

    // ---- records ----

    // A class record of class C: the full shape the first time the class is written, its id after.
    template <typename C, typename WriteMembers>
    void WriteRecord(std::string_view name, int32_t id, const Shape& shape, WriteMembers&& writeMembers) {
        int32_t& classId = m_classIds[kClassSlot<C>];
        if (classId != 0) {
            ClassWithIdHeader(m_out.Claim(kClassWithIdBytes), id, classId);
            writeMembers();
            return;
        }
        classId = id;
        Byte(RecordType::ClassWithMembersAndTypes);
        Int(id);
        String(name);
        Int(static_cast<int32_t>(shape.size()));
        for (const auto& member : shape) String(member.first);
        for (const auto& member : shape) Byte(member.second.type);
        for (const auto& member : shape) {
            const TypeInfo& info = member.second;
            if (info.type == BinaryType::Primitive || info.type == BinaryType::PrimitiveArray) Byte(info.primitive);
            if (info.type == BinaryType::Class) {
                String(info.className);
                Int(kLibraryId);
            }
        }
        Int(kLibraryId);
        writeMembers();
    }

    template <typename T>
    static const Shape& ShapeOf() {
        static const Shape shape = [] {
            Shape members;
            for (const auto& member : Schema<T>::kMembers) {
                std::visit([&](auto field) { members.emplace_back(member.name, TypeInfoOf<FieldType<decltype(field)>>()); },
                           member.field);
            }
            return members;
        }();
        return shape;
    }

    template <typename T>
    void WriteClass(const T& object, int32_t id) {
        WriteRecord<T>(Schema<T>::kName, id, ShapeOf<T>(), [&] {
            if constexpr (Schema<T>::kValueRecord) {
                WritePacked(object);
            } else {
                for (const auto& member : Schema<T>::kMembers) {
                    std::visit([&](auto field) { WriteValue(object.*field); }, member.field);
                }
            }
        });
    }

    // A value record's members in one go: they are all fixed-size numbers and flags.
    template <typename T>
    void WritePacked(const T& record) {
        StorePacked(m_out.Claim(kPackedSize<T>), record);
    }

    void WriteObject(const Account& account, int32_t id) { WriteClass(account, id); }
    void WriteObject(const Player& player, int32_t id) { WriteClass(player, id); }

    void WriteObject(const std::vector<int>& values, int32_t id) {
        ArrayHeader(id, values.size(), PrimitiveType::Int32);
        m_out.Append(std::string_view(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(int)));
    }

    void WriteObject(const std::vector<bool>& values, int32_t id) {
        ArrayHeader(id, values.size(), PrimitiveType::Boolean);
        char* at = m_out.Claim(values.size());
        for (const bool value : values) *at++ = value ? 1 : 0;
    }

    void ArrayHeader(int32_t id, size_t length, PrimitiveType type) {
        Byte(RecordType::ArraySinglePrimitive);
        Int(id);
        Int(static_cast<int32_t>(length));
        Byte(type);
    }

    // Class arrays: one dimension, lower bound 0; characters by reference, value records inline.
    template <typename E>
    void WriteObject(const std::vector<E>& elements, int32_t id) {
        Byte(RecordType::BinaryArray);
        Int(id);
        Byte(static_cast<uint8_t>(BinaryArrayType::Single));
        Int(1);  // rank
        Int(static_cast<int32_t>(elements.size()));
        Byte(BinaryType::Class);
        String(Schema<E>::kName);
        Int(kLibraryId);
        if constexpr (Schema<E>::kValueRecord) {
            WriteValueRecords(elements);
        } else {
            for (const E& element : elements) WriteValue(element);
        }
    }

    // The first record names the class (with its shape, the first time); the rest refer to it
    // and go into one stretch of the buffer. Stores through the buffer may alias the writer's
    // own fields, so they are made from locals, not from one Put after another.
    template <typename E>
    void WriteValueRecords(const std::vector<E>& records) {
        if (records.empty()) return;
        WriteClass(records.front(), -m_nextId++);
        constexpr size_t kStride = kClassWithIdBytes + kPackedSize<E>;
        const int32_t classId = m_classIds[kClassSlot<E>];
        int32_t id = m_nextId;
        char* at = m_out.Claim(kStride * (records.size() - 1));
        for (size_t i = 1; i < records.size(); ++i, at += kStride) {
            ClassWithIdHeader(at, -id++, classId);
            StorePacked(at + kClassWithIdBytes, records[i]);
        }
        m_nextId = id;
    }

    static void ClassWithIdHeader(char* at, int32_t id, int32_t classId) {
        at[0] = static_cast<char>(RecordType::ClassWithId);
        std::memcpy(at + 1, &id, sizeof id);
        std::memcpy(at + 5, &classId, sizeof classId);
    }

    std::string_view m_library;
    ByteSink m_out{32 * 1024};  // a full account takes some 28 kB
    int32_t m_nextId = 1;
    std::vector<Pending> m_pending;                          // objects referenced, not yet written
    std::vector<std::pair<std::string_view, int32_t>> m_strings;  // strings written (the save's own), with their ids
    std::array<int32_t, kClassCount> m_classIds{};                // each class's first record id; 0 (no id) until written
};

}  // namespace

std::string EncodeSave(const SaveData& save, std::string_view libraryName) { return Writer(libraryName).Encode(save); }

}  // namespace nrbf
