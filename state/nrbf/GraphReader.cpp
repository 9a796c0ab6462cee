/*
 * Decodes a serialized object stream into a Graph in one forward pass, followed by two lookup
 * steps. GraphParser checks the header, then reads records until MessageEnd; ReadValue dispatches
 * on the record tag and recurses through the class and array readers as the data nests. Register
 * gives each object its index and enters its id in m_ids. References are stored unresolved,
 * because they may point forward, and are bound when the last record has been read. The readers
 * return false on failure, and the first message recorded by Fail becomes the error of the result.
 */
#include "state/nrbf/GraphReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "state/nrbf/ByteCursor.h"
#include "state/nrbf/IdTable.h"
#include "state/nrbf/Message.h"
#include "state/nrbf/Utf8.h"
#include "state/nrbf/ValueBlocks.h"

namespace nrbf {

namespace {

// The rank is read from the input, so this bounds the loops over dimensions in ReadBinaryArray.
constexpr int32_t kMaxRank = 32;
// Equals 2^31 - 1, the largest length a signed 32-bit count can carry; the product of a
// multidimensional array's lengths is held to it too.
constexpr uint64_t kMaxElements = 0x7FFF'FFFF;
// The last tick of the year 9999; ReadPrimitive refuses anything larger.
constexpr int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;
constexpr uint32_t kUnresolved = UINT32_MAX;  // a member reference's target before the last record is read

// Where a record stands decides which records may stand there.
enum class Place { TopLevel, Member, Element };

// Serves for one Parse call, which moves the finished graph out. Object references and class
// shapes are looked up again by index after nested reads, because those reads may grow the vectors
// and move their contents.
class GraphParser {
public:
    explicit GraphParser(std::span<const uint8_t> input) : m_in(input), m_ids(input.size() + 1) {
        m_graph.input = input;
        // A guess from the input's size that spares most regrowth; an object takes 9 bytes or more.
        m_graph.objects.reserve(input.size() / 24);
        m_graph.values.reserve(input.size() / 24);
        // A save's own classes and members, so that reading one grows neither.
        m_graph.classes.reserve(16);
        m_graph.members.reserve(128);
    }

    // The order matters: ResolveReferences and FindRoot look ids up in m_ids, which is complete
    // only after ReadRecords. The chain stops at the first step that fails, with m_error already
    // set.
    platform::Result<Graph> Parse() {
        if (!ReadHeader() || !ReadRecords() || !ResolveReferences() || !FindRoot()) {
            return platform::Result<Graph>::Fail(m_error);
        }
        return platform::Result<Graph>::Ok(std::move(m_graph));
    }

private:
    // ---- errors ----

    template <typename... Parts>
    [[gnu::cold, gnu::noinline]] bool Fail(size_t offset, const Parts&... parts) {
        // Only the first message is kept, so a later failure cannot hide the original cause. The
        // result is false so that a check can be written as condition || Fail(...).
        if (m_error.empty()) m_error = Message("at byte ", offset, ": ", parts...);
        return false;
    }
    // A failed cursor read does not advance, so the offset reported is where the missing value
    // should have started.
    bool Truncated(std::string_view what) { return Fail(m_in.Offset(), "the data ends inside ", what); }

    // ---- building blocks ----

    bool ReadInt(int32_t& out, std::string_view what) { return m_in.ReadLE(out) || Truncated(what); }
    bool ReadByte(uint8_t& out, std::string_view what) { return m_in.ReadU8(out) || Truncated(what); }

    // Refuses negative numbers, so callers can cast the result to an unsigned type without it
    // turning into a huge count. The offset is taken before the read so that the error names the
    // start of the number.
    bool ReadCount(int32_t& out, std::string_view what) {
        const size_t at = m_in.Offset();
        if (!ReadInt(out, what)) return false;
        return out >= 0 || Fail(at, what, " is negative (", out, ")");
    }

