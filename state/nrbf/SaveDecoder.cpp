// Graph -> SaveData: walks the schema from the root, following references by object index,
// and checks every value against the member's kind before it is stored.
//
// References may share an object, so what is copied out is counted: a file may make the
// account at most kCopiesPerInputByte times its own size. Sharing in files writers make stays
// far below that (a string written once for a handful of members), so only files built to
// multiply themselves meet the bound. The character array, which would multiply everything in
// a character, is refused past the game's four characters before anything is copied.

#include <cstring>
#include <new>
#include <span>
#include <string>
#include <type_traits>

#include "state/Character.h"
#include "state/nrbf/GraphReader.h"
#include "state/nrbf/SaveCodec.h"
#include "state/nrbf/SlotCache.h"
#include "state/nrbf/ValuePath.h"

namespace nrbf {

namespace {

constexpr size_t kCopiesPerInputByte = 16;
constexpr size_t kCopySlack = 64 * 1024;  // a blank account's fixed members, whatever the file's size
constexpr size_t kSchemaDepth = 4;        // SaveData, Account, Player, a record: how deep class objects are read

class SaveDecoder {
public:
    explicit SaveDecoder(const Graph& graph)
        : m_graph(graph), m_slots(graph), m_layouts(graph.classes.size()), m_copyBudget(kCopiesPerInputByte * graph.input.size() + kCopySlack) {
        m_path.reserve(kSchemaDepth);
    }

    platform::Result<SaveData> Decode() {
        SaveData save;
        const Object& root = m_graph.objects[m_graph.root];
        const Value rootValue{Value::Kind::Reference, PrimitiveType::None, root.offset, root.id, m_graph.root};
        if (!ReadObject(rootValue, save, Where{nullptr, "root", -1}) || !CheckCharacters(save)) {
            return platform::Result<SaveData>::Fail(m_error);
        }
        return platform::Result<SaveData>::Ok(std::move(save));
    }

private:
    bool Fail(uint32_t offset, const std::string& reason) {
        if (m_error.empty()) m_error = "at byte " + std::to_string(offset) + ": " + reason;
        return false;
    }
    bool Mismatch(const Value& value, const Where& where, std::string_view expected) {
        return Fail(value.offset, where.Path() + ": expected " + std::string(expected) + ", found " + Describe(m_graph, value));
    }

    // Takes `bytes` from what the file may make the decoder copy; false once it would pass it.
    bool Copy(size_t bytes, const Value& value, const Where& where) {
        if (bytes <= m_copyBudget) {
            m_copyBudget -= bytes;
            return true;
        }
        return Fail(value.offset, where.Path() + ": the file's references would copy out more than " +
                                      std::to_string(kCopiesPerInputByte) + " times its size");
    }

    template <typename T>
    T Load(uint32_t offset) const {
        T out;
        std::memcpy(&out, m_graph.input.data() + offset, sizeof(T));
        return out;
    }

    const Object* PrimitiveArray(const Value& value, PrimitiveType element) const {
        const Object* array = m_graph.Target(value);
        const bool fits = array != nullptr && array->kind == Object::Kind::PrimitiveArray && array->simple &&
                          array->elementType == element;
        return fits ? array : nullptr;
    }

    // ---- one value per field kind ----

    bool Read(const Value& value, int& out, const Where& where) {
        if (value.kind != Value::Kind::Primitive || value.type != PrimitiveType::Int32) return Mismatch(value, where, "an Int32");
        out = Load<int32_t>(value.offset);
        return true;
    }

    bool Read(const Value& value, bool& out, const Where& where) {
        if (value.kind != Value::Kind::Primitive || value.type != PrimitiveType::Boolean) return Mismatch(value, where, "a Boolean");
        out = m_graph.input[value.offset] != 0;
        return true;
    }

    bool Read(const Value& value, float& out, const Where& where) {
        if (value.kind != Value::Kind::Primitive || value.type != PrimitiveType::Single) return Mismatch(value, where, "a Single");
        out = Load<float>(value.offset);
        return true;
    }

