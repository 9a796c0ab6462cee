/*
 * Feeds damaged, crafted and oversized save files to the loader and checks that it refuses them
 * with the right reason at the right byte. The small cases build a stream with StreamBuilder, or
 * patch a real save, and return the bytes with the offset the error should name; ErrorOf decodes
 * them and one loop compares both. Other tests cut a valid save at many lengths, read unusual but
 * valid streams, and limit memory through AllocationCeiling. That object acts on the whole
 * process, so inputs are built before it starts and results are judged after it ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/SAVE.h"
#include "state/nrbf/GraphReader.h"
#include "state/nrbf/SaveCodec.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/state/AllocationCeiling.h"
#include "tests/state/HostileShapes.h"
#include "tests/state/StateTestSupport.h"
#include "tests/state/StreamBuilder.h"

namespace {

struct Hostile {
    std::string bytes;
    size_t offset;  // where the error must point
};

// Holds a function rather than finished bytes, so a stream is built when its case runs, not while
// the static table is being set up.
struct HostileCase {
    const char* name;
    std::function<Hostile()> make;
    const char* reason;  // a piece of the message
};

// An empty text means the save loaded, so callers that look for a reason or a byte position fail
// on an input that was accepted by mistake.
std::string ErrorOf(const std::string& bytes) {
    const platform::Result<nrbf::LoadedSave> loaded = nrbf::DecodeSave(bytes);
    return loaded ? std::string() : loaded.error();
}

// A stream whose last record is `bad`, written where the root's member value stands; the
// error must point `into` bytes past the record's start.
Hostile AtAccount(const std::function<void(StreamBuilder&)>& bad, size_t into = 0) {
    StreamBuilder b = StreamBuilder::Rooted();
    // Taken before the bad record is written: its start is the size of what precedes it.
    const size_t at = b.Size();
    bad(b);
    b.End();
    return {b.Str(), at + into};
}

// The same for a top-level record after the root, which refers to it as its account.
Hostile AfterRoot(const std::function<void(StreamBuilder&)>& bad, size_t into = 0) {
    StreamBuilder b = StreamBuilder::Rooted();
    // The reference completes the root's one member, so the next record is read at the top level.
    b.Reference(3);
    const size_t at = b.Size();
    bad(b);
    b.End();
    return {b.Str(), at + into};
}

constexpr size_t kAfterIdAndTag = 5;  // a record's type byte and object id

// Changes the first place where from occurs, which must exist: std::string::replace throws when
// find returns npos. A replacement of the same length leaves later records where they were.
Hostile Replaced(const std::string& bytes, const std::string& from, const std::string& to, size_t offset) {
    std::string out = bytes;
    out.replace(out.find(from), from.size(), to);
    return {out, offset};
}

platform::Result<nrbf::Graph> GraphOf(const std::string& bytes) {
    return nrbf::ReadGraph(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The full account with all four characters naming the first one's weapon inventory, whose
// records after the first all refer to the first, to about `size` bytes: within the four
// characters, yet each 5-byte reference would copy a whole record four times.
std::string OneInventoryRecordSharedByAll(size_t size) {
    const std::string& bytes = FullAccountFile();
    const platform::Result<nrbf::Graph> graph = GraphOf(bytes);
    std::vector<const nrbf::Object*> characters;
    for (const nrbf::Object& object : graph->objects) {
        if (object.kind == nrbf::Object::Kind::Class && graph->ClassOf(object).name == "Player") characters.push_back(&object);
    }
    const nrbf::ClassInfo& character = graph->ClassOf(*characters[0]);
    uint32_t slot = 0;
    while (graph->MemberOf(character, slot).name != "m_InventoryWeapons") ++slot;
    const nrbf::Value inventoryReference = graph->ValueAt(*characters[0], slot);
    const nrbf::Object& inventory = graph->objects[inventoryReference.target];
    const nrbf::Object& firstRecord = *graph->Target(graph->values[inventory.first]);
    const nrbf::Object& secondRecord = *graph->Target(graph->values[inventory.first + 1]);
    const nrbf::Object& lastRecord = *graph->Target(graph->values[inventory.first + inventory.count - 1]);
    // The records after the first reuse its shape, so such a record is a type byte, its own id and
    // the shape's id, 1 + 4 + 4 = 9 bytes, followed by its packed values.
    const size_t inventoryEnd = lastRecord.offset + 9 + graph->ClassOf(lastRecord).packedBytes;

    const size_t removed = inventoryEnd - secondRecord.offset;
    std::string out = bytes;
    for (const nrbf::Object* each : characters) {
        // The byte skipped is the reference's type; the 4 bytes after it are the id, which now
        // names the first character's inventory for all four.
        std::memcpy(out.data() + graph->ValueAt(*each, slot).offset + 1, &inventoryReference.id, 4);
    }
    // Each reference takes 5 bytes, and the record kept in full adds the final 1. With 1000 bytes
    // of room that is 200 references and a count of 201; the division rounds down, so the file
    // does not grow past size.
    const auto count = static_cast<int32_t>((size + removed - bytes.size()) / 5 + 1);
    std::memcpy(out.data() + inventory.offset + 10, &count, 4);  // after type, id, kind and rank
    StreamBuilder references;
    for (int32_t i = 1; i < count; ++i) references.Reference(firstRecord.id);
    // Comes last because it moves whatever follows; the positions patched above were measured in
    // the unchanged file.
    out.replace(secondRecord.offset, removed, references.Str());
    return out;
}

const std::string& NewAccountFile() {
    static const std::string bytes = nrbf::EncodeSave(SaveData(GameWeapons(), 10), "GameCode");
    return bytes;
}

// Some offsets are fixed numbers. The header is a type byte and four 4-byte numbers, 17 bytes, so
// the major version stands at 1 + 4 + 4 = 9 and the next record at 17. The library record adds a
// type byte, an id and a name with its length, 1 + 4 + 9 = 14, which puts the root at 31. In a
// string's length each byte gives 7 bits, lowest first: E8 07 is 104 + 7 * 128 = 1000.
const HostileCase kCases[] = {
    {"empty input", [] { return Hostile{"", 0}; }, "does not start with a serialization header"},
    {"another format", [] { return Hostile{"PK\x03\x04", 0}; }, "does not start with a serialization header"},
    {"header cut short", [] { return Hostile{std::string("\0\1\0", 3), 1}; }, "ends inside the serialization header"},
    {"version 2.0", [] { return Hostile{StreamBuilder().Header(1, 2).End().Str(), 9}; }, "format version 2.0, expected 1.0"},
    {"no MessageEnd", [] { return Hostile{StreamBuilder().Header().Library().Str(), 31}; }, "ends without a MessageEnd"},
    {"unknown record type", [] { return Hostile{StreamBuilder().Header().U8(0x20).Str(), 17}; }, "unknown record type 32"},
    {"remoting record", [] { return Hostile{StreamBuilder().Header().U8(21).Str(), 17}; }, "remoting record type 21"},
    {"a second header", [] { return Hostile{StreamBuilder().Header().Header().Str(), 17}; }, "a second serialization header"},
    {"a value record at the top level", [] { return Hostile{StreamBuilder().Header().U8(10).End().Str(), 17}; },
     "cannot stand outside an object"},
    {"an object id defined twice",
     [] {
         StreamBuilder b;
         b.Header(5).String(5, "a");
         const size_t at = b.Size();
         return Hostile{b.String(5, "b").End().Str(), at};
     },
     "object id 5 is defined twice"},
    {"a library id defined twice",
     [] {
         StreamBuilder b;
         b.Header().Library(2, "A");
         const size_t at = b.Size();
         return Hostile{b.Library(2, "B").End().Str(), at};
     },
     "library id 2 is defined twice"},
    {"a reference that is never defined", [] { return AtAccount([](StreamBuilder& b) { b.Reference(99); }); },
     "object id 99, which is never defined"},
    {"a root that is never defined", [] { return Hostile{StreamBuilder().Header(7).String(5, "x").End().Str(), 1}; },
     "root object id 7 is never defined"},
    {"references forming a cycle", [] { return AtAccount([](StreamBuilder& b) { b.Reference(1); }); },
     "a reference cycle back to object id 1"},
    {"a reference to the wrong kind of record", [] { return AtAccount([](StreamBuilder& b) { b.String(3, "not an account"); }); },
     "root.m_Account: expected class Account, found a string"},
    {"a root of another class",
     [] {
         StreamBuilder b;
         b.Header().Library();
         const size_t at = b.Size();
         return Hostile{b.Class(1, "Weapon", {}).End().Str(), at};
     },
     "root: expected class SaveData, found class Weapon"},
    {"a string longer than the data",
     [] { return AtAccount([](StreamBuilder& b) { b.U8(6).I32(3).U8(0xE8).U8(0x07); }, kAfterIdAndTag); },
     "a string of 1000 bytes, but only 1 remain"},
    {"a primitive array longer than the data",
     [] { return AfterRoot([](StreamBuilder& b) { b.U8(15).I32(3).I32(1'000'000'000).U8(8); }); },
     "an array of 1000000000 elements needs 4000000000 bytes"},
    {"an object array longer than the data",
     [] { return AfterRoot([](StreamBuilder& b) { b.U8(16).I32(3).I32(0x7FFFFFFF).U8(10); }, 10); },
     "MessageEnd inside an object"},
    {"a run of nulls past the array's end",
     [] { return AfterRoot([](StreamBuilder& b) { b.U8(16).I32(3).I32(100).U8(14).I32(1000); }, 9); },
     "a run of 1000 nulls overflows the array of 100"},
    {"a run of zero nulls", [] { return AfterRoot([](StreamBuilder& b) { b.U8(16).I32(3).I32(1).U8(13).U8(0); }, 9); },
     "a run of zero nulls"},
    {"a run of nulls outside an array", [] { return AtAccount([](StreamBuilder& b) { b.U8(13).U8(3); }); },
     "a run of nulls outside an array"},
    {"more members than bytes", [] { return AfterRoot([](StreamBuilder& b) { b.U8(5).I32(3).Text("Account").I32(1'000'000); }); },
     "class Account claims 1000000 members"},
    {"a shape reused past the data",
     [] {
         StreamBuilder b = StreamBuilder::Rooted();
         b.Reference(3).Class(4, "Big", {{"a", 0, 8}, {"b", 0, 8}, {"c", 0, 8}, {"d", 0, 8}, {"e", 0, 8}, {"f", 0, 8}});
         // Six 4-byte numbers complete the first record. The next one borrows its shape and so
         // needs another 24 bytes, but just the MessageEnd byte is left.
         for (int i = 0; i < 6; ++i) b.I32(i);
         const size_t at = b.Size();
         return Hostile{b.U8(1).I32(5).I32(4).End().Str(), at};
     },
     "the data ends before the member values of class Big (24 bytes needed, 1 remain)"},
    {"a negative array length",
     [] { return AfterRoot([](StreamBuilder& b) { b.U8(15).I32(3).I32(-1).U8(8); }, kAfterIdAndTag); },
     "the array length is negative"},
    {"a malformed string length",
     [] { return AtAccount([](StreamBuilder& b) { b.U8(6).I32(3).Bytes("\xFF\xFF\xFF\xFF\x7F"); }, kAfterIdAndTag); },
     "the length of a string is malformed"},
    {"a string that is not UTF-8", [] { return AtAccount([](StreamBuilder& b) { b.String(3, "\xC3\x28"); }, kAfterIdAndTag); },
     "a string is not UTF-8"},
    {"an overlong UTF-8 form", [] { return AtAccount([](StreamBuilder& b) { b.String(3, "\xC0\xAF"); }, kAfterIdAndTag); },
     "a string is not UTF-8"},
    {"a UTF-8 surrogate", [] { return AtAccount([](StreamBuilder& b) { b.String(3, "\xED\xA0\x80"); }, kAfterIdAndTag); },
     "a string is not UTF-8"},
    {"a class name that is not UTF-8",
     [] { return AfterRoot([](StreamBuilder& b) { b.Class(3, "Acc\xFF", {}); }, kAfterIdAndTag); }, "a class name is not UTF-8"},
    {"nesting too deep",
     [] {
         StreamBuilder b = StreamBuilder::Rooted();
         b.Reference(3);
         size_t at = 0;
         // Nests 34 records, each inside the one before, as depth runs from 0 to 33 with a limit
         // of 32. The offset kept is the last one's start, so the 33 before it have to be
         // accepted. No End is written, since reading stops there.
         for (int depth = 0; depth <= nrbf::kMaxDepth + 1; ++depth) {
             at = b.Size();
             b.Class(3 + depth, "Nest", {{"inner", 2}});
         }
         return Hostile{b.Str(), at};
     },
     "objects nested deeper than 32 levels"},
    {"a shape id that names no earlier class",
     [] { return AfterRoot([](StreamBuilder& b) { b.U8(1).I32(3).I32(9); }); }, "metadata id 9 names no earlier class record"},
    {"a library that is not defined",
     [] {
         StreamBuilder b;
         // The shape alone is enough: the undefined library is noticed before a member value is
         // read, so none is written.
         b.Header().Library().Class(1, "SaveData", {{"m_Account", 4, 0, "Account"}}, 7);
         return Hostile{b.Str(), b.Size() - 4};  // the library id ends the record's shape
     },
     "library id 7 is not defined"},
    // The type byte follows the tag, id, name "Account", member count and member name "m".
    {"a shape id that names an array still being read",
     [] {
         StreamBuilder b;
         // An array with id 5 and one element; the element then claims that same id as its shape,
         // though the array around it is no class.
         b.Header(5).U8(16).I32(5).I32(1);
         const size_t at = b.Size();
         return Hostile{b.U8(1).I32(6).I32(5).End().Str(), at};
     },
     "metadata id 5 names no earlier class record"},
    {"a value record of another class of the same size",
     [] {
         // An item record naming the equipped-weapon shape (three numbers each): the second
         // item of the first character.
         std::string bytes = NewAccountFile();
         const std::string itemShape("\x71\xFF\xFF\xFF", 4);  // -143, the first item record
         // Type byte 1, object id -144, then the shape id -143, low byte first: 0x70 and 0x71
         // stand for 112 - 256 and 113 - 256.
         const size_t at = bytes.find(std::string("\x01\x70\xFF\xFF\xFF", 5) + itemShape);
         // Skips the type byte and the record's own id, 1 + 4 bytes. Both shapes take the same
         // space, so the records after this one still line up and it takes a check of the class to
         // notice the swap.
         bytes.replace(at + 5, 4, std::string("\xDC\xFF\xFF\xFF", 4));  // -36, the first equipped weapon
         return Hostile{bytes, at};
     },
     "root.m_Account.m_Player[0].m_InventoryItems[1]: expected class InventoryItems, found class EquipedWeapons"},
    {"an unknown member type", [] { return AfterRoot([](StreamBuilder& b) { b.Class(3, "Account", {{"m", 9}}); }, 19); },
     "unknown member type 9 of m"},
    {"primitive type 4", [] { return AfterRoot([](StreamBuilder& b) { b.Class(3, "Account", {{"m", 0, 4}}); }, 20); },
     "primitive type 4 of a member is not a value type"},
    {"a date-time past the year 9999",
     [] {
         StreamBuilder b = StreamBuilder::Rooted();
         b.Reference(3).Class(3, "Account", {{"t", 0, 13}});
         const size_t at = b.Size();
         // The top two bits of the number are a kind flag and the rest counts ticks of 100 ns.
         // With those 62 bits set the count is about 4.6e18, past the 3.155e18 at which the year
         // 9999 ends.
         return Hostile{b.U64(0x3FFF'FFFF'FFFF'FFFFull).End().Str(), at};
     },
     "lie past the year 9999"},
    {"an array rank of 0", [] { return AfterRoot([](StreamBuilder& b) { b.U8(7).I32(3).U8(0).I32(0); }); },
     "array rank 0 is outside 1 to 32"},
    {"more than 2^31 elements",
     [] { return AfterRoot([](StreamBuilder& b) { b.U8(7).I32(3).U8(2).I32(2).I32(70000).I32(70000); }); },
     "the array has more than 2^31 elements"},
    {"MessageEnd inside an object", [] { return AtAccount([](StreamBuilder& b) { b.End(); }); }, "MessageEnd inside an object"},
    {"an account without a member",
     [] { return Replaced(NewAccountFile(), "m_nWave", "m_nWavX", 81); }, "root.m_Account: class Account has no member m_nWave"},
    {"a member of the wrong type",
     [] {
         StreamBuilder b;
         b.Header().Library().Class(1, "SaveData", {{"m_Account", 0, 8}});
         const size_t at = b.Size();
         return Hostile{b.I32(5).End().Str(), at};
     },
     "root.m_Account: expected class Account, found primitive type 8"},
    {"an account with three characters",
     [] {
         SaveData save(GameWeapons(), 10);
         save.GetAccount().m_Player.pop_back();
         return Hostile{nrbf::EncodeSave(save, "GameCode"), 31};
     },
     "the account holds 3 characters; the game needs 4"},
};

}  // namespace

TEST(HostileSave, EachDefenceGivesItsErrorAtItsOffset) {
    for (const HostileCase& c : kCases) {
        const Hostile hostile = c.make();
        const std::string error = ErrorOf(hostile.bytes);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // A search with rfind from position 0 can match at the start alone, so this demands the
        // prefix with the exact offset.
        EXPECT_EQ(error.rfind("at byte " + std::to_string(hostile.offset) + ": ", 0), 0u) << c.name << ": " << error;
    }
}

// Cut at the start of every record, a byte either side of it, and anywhere in the header and
// the account's shape: each prefix fails, says where, and a cut at a record says the data ended.
TEST(HostileSave, EveryTruncationFailsAndRecordBoundariesSaySoPlainly) {
    const std::string& bytes = ReadBytes(SaveFixture("rich.bin"));
    const platform::Result<nrbf::Graph> graph =
        nrbf::ReadGraph(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(graph) << graph.error();
    std::vector<bool> boundary(bytes.size(), false);
    std::vector<bool> cut(bytes.size(), false);
    for (size_t length = 0; length < 800; ++length) cut[length] = true;
    for (const nrbf::Object& object : graph->objects) {
        boundary[object.offset] = true;
        // An object cannot start at byte 0, where the header stands, so the subtraction does not
        // wrap.
        for (const size_t near : {size_t{object.offset} - 1, size_t{object.offset}, size_t{object.offset} + 1}) {
            if (near < cut.size()) cut[near] = true;
        }
    }
    cut[bytes.size() - 1] = true;  // all but MessageEnd
    size_t boundaries = 0;
    for (size_t length = 0; length < bytes.size(); ++length) {
        if (!cut[length]) continue;
        const std::string error = ErrorOf(bytes.substr(0, length));
        ASSERT_EQ(error.rfind("at byte ", 0), 0u) << "a prefix of " << length << " bytes loaded";
        // Skips the 8 characters of the prefix and reads the number up to the colon; an error
        // cannot lie past the end of the shortened data.
        EXPECT_LE(std::stoul(error.substr(8)), length) << error;
        if (boundary[length]) {
            ++boundaries;
            EXPECT_NE(error.find("the data ends"), std::string::npos) << length << ": " << error;
        }
    }
    // Guards against a pass in which hardly any records were found and the check above seldom ran.
    EXPECT_GT(boundaries, 800u);
}

TEST(HostileSave, StreamsOfOtherShapesStillRead) {
    // Typeless class records, a boxed primitive, null runs and a library record before its use.
    StreamBuilder b;
    // Type 3 is a class record with member names but no member types, so each value below must be
    // a full record.
    b.Header().Library(2, "First").U8(3).I32(1).Text("Holder").I32(3).Text("a").Text("b").Text("c").I32(2);
    b.U8(8).U8(8).I32(42);                                     // a: MemberPrimitiveTyped Int32
    b.U8(16).I32(4).I32(300).U8(13).U8(200).U8(14).I32(99);    // b: 300 elements, 299 of them nulls...
    // The library record sits between two elements and takes no place in the array: 200 + 99 nulls
    // and the one value record make up the 300.
    b.Library(5, "Second").U8(5).I32(-6).Text("V").I32(0).I32(5);  // ...and one value record from another library
    b.U8(10).End();                                            // c: null
    const std::string& bytes = b.Str();
    const platform::Result<nrbf::Graph> graph =
        nrbf::ReadGraph(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(graph) << graph.error();
    EXPECT_EQ(graph->libraryUse, (std::vector<std::string_view>{"First", "Second"}));
    // The array comes right after the root: the boxed number of member a is a value, not an object
    // of its own.
    const nrbf::Object& array = graph->objects[1];
    EXPECT_EQ(array.length, 300u);
    // The length is what the file claims, the count what is stored: two runs of nulls and one
    // record. A large claimed length therefore costs no memory by itself.
    EXPECT_EQ(array.count, 3u);
    // Not a save, though: the root is no SaveData.
    EXPECT_NE(ErrorOf(bytes).find("root: expected class SaveData, found class Holder"), std::string::npos) << ErrorOf(bytes);
}

namespace {

// 64 * 2^20 = 67108864 bytes, counted above what is already held when the ceiling is made.
constexpr size_t kMemoryBeyondInput = 64u << 20;

struct GreedyCase {
    const char* name;
    std::string (*make)(size_t size);
    const char* reason;
};

const GreedyCase kGreedyCases[] = {
    {"one character referenced over and over", OneCharacterReferencedOverAndOver,
     " characters; the game has 4"},
    {"object arrays nested 30 deep, each claiming 2^31 - 1 elements", NestedArraysClaimingTheMost,
     "MessageEnd inside an object"},
    {"a long character array", LongCharacterArray, "root.m_Account: expected class Account, found an array of primitive type 3"},
    {"one inventory record shared by all four characters", OneInventoryRecordSharedByAll,
     "root.m_Account.m_Player[2].m_InventoryWeapons: the file's references would copy out more than 16 times its size"},
};

}  // namespace

// Files as large as a save may be, built to multiply themselves in memory: each is refused
// with its reason, and the reader never holds more than the bound beyond the file's bytes
// (past it, the ceiling would refuse the allocation).
TEST(HostileSave, FilesBuiltToExhaustMemoryAreRefusedWithinABoundedAmount) {
    for (const GreedyCase& c : kGreedyCases) {
        // Built before the ceiling exists, so the input counts as held at the start and the limit
        // covers the reader's own memory.
        const std::string bytes = c.make(SaveData::kMaxSaveBytes);
        ASSERT_LE(bytes.size(), SaveData::kMaxSaveBytes) << c.name;
        // Within 64 bytes of the largest allowed size, so a builder that stops early does not pass
        // for a heavy case.
        ASSERT_GT(bytes.size(), SaveData::kMaxSaveBytes - 64) << c.name;
        std::string error;
        size_t peak = 0;
        size_t refusals = 0;
        {
            // Peak and refusals are read while the ceiling lives; the checks come after its end,
            // since their messages allocate too.
            const AllocationCeiling ceiling(kMemoryBeyondInput);
            error = ErrorOf(bytes);
            peak = ceiling.PeakBeyondStart();
            refusals = ceiling.Refusals();
        }
        // Without this, a load that failed for lack of memory could look like a proper refusal.
        EXPECT_EQ(refusals, 0u) << c.name << " asked for more than " << kMemoryBeyondInput << " bytes";
        EXPECT_LT(peak, kMemoryBeyondInput) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(HostileSave, AFileLargerThanAnySaveIsRefusedUnread) {
    std::string bytes = ReadBytes(SaveFixture("rich.bin"));
    // The save inside is complete and loads at its real size, so the length alone can be the
    // cause.
    bytes.resize(SaveData::kMaxSaveBytes + 1, '\0');  // bytes after MessageEnd are otherwise ignored
    EXPECT_NE(ErrorOf(bytes).find("longer than any save"), std::string::npos) << ErrorOf(bytes);
}

// Short of memory at any point of a load, the loader says so and nothing escapes it.
TEST(HostileSave, RunningOutOfMemoryWhileLoadingIsARefusal) {
    const ScratchFolder scratch;
    std::filesystem::copy_file(SaveFixture("rich.bin"), scratch.Path() / "kq.bin");
    SaveLocation location;
    location.strSaveDir = scratch.Path().string();
    size_t refused = 0;
    for (const size_t limit : {size_t{2} << 10, size_t{16} << 10, size_t{40} << 10, size_t{64} << 10, size_t{128} << 10,
                               size_t{256} << 10, size_t{4} << 20}) {
        std::optional<platform::Result<SaveData>> loaded;
        {
            const AllocationCeiling ceiling(limit);
            loaded.emplace(SaveData::LoadGameData(SAVE::FILE, location));
        }
        if (*loaded) continue;
        ++refused;
        EXPECT_NE(loaded->error().find("out of memory"), std::string::npos) << limit << ": " << loaded->error();
    }
    // At least one of the seven limits must fail and at least one must pass, or the loop would
    // have covered one outcome alone.
    EXPECT_GT(refused, 0u);
    EXPECT_LT(refused, 7u) << "4 MB are plenty for a save";
}