    // LengthPrefixedString: a 7-bit length of at most 5 bytes, then UTF-8.
    bool ReadString(std::string_view& out, std::string_view what) {
        const size_t at = m_in.Offset();
        uint32_t length = 0;
        // Each byte gives seven bits, lowest group first, and its top bit says whether another
        // follows. For example, 0xAC 0x02 gives 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            uint8_t part = 0;
            if (!ReadByte(part, what)) return false;
            // The fifth byte may fill only bits 28 to 30, which keeps the length below 2^31. A set
            // continuation bit also exceeds 0x07, so the loop ends here at the latest.
            if (shift == 28 && part > 0x07) return Fail(at, "the length of ", what, " is malformed");
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        // Checked here so that the error can give both numbers; ReadText below then cannot fail,
        // which is why its result is not looked at.
        if (length > m_in.Remaining()) {
            return Fail(at, what, " of ", length, " bytes, but only ", m_in.Remaining(), " remain");
        }
        m_in.ReadText(length, out);
        return IsUtf8(out) || Fail(at, what, " is not UTF-8");
    }

    bool ReadPrimitiveType(PrimitiveType& out, std::string_view what) {
        const size_t at = m_in.Offset();
        uint8_t type = 0;
        if (!ReadByte(type, what)) return false;
        // Checked before the cast, so later code sees only type codes that stand for a value.
        if (!IsValuePrimitive(type)) return Fail(at, "primitive type ", type, " of ", what, " is not a value type");
        out = static_cast<PrimitiveType>(type);
        return true;
    }

    // One primitive's raw bytes; out records where they are.
    bool ReadPrimitive(PrimitiveType type, Value& out) {
        // Filled in before the bytes are read: the error paths below use out.offset. For a typed
        // member value this is the offset after the tag and type bytes, not that of the record.
        out = Value{Value::Kind::Primitive, type, static_cast<uint32_t>(m_in.Offset()), 0, 0};
        // A decimal is stored as length-prefixed text, so the recorded offset is that of the
        // length prefix.
        if (type == PrimitiveType::Decimal) {
            std::string_view text;
            return ReadString(text, "a decimal");
        }
        // A character is one UTF-8 sequence with no length prefix, so the first byte decides how
        // many follow: 0xE2 starts a sequence of three, and two more are read.
        if (type == PrimitiveType::Char) {
            uint8_t lead = 0;
            if (!ReadByte(lead, "a character")) return false;
            const size_t length = Utf8SequenceLength(lead);
            std::string_view rest;
            // A length of 0 marks an invalid first byte and must be tested first, or length - 1
            // would wrap around.
            if (length == 0 || !m_in.ReadText(length - 1, rest)) return Fail(out.offset, "a character that is not UTF-8");
            // Puts the sequence back together, since the first byte was read apart from the rest.
            // The conditions keep rest from being indexed beyond its length.
            const char bytes[4] = {static_cast<char>(lead), length > 1 ? rest[0] : '\0', length > 2 ? rest[1] : '\0',
                                   length > 3 ? rest[2] : '\0'};
            return IsUtf8(std::string_view(bytes, length)) || Fail(out.offset, "a character that is not UTF-8");
        }
        if (type == PrimitiveType::DateTime) {
            uint64_t raw = 0;
            if (!m_in.ReadLE(raw)) return Truncated("a date-time");
            // The mask drops the bits that are not ticks before the range check. The eight bytes
            // in the input keep them, so whoever decodes the value from its offset has to mask
            // again.
            const int64_t ticks = static_cast<int64_t>(raw & kDateTimeTicksMask);
            return ticks <= kMaxDateTimeTicks || Fail(out.offset, "date-time ticks ", ticks, " lie past the year 9999");
        }
        return m_in.Skip(FixedSize(type)) || Truncated("a primitive value");
    }

    // ---- objects ----

    // Adds the object a record defines; index is its place in Graph::objects. The kind is set
    // at once: records nested inside may look the object up before it is complete.
    bool Register(int32_t id, size_t at, Object::Kind kind, uint32_t& index) {
        // The index is the place emplace_back fills below, so nothing may be added to objects in
        // between.
        index = static_cast<uint32_t>(m_graph.objects.size());
        if (!m_ids.Insert(id, index)) return Fail(at, "object id ", id, " is defined twice");
        // Fields are stored in place: a record built aside and copied in costs a stall per record.
        Object& object = m_graph.objects.emplace_back();
        object.kind = kind;
        object.id = id;
        object.offset = static_cast<uint32_t>(at);
        return true;
    }

    // A value standing for an object written in its place.
    Value ReferenceTo(uint32_t index) const {
        // The target is known already, so ResolveReferences passes over this value. Its offset is
        // that of the object's own record.
        const Object& object = m_graph.objects[index];
        return Value{Value::Kind::Reference, PrimitiveType::None, object.offset, object.id, index};
    }