    // Local times are stored as universal ticks and come back as local time in the zone in
    // force; kind 3 (local, in an ambiguous daylight-saving hour) counts as local.
    bool Read(const Value& value, platform::DateTime& out, const Where& where) {
        if (value.kind != Value::Kind::Primitive || value.type != PrimitiveType::DateTime) return Mismatch(value, where, "a DateTime");
        const uint64_t raw = Load<uint64_t>(value.offset);
        const auto ticks = static_cast<int64_t>(raw & kDateTimeTicksMask);
        const auto kind = static_cast<unsigned>(raw >> kDateTimeKindShift);
        using platform::DateTimeKind;
        if (kind >= 2) {
            out = platform::DateTime::FromTicks(ticks, DateTimeKind::Utc)->ToLocalTime();
        } else {
            out = *platform::DateTime::FromTicks(ticks, kind == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
        }
        return true;
    }

    bool Read(const Value& value, std::optional<std::string>& out, const Where& where) {
        if (value.kind == Value::Kind::Null) {
            out.reset();
            return true;
        }
        const Object* string = m_graph.Target(value);
        if (string == nullptr || string->kind != Object::Kind::String) return Mismatch(value, where, "a string");
        if (!Copy(string->count, value, where)) return false;
        out = std::string(m_graph.Text(*string));
        return true;
    }

    // A null array reads as an empty one.
    bool Read(const Value& value, std::vector<int>& out, const Where& where) {
        out.clear();
        if (value.kind == Value::Kind::Null) return true;
        const Object* array = PrimitiveArray(value, PrimitiveType::Int32);
        if (array == nullptr) return Mismatch(value, where, "an Int32 array");
        if (!Copy(size_t{array->length} * sizeof(int32_t), value, where)) return false;
        out.resize(array->length);
        if (!out.empty()) std::memcpy(out.data(), m_graph.input.data() + array->first, out.size() * sizeof(int32_t));
        return true;
    }

    bool Read(const Value& value, std::vector<bool>& out, const Where& where) {
        out.clear();
        if (value.kind == Value::Kind::Null) return true;
        const Object* array = PrimitiveArray(value, PrimitiveType::Boolean);
        if (array == nullptr) return Mismatch(value, where, "a Boolean array");
        if (!Copy(array->length / 8 + 1, value, where)) return false;  // a bit each
        const std::span<const uint8_t> bytes = m_graph.input.subspan(array->first, array->length);
        out.assign(bytes.size(), false);
        for (size_t i = 0; i < bytes.size(); ++i) out[i] = bytes[i] != 0;
        return true;
    }

    bool Read(const Value& value, SystemLanguage& out, const Where& where) {
        const Object* record = m_graph.Target(value);
        if (record == nullptr || record->kind != Object::Kind::Class || m_graph.ClassOf(*record).name != kLanguageClass) {
            return Mismatch(value, where, "class SystemLanguage");
        }
        const ClassInfo& info = m_graph.ClassOf(*record);
        for (uint32_t k = 0; k < info.memberCount; ++k) {
            if (m_graph.MemberOf(info, k).name != kEnumValueMember) continue;
            int number = 0;
            if (!Read(m_graph.ValueAt(*record, k), number, Where{&where, kEnumValueMember, -1})) return false;
            out = static_cast<SystemLanguage>(number);
            return true;
        }
        return Fail(record->offset, where.Path() + ": class SystemLanguage has no member value__");
    }

    bool Read(const Value& value, Account& out, const Where& where) { return ReadObject(value, out, where); }

    template <typename E>
    bool Read(const Value& value, std::vector<E>& out, const Where& where) {
        out.clear();
        if (value.kind == Value::Kind::Null) return true;
        const Object* array = m_graph.Target(value);
        if (array == nullptr || array->kind != Object::Kind::ObjectArray || !array->simple) {
            return Mismatch(value, where, "an array of " + std::string(Schema<E>::kName));
        }
        if constexpr (std::is_same_v<E, Player>) {
            if (array->length > static_cast<uint32_t>(Character::MAX_CHARACTER)) {
                return Fail(array->offset, where.Path() + ": " + std::to_string(array->length) + " characters; the game has " +
                                               std::to_string(Character::MAX_CHARACTER));
            }
        }
        const uint32_t first = array->first;
        const uint32_t count = array->count;
        if (!Copy(size_t{count} * sizeof(E), value, where)) return false;
        out.reserve(count);  // each element is made once, where it stays
        for (uint32_t i = 0; i < count; ++i) {
            const Value& element = m_graph.values[first + i];
            if constexpr (Schema<E>::kValueRecord) {
                if (const uint8_t* packed = PackedBytes<E>(element)) {
                    LoadPacked(packed, out.emplace_back());
                    continue;
                }
            }
            if (!ReadObject(element, out.emplace_back(), Where{&where, {}, i})) return false;
        }
        return true;
    }

    // ---- value records in packed shapes ----

    enum class Layout : uint8_t { Canonical, Other };
    struct ShapeLayout {
        const char* schemaName = nullptr;  // the schema class the layout was judged for
        Layout layout = Layout::Other;
    };

    // The thousands of inventory records are copied straight from their bytes when their shape
    // lists the members as the schema does (as every writer we know does): those bytes, or
    // nullptr for any other shape, which goes the checked way and so says what is wrong with it.
    template <typename T>
    const uint8_t* PackedBytes(const Value& value) {
        const Object* object = m_graph.Target(value);
        if (object == nullptr || object->kind != Object::Kind::Class) return nullptr;
        if (LayoutOf<T>(object->classInfo) != Layout::Canonical) return nullptr;
        return m_graph.input.data() + object->first;
    }

    // Cached per shape and keyed by the schema's own name text, so a record costs no text
    // comparison: a shape carries one class name, so it can be canonical for one T only.
    template <typename T>
    Layout LayoutOf(uint32_t shape) {
        ShapeLayout& cached = m_layouts[shape];
        if (cached.schemaName != Schema<T>::kName.data()) {
            cached = ShapeLayout{Schema<T>::kName.data(), IsCanonical<T>(m_graph.classes[shape]) ? Layout::Canonical : Layout::Other};
        }
        return cached.layout;
    }

    template <typename T>
    bool IsCanonical(const ClassInfo& info) const {
        constexpr size_t kCount = Schema<T>::kMembers.size();
        if (!info.packed || info.name != Schema<T>::kName || info.memberCount != kCount) return false;
        return [&]<size_t... K>(std::index_sequence<K...>) {
            const auto matches = [&](size_t k, PrimitiveType type) {
                const Member& member = m_graph.MemberOf(info, static_cast<uint32_t>(k));
                return member.name == Schema<T>::kMembers[k].name && member.type == BinaryType::Primitive &&
                       member.primitive == type;
            };
            return (matches(K, kPrimitiveOf<T, K>) && ...);
        }(std::make_index_sequence<kCount>{});
    }

    // ---- class objects ----

    template <typename T>
    bool ReadObject(const Value& value, T& out, const Where& where) {
        const Object* object = m_graph.Target(value);
        const std::string_view expected = Schema<T>::kName;
        if (object == nullptr || object->kind != Object::Kind::Class) return Mismatch(value, where, "class " + std::string(expected));
        for (const uint32_t open : m_path) {
            if (open == value.target) {
                return Fail(value.offset, where.Path() + ": a reference cycle back to object id " + std::to_string(object->id));
            }
        }
        std::string_view missing;
        const std::vector<uint32_t>* slots = m_slots.For<T>(object->classInfo, missing);
        if (slots == nullptr && missing.empty()) return Mismatch(value, where, "class " + std::string(expected));
        if (slots == nullptr) {
            return Fail(object->offset, where.Path() + ": class " + std::string(Schema<T>::kName) + " has no member " +
                                            std::string(missing));
        }
        m_path.push_back(value.target);
        bool read = true;
        for (size_t k = 0; read && k < Schema<T>::kMembers.size(); ++k) {
            const auto& member = Schema<T>::kMembers[k];
            const Value memberValue = m_graph.ValueAt(*object, (*slots)[k]);
            read = std::visit([&](auto field) { return Read(memberValue, out.*field, Where{&where, member.name, -1}); },
                              member.field);
        }
        m_path.pop_back();
        return read;
    }

    // Every account the game builds has four characters, and the game indexes all four.
    bool CheckCharacters(const SaveData& save) {
        const size_t count = save.m_Account.m_Player.size();
        if (count >= static_cast<size_t>(Character::MAX_CHARACTER)) return true;
        const Object& root = m_graph.objects[m_graph.root];
        return Fail(root.offset, "the account holds " + std::to_string(count) + " characters; the game needs " +
                                     std::to_string(Character::MAX_CHARACTER));
    }

    const Graph& m_graph;
    SlotCache m_slots;
    std::vector<ShapeLayout> m_layouts;  // by class shape index
    std::vector<uint32_t> m_path;  // class objects being read, innermost last
    size_t m_copyBudget;           // bytes the file may still make us copy out
    std::string m_error;
};

platform::Result<LoadedSave> Decode(std::string_view bytes) {
    if (bytes.size() > SaveData::kMaxSaveBytes) {
        return platform::Result<LoadedSave>::Fail("at byte " + std::to_string(SaveData::kMaxSaveBytes) + ": the data is longer than any save (" +
                                                  std::to_string(SaveData::kMaxSaveBytes) + " bytes)");
    }
    const auto input = std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const platform::Result<Graph> graph = ReadGraph(input);
    if (!graph) return platform::Result<LoadedSave>::Fail(graph.error());
    platform::Result<SaveData> save = SaveDecoder(graph.value()).Decode();
    if (!save) return platform::Result<LoadedSave>::Fail(save.error());
    LoadedSave loaded{std::move(save).value(), {}};
    for (const std::string_view library : graph->libraryUse) loaded.libraries.emplace_back(library);
    return platform::Result<LoadedSave>::Ok(std::move(loaded));
}

}  // namespace

// What the bounds above leave (a machine short of memory) is a refusal like any other.
platform::Result<LoadedSave> DecodeSave(std::string_view bytes) {
    try {
        return Decode(bytes);
    } catch (const std::bad_alloc&) {
        return platform::Result<LoadedSave>::Fail("at byte 0: out of memory while reading the save");
    }
}

}  // namespace nrbf
