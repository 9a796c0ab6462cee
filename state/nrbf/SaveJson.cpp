// The save graph as JSON ("nrbf-oracle/1"): what the reference serializer's dump prints, key
// for key and line for line. It walks the graph, not SaveData, so date-times keep the raw bits
// the file holds. It runs only on graphs that decode, so every member is where the schema says.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>

#include "platform/text/Json.h"
#include "state/nrbf/GraphReader.h"
#include "state/nrbf/SaveCodec.h"
#include "state/nrbf/SlotCache.h"

namespace nrbf {

namespace {

// Pads with zeros up to the asked number of digits, the "0x" not counted: Hex(0x3F800000, 8) gives
// "0x3F800000". The buffer fits the widest case in use, 2 + 16 digits and the ending zero.
std::string Hex(uint64_t value, int digits) {
    char text[20];
    std::snprintf(text, sizeof text, "0x%0*" PRIX64, digits, value);
    return text;
}

// Seven significant digits when they read back as the same float, nine otherwise.
std::string FloatText(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (bits == 0x8000'0000u) return "-0";
    // NaN has to leave before the loop below, since it never compares equal to itself and no
    // read-back could match.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    for (const int digits : {7, 9}) {
        // 0.1f passes at seven digits as "0.1". 16777216 becomes "1.677722E+07", which reads back
        // as 16777220, so the second pass prints "16777216". Nine digits identify every float, so
        // nothing follows a second pass.
        std::snprintf(text, sizeof text, "%.*G", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

// Writes one graph as text, appending to m_out as it goes. The Print overloads are chosen by the
// type of their second argument, a null pointer that is never read through. The third argument is
// the depth, which matters only to values that spread over several lines. The graph is borrowed
// and must outlive the dump.
class JsonDump {
public:
    explicit JsonDump(const Graph& graph) : m_graph(graph), m_slots(graph) {}

    std::string Document() {
        m_out += "{\n  \"format\": \"nrbf-oracle/1\",\n  \"libraries\": [";
        for (size_t i = 0; i < m_graph.libraryUse.size(); ++i) {
            m_out += (i > 0 ? ", " : "") + platform::JsonQuote(m_graph.libraryUse[i], platform::JsonCharset::Ascii);
        }
        m_out += "],\n  \"root\": ";
        PrintObject<SaveData>(m_graph.objects[m_graph.root], 1);
        m_out += "\n}\n";
        // m_out is a member, so a plain return would copy it. The move leaves it spent: call
        // Document once per dump.
        return std::move(m_out);
    }

private:
    void Indent(int depth) { m_out.append(static_cast<size_t>(2 * depth), ' '); }

    // Copies instead of casting, because a value may start at any byte of the input and need not
    // be aligned for T.
    template <typename T>
    T Load(const nrbf::Value& value) const {
        T out;
        std::memcpy(&out, m_graph.input.data() + value.offset, sizeof(T));
        return out;
    }

    // ---- one value per field kind ----

    void Print(const nrbf::Value& value, int*, int) { m_out += std::to_string(Load<int32_t>(value)); }
    // Any non-zero byte counts as true. It is compared as a byte, since a bool object may hold
    // nothing but 0 or 1.
    void Print(const nrbf::Value& value, bool*, int) { m_out += m_graph.input[value.offset] != 0 ? "true" : "false"; }

    // The bits stand beside the text because "NaN" alone would lose which NaN it was. 1.0f prints
    // as bits "0x3F800000" and value "1".
    void Print(const nrbf::Value& value, float*, int) {
        const auto bits = Load<uint32_t>(value);
        float number = 0;
        std::memcpy(&number, &bits, sizeof number);
        m_out += "{\"bits\": \"" + Hex(bits, 8) + "\", \"value\": \"" + FloatText(number) + "\"}";
    }

    // The raw word splits into ticks under the mask and the kind above the shift. The kind is
    // printed as a number, so the time itself is built as Unspecified. Ticks that make no valid
    // time still print, with "out-of-range" as their text.
    void Print(const nrbf::Value& value, platform::DateTime*, int) {
        const auto raw = Load<uint64_t>(value);
        const auto ticks = static_cast<int64_t>(raw & kDateTimeTicksMask);
        const std::optional<platform::DateTime> time = platform::DateTime::FromTicks(ticks, platform::DateTimeKind::Unspecified);
        m_out += "{\"raw\": \"" + Hex(raw, 16) + "\", \"kind\": " + std::to_string(raw >> kDateTimeKindShift) +
                 ", \"ticks\": " + std::to_string(ticks) + ", \"text\": \"" +
                 (time ? time->Format("yyyy-MM-dd'T'HH:mm:ss.fffffff") : "out-of-range") + "\"}";
    }

    void Print(const nrbf::Value& value, std::optional<std::string>*, int) {
        const nrbf::Object* string = m_graph.Target(value);
        m_out += string != nullptr ? platform::JsonQuote(m_graph.Text(*string), platform::JsonCharset::Ascii) : "null";
    }

    template <typename Element>
    void PrimitiveList(const nrbf::Value& value) {
        // For these arrays, first is a byte offset into the input, where the elements lie packed.
        // Each gets a temporary Value so that the scalar Print can read it: the third int is at
        // first + 2 * 4.
        const nrbf::Object* array = m_graph.Target(value);
        if (array == nullptr) {
            m_out += "null";
            return;
        }
        m_out += '[';
        for (uint32_t i = 0; i < array->length; ++i) {
            if (i > 0) m_out += ", ";
            const nrbf::Value element{nrbf::Value::Kind::Primitive, array->elementType,
                                      static_cast<uint32_t>(array->first + i * sizeof(Element)), 0, 0};
            Print(element, static_cast<Element*>(nullptr), 0);
        }
        m_out += ']';
    }
    // These two are plain overloads, so they win over the std::vector<E> template below, which
    // expects elements that are class objects.
    void Print(const nrbf::Value& value, std::vector<int>*, int) { PrimitiveList<int>(value); }
    void Print(const nrbf::Value& value, std::vector<bool>*, int) { PrimitiveList<bool>(value); }

    void Print(const nrbf::Value& value, SystemLanguage*, int) {
        const nrbf::Object& record = *m_graph.Target(value);
        const ClassInfo& info = m_graph.ClassOf(record);
        for (uint32_t k = 0; k < info.memberCount; ++k) {
            if (m_graph.MemberOf(info, k).name == kEnumValueMember) Print(m_graph.ValueAt(record, k), static_cast<int*>(nullptr), 0);
        }
    }

    void Print(const nrbf::Value& value, Account*, int depth) { PrintObject<Account>(*m_graph.Target(value), depth); }

    template <typename E>
    void Print(const nrbf::Value& value, std::vector<E>*, int depth) {
        const nrbf::Object* array = m_graph.Target(value);
        if (array == nullptr) {
            m_out += "null";
            return;
        }
        if (array->count == 0) {
            m_out += "[]";
            return;
        }
        m_out += "[\n";
        for (uint32_t i = 0; i < array->count; ++i) {
            Indent(depth + 1);
            // Here first is an index into Graph::values, unlike in PrimitiveList, and each value
            // there leads to an element object.
            const nrbf::Object& element = *m_graph.Target(m_graph.values[array->first + i]);
            if constexpr (Schema<E>::kValueRecord) {
                InlineRecord<E>(element);
            } else {
                PrintObject<E>(element, depth + 1);
            }
            m_out += i + 1 < array->count ? ",\n" : "\n";
        }
        Indent(depth);
        m_out += ']';
    }

    // ---- class objects ----

    template <typename T, typename Each>
    void Members(const nrbf::Object& object, Each&& each) {
        std::string_view missing;
        // Slots turn a schema index into a position in the record, so output follows the schema
        // even if the file lists members otherwise. For returns null on a mismatch; the
        // dereference relies on DecodeSave having accepted the bytes.
        const std::vector<uint32_t>& slots = *m_slots.For<T>(object.classInfo, missing);
        for (size_t k = 0; k < Schema<T>::kMembers.size(); ++k) {
            const auto& member = Schema<T>::kMembers[k];
            const nrbf::Value value = m_graph.ValueAt(object, slots[k]);
            // The visit recovers the field's static type: an int Account::* alternative reaches
            // the callback as a null int*, which selects the int Print.
            std::visit([&](auto field) { each(k, member.name, value, static_cast<FieldType<decltype(field)>*>(nullptr)); },
                       member.field);
        }
    }

    // The depth is that of the line holding the opening brace, and the closing brace returns to
    // it. No newline follows, as the caller decides whether a comma comes next.
    template <typename T>
    void PrintObject(const nrbf::Object& object, int depth) {
        m_out += "{\n";
        Members<T>(object, [&](size_t k, std::string_view name, const nrbf::Value& value, auto* kind) {
            Indent(depth + 1);
            m_out += platform::JsonQuote(name, platform::JsonCharset::Ascii) + ": ";
            Print(value, kind, depth + 1);
            m_out += k + 1 < Schema<T>::kMembers.size() ? ",\n" : "\n";
        });
        Indent(depth);
        m_out += '}';
    }

    template <typename T>
    void InlineRecord(const nrbf::Object& object) {
        m_out += '{';
        Members<T>(object, [&](size_t k, std::string_view name, const nrbf::Value& value, auto* kind) {
            m_out += (k > 0 ? ", " : "") + platform::JsonQuote(name, platform::JsonCharset::Ascii) + ": ";
            // Depth 0 will do, since value records hold only numbers and flags, whose Print
            // ignores it.
            Print(value, kind, 0);
        });
        m_out += '}';
    }

    const Graph& m_graph;
    SlotCache m_slots;
    std::string m_out;
};

}  // namespace

// DecodeSave acts as the gate: its error is passed on, and its result is otherwise unused. The
// graph is then read from the same bytes, which must stay alive until the text is built.
platform::Result<std::string> DumpSaveJson(std::string_view bytes) {
    const platform::Result<LoadedSave> decoded = DecodeSave(bytes);
    if (!decoded) return platform::Result<std::string>::Fail(decoded.error());
    try {
        const platform::Result<Graph> graph = ReadGraph(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return platform::Result<std::string>::Ok(JsonDump(graph.value()).Document());
    } catch (const std::bad_alloc&) {
        return platform::Result<std::string>::Fail("at byte 0: out of memory while printing the save");
    }
}

}  // namespace nrbf