    // Requires the library to have been defined earlier in the stream. With counts set, the name
    // also enters libraryUse, once per name even if two ids share it.
    bool CheckLibrary(int32_t id, size_t at, bool counts) {
        const auto it = std::find_if(m_graph.libraries.begin(), m_graph.libraries.end(),
                                     [&](const Library& l) { return l.id == id; });
        if (it == m_graph.libraries.end()) return Fail(at, "library id ", id, " is not defined before its use");
        if (counts && std::find(m_graph.libraryUse.begin(), m_graph.libraryUse.end(), it->name) == m_graph.libraryUse.end()) {
            m_graph.libraryUse.push_back(it->name);
        }
        return true;
    }

    // Expects the tag to be consumed already; at is the offset of that tag and serves only the
    // error message.
    bool ReadLibrary(size_t at) {
        int32_t id = 0;
        std::string_view name;
        if (!ReadInt(id, "a library record") || !ReadString(name, "a library name")) return false;
        const bool taken = std::any_of(m_graph.libraries.begin(), m_graph.libraries.end(),
                                       [&](const Library& l) { return l.id == id; });
        if (taken) return Fail(at, "library id ", id, " is defined twice");
        m_graph.libraries.push_back(Library{id, name});
        return true;
    }

    // The additional information of one member type, or of an array's element type.
    bool ReadTypeInfo(Member& member) {
        // Keeps only the primitive type. Class names and library ids are read to check them and to
        // move the cursor to the next member's information.
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return ReadPrimitiveType(member.primitive, "a member");
            case BinaryType::SystemClass: {
                std::string_view name;
                return ReadString(name, "a class name");
            }
            case BinaryType::Class: {
                std::string_view name;
                int32_t library = 0;
                const size_t at = m_in.Offset();
                // Passes false because naming a library in a member's declared type does not count
                // as a class record using it.
                return ReadString(name, "a class name") && ReadInt(library, "a class type") && CheckLibrary(library, at, false);
            }
            // The remaining member types have no additional bytes in the stream.
            default: return true;
        }
    }

    bool ReadBinaryType(BinaryType& out, std::string_view of) {
        const size_t at = m_in.Offset();
        uint8_t type = 0;
        if (!ReadByte(type, "member types")) return false;
        if (type > kLastBinaryType) return Fail(at, "unknown member type ", type, " of ", of);
        out = static_cast<BinaryType>(type);
        return true;
    }

    // ClassInfo, then MemberTypeInfo when the record has types, then the library id when it has one.
    bool ReadClassInfo(RecordType record, size_t at, int32_t& id) {
        // The two record types without member types leave each member at its default,
        // BinaryType::Object, so ReadClass reads a full record for each of their values.
        const bool withTypes = record == RecordType::ClassWithMembersAndTypes || record == RecordType::SystemClassWithMembersAndTypes;
        const bool withLibrary = record == RecordType::ClassWithMembersAndTypes || record == RecordType::ClassWithMembers;
        ClassInfo info;
        int32_t count = 0;
        if (!ReadInt(id, "a class record") || !ReadString(info.name, "a class name") || !ReadCount(count, "the member count")) {
            return false;
        }
        // Each member name takes at least its length byte, so a larger count cannot be true.
        // Refusing it here avoids growing the member list for a false claim.
        if (static_cast<size_t>(count) > m_in.Remaining()) {
            return Fail(at, "class ", info.name, " claims ", count, " members, but only ", m_in.Remaining(), " bytes remain");
        }
        info.firstMember = static_cast<uint32_t>(m_graph.members.size());
        info.memberCount = static_cast<uint32_t>(count);
        // Nothing nests among the names, so the members of one class lie side by side and
        // firstMember with memberCount describes them fully.
        for (uint32_t k = 0; k < info.memberCount; ++k) {
            if (!ReadString(m_graph.members.emplace_back().name, "a member name")) return false;
        }
        const auto member = [&](uint32_t k) -> Member& { return m_graph.members[info.firstMember + k]; };
        if (withTypes) {
            // Two passes, because the stream holds all the type bytes first and then the
            // additional information of all members.
            for (uint32_t k = 0; k < info.memberCount; ++k) {
                if (!ReadBinaryType(member(k).type, member(k).name)) return false;
            }
            for (uint32_t k = 0; k < info.memberCount; ++k) {
                if (!ReadTypeInfo(member(k))) return false;
            }
        }
        if (withLibrary) {
            const size_t libraryAt = m_in.Offset();
            if (!ReadInt(info.libraryId, "a class record") || !CheckLibrary(info.libraryId, libraryAt, true)) return false;
        }
        // A class with types starts as packed and loses that at the first member that does not
        // qualify. One with no members stays packed with zero bytes.
        info.packed = withTypes;
        for (uint32_t k = 0; info.packed && k < info.memberCount; ++k) {
            Member& m = member(k);
            const size_t size = FixedSize(m.primitive);
            // Date-times are checked one by one, so they are never packed.
            info.packed = m.type == BinaryType::Primitive && size != 0 && m.primitive != PrimitiveType::DateTime;
            // The offset is the sum of the sizes before it: Int32, Boolean and Int64 members lie
            // at 0, 4 and 5, and packedBytes ends at 13. These figures count only if packed is
            // still true after the loop.
            m.offset = info.packedBytes;
            info.packedBytes += static_cast<uint32_t>(size);
        }
        m_graph.classes.push_back(info);
        return true;
    }

    // Reads one class object: it finds or reads the shape, registers the object, then either skips
    // its packed bytes or reads a value per member.
    bool ReadClass(RecordType record, size_t at, int depth, uint32_t& objectIndex) {
        int32_t id = 0;
        uint32_t classIndex = 0;
        if (record == RecordType::ClassWithId) {
            int32_t metadataId = 0;
            if (!ReadInt(id, "a class record") || !ReadInt(metadataId, "a class record")) return false;
            if (!FindShape(metadataId, classIndex)) {
                return Fail(at, "metadata id ", metadataId, " names no earlier class record");
            }
        } else {
            if (!ReadClassInfo(record, at, id)) return false;
            classIndex = static_cast<uint32_t>(m_graph.classes.size() - 1);
        }
        // Copied, because nested class records append to classes and could leave a reference
        // dangling.
        const ClassInfo info = m_graph.classes[classIndex];
        // Every member value takes at least one byte; packed ones take exactly their size.
        const size_t needed = info.packed ? info.packedBytes : info.memberCount;
        if (needed > m_in.Remaining()) {
            return Fail(at, "the data ends before the member values of class ", info.name, " (", needed, " bytes needed, ",
                        m_in.Remaining(), " remain)");
        }
        // Registered before its members are read, so the object's index comes before those of the
        // objects nested in it, and a nested record reusing its id is caught.
        if (!Register(id, at, Object::Kind::Class, objectIndex)) return false;
        Object& object = m_graph.objects[objectIndex];
        // Set before any member is read, since a nested ClassWithId may name this very object as
        // the source of its shape.
        object.classInfo = classIndex;
        object.count = info.memberCount;
        if (info.packed) {
            // For a packed object this is a byte offset into the input, not an index into
            // Graph::values; ValueAt tells the two apart by the packed flag.
            object.first = static_cast<uint32_t>(m_in.Offset());
            return m_in.Skip(info.packedBytes);
        }
        // ValueAt finds member k at first + k, so one object's values must end up side by side
        // even though nested objects store theirs while this one is still open.
        m_blocks.Open();
        for (uint32_t k = 0; k < info.memberCount; ++k) {
            const Member member = m_graph.MemberOf(info, k);
            if (member.type == BinaryType::Primitive) {
                if (!ReadPrimitive(member.primitive, m_blocks.Next())) return false;  // nothing nests in a primitive
                continue;
            }
            Value value;  // aside: nested records may add values and move the range
            // Place::Member makes ReadNullRun refuse runs of nulls, so each member gets exactly
            // one value and the positions match the class shape.
            if (!ReadValue(depth + 1, Place::Member, value)) return false;
            m_blocks.Add(value);
        }
        // Close needs somewhere to put the count; object.count was already set from the shape.
        uint32_t count = 0;
        // Looked up again by index, as nested objects may have moved the vector and left the
        // reference above dangling.
        m_graph.objects[objectIndex].first = m_blocks.Close(count);
        return true;
    }

    bool ReadStringObject(size_t at, uint32_t& index) {
        int32_t id = 0;
        std::string_view text;
        if (!ReadInt(id, "a string record") || !ReadString(text, "a string") || !Register(id, at, Object::Kind::String, index)) return false;
        Object& object = m_graph.objects[index];
        // The length prefix takes one to five bytes, so the start of the text is worked out from
        // the view, which points into the input.
        object.first = static_cast<uint32_t>(text.data() - reinterpret_cast<const char*>(m_graph.input.data()));
        object.count = static_cast<uint32_t>(text.size());
        return true;
    }

    // ---- arrays ----

    bool ReadPrimitiveElements(size_t at, uint32_t objectIndex, PrimitiveType type, uint64_t length) {
        // Keeping this reference is fine here, because primitive elements register no objects.
        Object& object = m_graph.objects[objectIndex];
        object.elementType = type;
        object.first = static_cast<uint32_t>(m_in.Offset());
        object.count = static_cast<uint32_t>(length);
        object.length = static_cast<uint32_t>(length);
        const size_t size = FixedSize(type);
        // Variable-size elements have size 0 and are counted as one byte each, the least they can
        // take. An array of 1000 Int32 elements needs 4000 bytes.
        const uint64_t least = length * std::max<size_t>(size, 1);
        if (least > m_in.Remaining()) {
            return Fail(at, "an array of ", length, " elements needs ", least, " bytes, but only ", m_in.Remaining(), " remain");
        }
        // Fixed-size elements are passed over in one step. Date-times, characters and decimals go
        // through the loop below, which validates each one and finds where the next begins.
        if (size != 0 && type != PrimitiveType::DateTime) return m_in.Skip(static_cast<size_t>(least));
        Value element;
        for (uint64_t i = 0; i < length; ++i) {
            if (!ReadPrimitive(type, element)) return false;
        }
        return true;
    }

    // The length is not compared with the bytes left, because a run of nulls covers many elements
    // in a few bytes. Values are added only for records really read, so a large claimed length
    // reserves nothing.
    bool ReadObjectElements(size_t at, uint32_t objectIndex, uint64_t length, int depth) {
        m_blocks.Open();
        uint64_t filled = 0;
        for (;;) {
            filled += ReadPackedRun(depth + 1, length - filled);
            // Tested between the two ways of reading, so an empty array reads no record and one
            // filled by the packed run ends here.
            if (filled == length) break;
            Value element;  // aside: nested records may add values and move the range
            if (!ReadValue(depth + 1, Place::Element, element)) return false;
            // Keeps filled from passing length, which would make the unsigned difference wrap
            // around and the loop miss its end.
            if (element.kind == Value::Kind::NullRun && element.target > length - filled) {
                return Fail(element.offset, "a run of ", element.target, " nulls overflows the array of ", length,
                            " elements at byte ", at);
            }
            filled += element.kind == Value::Kind::NullRun ? element.target : 1;
            m_blocks.Add(element);
        }
        Object& object = m_graph.objects[objectIndex];
        // The count is of stored values and the length of elements. An array of five holding a
        // reference, a run of three nulls and another reference has count 3 and length 5.
        object.first = m_blocks.Close(object.count);
        object.length = static_cast<uint32_t>(length);
        return true;
    }

    // Most elements are value records of the shape the one before named, one after another:
    // those are taken here, up to `most` of them, without the general dispatch, straight into
    // the innermost range. The run stops at anything else or anything amiss, which the general
    // way then reads and, if need be, reports. The number of elements read.
    uint64_t ReadPackedRun(int depth, uint64_t most) {
        // Nothing can be taken before some ClassWithId has set the shape. Beyond the depth limit
        // the general way must read the record, as it reports the error.
        if (m_lastShape == UINT32_MAX || depth > kMaxDepth || !m_graph.classes[m_lastShape].packed) return 0;
        constexpr size_t kHeader = 9;  // type, object id, metadata id
        const ClassInfo& info = m_graph.classes[m_lastShape];
        const size_t stride = kHeader + info.packedBytes;
        // Only whole records that fit in the input are considered, which is what allows the
        // unchecked reads below. With 13 packed bytes the stride is 22, so 100 remaining bytes
        // give at most 4 records.
        const uint64_t fit = std::min<uint64_t>(most, m_in.Remaining() / stride);
        const uint8_t* const bytes = m_in.Bytes().data();
        std::vector<Value>& values = m_blocks.Tail();
        uint64_t read = 0;
        for (size_t at = m_in.Offset(); read < fit; ++read, at += stride) {
            int32_t id = 0;
            int32_t metadataId = 0;
            // Copied with memcpy because the ids lie at arbitrary offsets that need not be
            // aligned.
            std::memcpy(&id, bytes + at + 1, 4);
            std::memcpy(&metadataId, bytes + at + 5, 4);
            // Tested before anything is stored, so the record that ends the run is left untouched
            // for the general way.
            if (bytes[at] != static_cast<uint8_t>(RecordType::ClassWithId) || metadataId != m_lastMetadataId) break;
            const auto index = static_cast<uint32_t>(m_graph.objects.size());
            // A duplicate id ends the run with the cursor still to be placed before this record,
            // so ReadClass meets it again and Register reports it.
            if (!m_ids.Insert(id, index)) break;
            const auto offset = static_cast<uint32_t>(at);
            // Must set the same fields as Register and the packed branch of ReadClass do, with
            // first pointing just behind the nine header bytes.
            m_graph.objects.push_back(Object{Object::Kind::Class, PrimitiveType::None, true, id, offset, m_lastShape,
                                             offset + static_cast<uint32_t>(kHeader), info.memberCount, 0});
            values.push_back(Value{Value::Kind::Reference, PrimitiveType::None, offset, id, index});
        }
        // The cursor moves only now, past the records taken; read is at most fit, so the skip
        // cannot fail.
        m_in.Skip(read * stride);
        return read;
    }

    bool ReadArraySingle(RecordType record, size_t at, int depth, uint32_t& index) {
        int32_t id = 0;
        int32_t length = 0;
        if (!ReadInt(id, "an array record") || !ReadCount(length, "the array length")) return false;
        PrimitiveType type = PrimitiveType::None;
        // Only primitive arrays carry a type byte; object and string arrays go straight on to
        // their elements.
        if (record == RecordType::ArraySinglePrimitive && !ReadPrimitiveType(type, "an array")) return false;
        const bool primitive = record == RecordType::ArraySinglePrimitive;
        if (!Register(id, at, primitive ? Object::Kind::PrimitiveArray : Object::Kind::ObjectArray, index)) return false;
        const auto count = static_cast<uint64_t>(length);
        return primitive ? ReadPrimitiveElements(at, index, type, count)
                                                           : ReadObjectElements(at, index, count, depth);
    }

    bool ReadBinaryArray(size_t at, int depth, uint32_t& index) {
        int32_t id = 0;
        uint8_t kind = 0;
        int32_t rank = 0;
        if (!ReadInt(id, "an array record") || !ReadByte(kind, "an array record") || !ReadInt(rank, "an array record")) return false;
        if (kind > kLastBinaryArrayType) return Fail(at, "unknown array kind ", kind);
        if (rank < 1 || rank > kMaxRank) return Fail(at, "array rank ", rank, " is outside 1 to ", kMaxRank);
        const auto arrayKind = static_cast<BinaryArrayType>(kind);
        // Only the offset kinds store lower bounds. Reading them for another kind would swallow
        // the element type that follows the lengths.
        const bool withBounds = arrayKind == BinaryArrayType::SingleOffset || arrayKind == BinaryArrayType::JaggedOffset ||
                                arrayKind == BinaryArrayType::RectangularOffset;
        uint64_t elements = 1;
        for (int32_t d = 0; d < rank; ++d) {
            int32_t length = 0;
            if (!ReadCount(length, "an array length")) return false;
            // Both factors are below 2^31, so the product fits in 64 bits before it is checked.
            // Lengths 3 and 4 give 12 elements, while 65536 by 65536 gives 2^32 and is refused.
            elements *= static_cast<uint64_t>(length);
            if (elements > kMaxElements) return Fail(at, "the array has more than 2^31 elements");
        }
        bool zeroBased = true;
        for (int32_t d = 0; withBounds && d < rank; ++d) {
            int32_t bound = 0;
            // All the bounds are read even after one that is not zero, since the element type
            // comes after the last of them.
            if (!ReadInt(bound, "an array's lower bounds")) return false;
            zeroBased = zeroBased && bound == 0;
        }
        // A Member that stays out of the graph; it lets the element type be read by the same
        // functions as a class member's type.
        Member element;
        if (!ReadBinaryType(element.type, "an array's elements") || !ReadTypeInfo(element)) return false;
        const bool primitive = element.type == BinaryType::Primitive;
        if (!Register(id, at, primitive ? Object::Kind::PrimitiveArray : Object::Kind::ObjectArray, index)) return false;
        // The elements are stored as one flat list whatever the rank, so this flag tells users of
        // the graph whether position i is really index i.
        m_graph.objects[index].simple = rank == 1 && zeroBased && arrayKind != BinaryArrayType::Rectangular &&
                                        arrayKind != BinaryArrayType::RectangularOffset;
        return primitive ? ReadPrimitiveElements(at, index, element.primitive, elements)
                                                     : ReadObjectElements(at, index, elements, depth);
    }

    // ---- records ----

    bool ReadNullRun(RecordType record, size_t at, Place place, Value& out) {
        // In a class each value belongs to one member, so only array elements may be folded into a
        // run.
        if (place != Place::Element) return Fail(at, "a run of nulls outside an array");
        uint32_t count = 0;
        if (record == RecordType::ObjectNullMultiple256) {
            uint8_t small = 0;
            if (!ReadByte(small, "a run of nulls")) return false;
            count = small;
        } else {
            int32_t large = 0;
            if (!ReadCount(large, "a run of nulls")) return false;
            count = static_cast<uint32_t>(large);
        }
        // A run stands for at least one element; a run of zero would store a value that fills
        // nothing.
        if (count == 0) return Fail(at, "a run of zero nulls");
        // The number of nulls goes into target, so code that follows target must check the kind
        // first.
        out = Value{Value::Kind::NullRun, PrimitiveType::None, static_cast<uint32_t>(at), 0, count};
        return true;
    }

    // Always true, so it can end a chain of && in ReadValue. It must come after the record's
    // reader, which is what sets index.
    bool Refer(uint32_t index, Value& out) const {
        out = ReferenceTo(index);
        return true;
    }

    // One record where a value stands; objects are registered and out refers to them.
    bool ReadValue(int depth, Place place, Value& out) {
        // Goes round again only after a library record, which yields no value itself; any other
        // tag returns.
        for (;;) {
            const size_t at = m_in.Offset();
            uint8_t tag = 0;
            if (!ReadByte(tag, "a record")) return false;
            const auto record = static_cast<RecordType>(tag);
            uint32_t index = 0;
            switch (record) {
                case RecordType::BinaryLibrary:
                    if (!ReadLibrary(at)) return false;
                    continue;  // a library record may precede the record that uses it
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    // The depth is checked before ReadClass can recurse, and the tag is already
                    // consumed at this point.
                    return Nestable(depth, at) && ReadClass(record, at, depth, index) && Refer(index, out);
                case RecordType::BinaryObjectString: return ReadStringObject(at, index) && Refer(index, out);
                case RecordType::BinaryArray:
                    return Nestable(depth, at) && ReadBinaryArray(at, depth, index) && Refer(index, out);
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    return Nestable(depth, at) && ReadArraySingle(record, at, depth, index) && Refer(index, out);
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType type = PrimitiveType::None;
                    return InsideObject(place, at, tag) && ReadPrimitiveType(type, "a typed value") && ReadPrimitive(type, out);
                }
                case RecordType::MemberReference: {
                    int32_t id = 0;
                    if (!InsideObject(place, at, tag) || !ReadInt(id, "a member reference")) return false;
                    // The id may belong to an object further on, so it is not looked up yet;
                    // ResolveReferences fills in the target.
                    out = Value{Value::Kind::Reference, PrimitiveType::None, static_cast<uint32_t>(at), id, kUnresolved};
                    return true;
                }
                case RecordType::ObjectNull:
                    out = Value{Value::Kind::Null, PrimitiveType::None, static_cast<uint32_t>(at), 0, 0};
                    return InsideObject(place, at, tag);
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: return ReadNullRun(record, at, place, out);
                case RecordType::SerializedStreamHeader: return Fail(at, "a second serialization header");
                case RecordType::MessageEnd: return Fail(at, "MessageEnd inside an object");
                case RecordType::MethodCall:
                case RecordType::MethodReturn:
                    return Fail(at, "remoting record type ", tag, " does not belong in a save file");
                default: return Fail(at, "unknown record type ", tag);
            }
        }
    }

    bool Nestable(int depth, size_t at) {
        // Nested records are read by recursion, so this limit bounds the use of the call stack.
        // Objects outside any other stand at depth 0.
        return depth <= kMaxDepth || Fail(at, "objects nested deeper than ", kMaxDepth, " levels");
    }
    bool InsideObject(Place place, size_t at, uint8_t tag) {
        // Nulls, references and bare primitive values define no object, so outside a member or
        // element they would have nothing to belong to.
        return place != Place::TopLevel || Fail(at, "record type ", tag, " cannot stand outside an object");
    }

    bool ReadHeader() {
        uint8_t tag = 0;
        if (!m_in.ReadU8(tag) || tag != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            return Fail(0, "the data does not start with a serialization header");
        }
        int32_t headerId = 0;
        int32_t major = 0;
        int32_t minor = 0;
        if (!ReadInt(m_graph.rootId, "the serialization header") || !ReadInt(headerId, "the serialization header") ||
            !ReadInt(major, "the serialization header") || !ReadInt(minor, "the serialization header")) {
            return false;
        }
        if (major != 1 || minor != 0) {
            // Byte 9 is where the major version starts: one tag byte, four of root id and four of
            // header id come before it.
            return Fail(9, "format version ", major, ".", minor, ", expected 1.0");
        }
        return true;
    }

    bool ReadRecords() {
        for (;;) {
            const size_t at = m_in.Offset();
            if (m_in.AtEnd()) return Fail(at, "the data ends without a MessageEnd record");
            // Only peeks at the tag, because ReadValue reads it again itself.
            const auto record = static_cast<RecordType>(m_in.Bytes()[at]);
            if (record == RecordType::MessageEnd) {
                m_in.Skip(1);
                return true;  // bytes after MessageEnd are not part of the stream
            }
            // Handled here because ReadValue goes on to demand a value after a library, while at
            // this level MessageEnd may come next.
            if (record == RecordType::BinaryLibrary) {
                m_in.Skip(1);
                if (!ReadLibrary(at)) return false;
                continue;
            }
            // The object is already in the graph through Register, so the value referring to it
            // can be dropped.
            Value ignored;
            if (!ReadValue(0, Place::TopLevel, ignored)) return false;
        }
    }

    bool ResolveReferences() {
        for (Value& value : m_graph.values) {
            // The kind is tested first because a run of nulls keeps its count in target. Objects
            // written in place have their target already, and packed objects have no values to
            // visit.
            if (value.kind != Value::Kind::Reference || value.target != kUnresolved) continue;
            const std::optional<uint32_t> target = m_ids.Find(value.id);
            if (!target) return Fail(value.offset, "a reference to object id ", value.id, ", which is never defined");
            // From here on each reference in values holds a valid index, which Graph::Target
            // relies on when it indexes objects unchecked.
            value.target = *target;
        }
        return true;
    }

    bool FindRoot() {
        const std::optional<uint32_t> root = m_ids.Find(m_graph.rootId);
        // Byte 1 is where the header holds the root id, right after its tag.
        if (!root) return Fail(1, "the root object id ", m_graph.rootId, " is never defined");
        m_graph.root = *root;
        return true;
    }

    // The class shape an earlier object carries; runs of records name the same one.
    bool FindShape(int32_t metadataId, uint32_t& classIndex) {
        // The second test matters for metadata id 0, which equals the initial m_lastMetadataId
        // although no shape has been found yet. The remembered shape cannot go stale, because an
        // id is never defined twice.
        if (metadataId != m_lastMetadataId || m_lastShape == UINT32_MAX) {
            const std::optional<uint32_t> shape = m_ids.Find(metadataId);
            // The metadata id is an object's id, and that object may itself have borrowed its
            // shape. Strings and arrays have no class shape and are refused.
            if (!shape || m_graph.objects[*shape].kind != Object::Kind::Class) return false;
            m_lastMetadataId = metadataId;
            m_lastShape = m_graph.objects[*shape].classInfo;
        }
        classIndex = m_lastShape;
        return true;
    }

    ByteCursor m_in;
    IdTable m_ids;
    // Set together with m_lastShape, and only by FindShape; ReadPackedRun compares records against
    // the pair.
    int32_t m_lastMetadataId = 0;
    uint32_t m_lastShape = UINT32_MAX;
    Graph m_graph;
    // Must stay declared after m_graph, since members are initialised in order and this one is
    // given m_graph.values.
    ValueBlocks m_blocks{m_graph.values};
    // Empty until something fails; Fail uses that to tell whether a message is already kept.
    std::string m_error;
};

}  // namespace

// Uses a new parser for each call, as ids, remembered shape and error all belong to one input.
platform::Result<Graph> ReadGraph(std::span<const uint8_t> input) { return GraphParser(input).Parse(); }

}  // namespace nrbf
