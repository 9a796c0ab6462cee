/*
 * These tests check that save bytes decode to the right account, that encoding gives back an
 * equivalent stream, and that the reader depends on neither record order nor member order. Bytes
 * come from fixture files or from EncodeSave, and some are rearranged or patched in place before
 * they are decoded. Results are compared as SaveData values, as JSON dumps or byte for byte. Local
 * times pass through the process's time zone, so the tests that compare them set TZ before they
 * decode or encode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "state/nrbf/GraphReader.h"
#include "state/nrbf/SaveCodec.h"
#include "tests/platform/ScopedEnv.h"
#include "tests/state/StateTestSupport.h"

namespace {

// Each name stands for a pair of files: the .bin stream and the .json that its dump must match.
const char* const kFixtures[] = {"new", "rich", "shared-strings", "new.arrays-full"};

// Zones to round-trip in: none, east, and two with daylight saving on either side of the year.
const char* const kZones[] = {"UTC0", "KST-9", "EST5EDT,M3.2.0,M11.1.0", "NZST-12NZDT,M9.5.0,M4.1.0/3"};

// A failed decode is recorded against the running test and an empty save is returned, so the
// caller carries on to its own comparisons. The error text is only asked for when the check fails.
nrbf::LoadedSave Decode(const std::string& bytes) {
    platform::Result<nrbf::LoadedSave> loaded = nrbf::DecodeSave(bytes);
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? std::move(loaded).value() : nrbf::LoadedSave{};
}

std::string Dump(const std::string& bytes) {
    const platform::Result<std::string> json = nrbf::DumpSaveJson(bytes);
    EXPECT_TRUE(json) << json.error();
    return json ? json.value() : std::string();
}

nrbf::Graph GraphOf(const std::string& bytes) {
    platform::Result<nrbf::Graph> graph = nrbf::ReadGraph(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(graph) << graph.error();
    return std::move(graph).value();
}

// The same stream with its top-level records in another order: the records that first carry
// a class shape keep their order (later records name those shapes), the rest come reversed.
// References then point both forwards and backwards.
std::string Reordered(const std::string& bytes) {
    const nrbf::Graph graph = GraphOf(bytes);
    std::vector<bool> nested(graph.objects.size(), false);  // written inline inside another record
    for (const nrbf::Value& value : graph.values) {
        // A record written in place starts at the very byte where the value holding it starts. A
        // plain reference has an offset of its own, different from that of the record it names.
        if (value.kind == nrbf::Value::Kind::Reference && graph.objects[value.target].offset == value.offset) {
            nested[value.target] = true;
        }
    }
    struct Span {
        size_t begin, end;
        bool carriesShape;
    };
    std::vector<Span> records;
    std::vector<bool> shapeSeen(graph.classes.size(), false);
    // Relies on the objects being in stream order: the first object of a class is then the one
    // that brings its shape, and each record ends where the next begins.
    for (size_t i = 0; i < graph.objects.size(); ++i) {
        const nrbf::Object& object = graph.objects[i];
        const bool newShape = object.kind == nrbf::Object::Kind::Class && !shapeSeen[object.classInfo];
        if (newShape) shapeSeen[object.classInfo] = true;
        if (!nested[i]) {
            records.push_back({object.offset, 0, newShape});
        } else if (newShape) {
            // A nested record cannot be moved by itself, so the top-level record around it, the
            // last one pushed, is kept in order on its behalf.
            records.back().carriesShape = true;
        }
    }
    // The last record stops one byte short of the end, because that byte closes the stream. With
    // records starting at 40 and 100 in 161 bytes, the spans are 40 to 100 and 100 to 160.
    for (size_t i = 0; i < records.size(); ++i) records[i].end = i + 1 < records.size() ? records[i + 1].begin : bytes.size() - 1;
    std::string out = bytes.substr(0, records.front().begin);  // header and library
    std::vector<Span> rest;
    for (const Span& r : records) {
        // Records that bring a shape are written at once, in their old order. The others wait, so
        // that each shape is known before a record uses it.
        if (r.carriesShape) out += bytes.substr(r.begin, r.end - r.begin);
        else rest.push_back(r);
    }
    std::reverse(rest.begin(), rest.end());
    for (const Span& r : rest) out += bytes.substr(r.begin, r.end - r.begin);
    return out + bytes.back();  // MessageEnd
}

}  // namespace

TEST(SaveCodec, EveryFixtureDumpsExactlyToItsJson) {
    for (const char* name : kFixtures) {
        const std::string bytes = ReadBytes(SaveFixture(std::string(name) + ".bin"));
        EXPECT_TRUE(SameText(Dump(bytes), ComparedPart(ReadBytes(SaveFixture(std::string(name) + ".json"))))) << name;
    }
}

TEST(SaveCodec, FixturesDecodeToTheAccountsTheyHold) {
    // With a zone of no offset, a local time reads the same as its stored universal time, so the
    // expected clock values can be written down directly.
    const ScopedEnv zone("TZ", "UTC0");
    const nrbf::LoadedSave rich = Decode(ReadBytes(SaveFixture("rich.bin")));
    const Account& a = rich.data.m_Account;
    EXPECT_EQ(rich.libraries, std::vector<std::string>{"GameCode"});
    // Characters of two, three and four bytes in UTF-8, which must come through byte for byte.
    EXPECT_EQ(a.GetName(), "Kestrel & Co = \xEC\x9A\xA9\xEC\x82\xAC \xC3\x9Cn\xC3\xAF \xF0\x9F\x8E\xAF end");
    EXPECT_EQ(a.GetGold(), 123456);
    EXPECT_EQ(a.GetCash(), 77);
    EXPECT_EQ(a.GetFreeCash(), 99999);
    EXPECT_EQ(a.GetCharSlot(), 1);
    EXPECT_EQ(a.m_strLoc, std::nullopt);
    // A tick is 100 nanoseconds, so 1234567 ticks are 0.1234567 seconds past 03:04:05. This checks
    // that the fraction survives too.
    EXPECT_EQ(a.m_tStaminaUsedTime, At(2024, 3, 15, 3, 4, 5, platform::DateTimeKind::Local).AddTicks(1234567));
    EXPECT_EQ(a.m_tAddCashTime, At(2020, 2, 29, 12, 34, 56, platform::DateTimeKind::Unspecified).AddTicks(7890000));
    EXPECT_EQ(a.m_tRankTime, platform::DateTime());
    EXPECT_EQ(a.GetPlayer(0).GetMoveSpeed(), 5.5f);

    const nrbf::LoadedSave full = Decode(ReadBytes(SaveFixture("new.arrays-full.bin")));
    // The two files must give equal save data, whatever differs in how their streams are laid out.
    EXPECT_EQ(full.data, Decode(ReadBytes(SaveFixture("new.bin"))).data);
    EXPECT_EQ(full.libraries, std::vector<std::string>{"GameCode"});
}

TEST(SaveCodec, ConvertedFixturesKeepTheirGraph) {
    const ScopedEnv zone("TZ", "UTC0");
    for (const char* name : kFixtures) {
        const std::string bytes = ReadBytes(SaveFixture(std::string(name) + ".bin"));
        const nrbf::LoadedSave loaded = Decode(bytes);
        const std::string converted = nrbf::EncodeSave(loaded.data, loaded.libraries.front());
        EXPECT_TRUE(SameText(Dump(converted), Dump(bytes))) << name;
    }
    // Where the reference serializer wrote no repeated string twice, we write its very bytes.
    for (const char* name : {"new", "rich"}) {
        const std::string bytes = ReadBytes(SaveFixture(std::string(name) + ".bin"));
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
        EXPECT_TRUE(nrbf::EncodeSave(Decode(bytes).data, "GameCode") == bytes) << name;
    }
}

TEST(SaveCodec, ASaveReadsBackMemberByMemberInEveryZone) {
    for (const char* zoneName : kZones) {
        const ScopedEnv zone("TZ", zoneName);
        SaveData save(GameWeapons(), 10);
        save.GetAccount() = RichAccount();
        // An empty list and an empty string must come back empty. The string must also stay
        // distinct from a null one, as m_strCash shows below.
        save.GetAccount().m_Player[3].m_InventoryItems.clear();
        save.GetAccount().m_strdeviceUniqueIdentifier = "";
        const nrbf::LoadedSave loaded = Decode(nrbf::EncodeSave(save, "Kestrune.Game"));
        EXPECT_EQ(loaded.data, save) << zoneName;
        EXPECT_EQ(loaded.libraries, std::vector<std::string>{"Kestrune.Game"});
        EXPECT_EQ(loaded.data.m_Account.m_tStaminaUsedTime.Kind(), platform::DateTimeKind::Local);
        EXPECT_EQ(loaded.data.m_Account.m_strCash, std::nullopt);
        EXPECT_EQ(loaded.data.m_Account.m_strdeviceUniqueIdentifier, "");
        EXPECT_EQ(loaded.data.m_Account.m_nNightClear, std::vector<int>{});
    }
}

TEST(SaveCodec, LocalTimesAreStoredAsUniversalTicksWithTheLocalKind) {
    // In TZ strings the sign is reversed: KST-9 is nine hours ahead of universal time, so 12:04:05
    // local is stored as 03:04:05.
    const ScopedEnv zone("TZ", "KST-9");
    SaveData save(GameWeapons(), 10);
    save.GetAccount().m_tAttendanceDate = At(2024, 3, 15, 12, 4, 5, platform::DateTimeKind::Local);
    save.GetAccount().m_tRankTime = At(2024, 3, 15, 12, 4, 5, platform::DateTimeKind::Utc);
    const std::string bytes = nrbf::EncodeSave(save, "GameCode");
    const std::string json = Dump(bytes);
    // 03:04:05 universal time with the top bit set; the universal time keeps its own ticks.
    EXPECT_NE(json.find("\"m_tAttendanceDate\": {\"raw\": \"0x88DC449C92E78080\", \"kind\": 2, \"ticks\": 638460686450000000, "
                        "\"text\": \"2024-03-15T03:04:05.0000000\"}"),
              std::string::npos);
    // The top two bits of the raw value hold the kind and the rest the ticks: a leading 0x8 is
    // binary 10, kind 2, and a leading 0x4 is binary 01, kind 1.
    EXPECT_NE(json.find("\"m_tRankTime\": {\"raw\": \"0x48DC44E802CF2880\", \"kind\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"m_tStaminaUsedTime\": {\"raw\": \"0x0000000000000000\", \"kind\": 0"), std::string::npos);
    // Read in another zone, the same moment shows that zone's wall clock.
    const ScopedEnv berlin("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    // On 15 March this zone is still on winter time, an hour ahead, so 03:04:05 universal reads as
    // 04:04:05.
    EXPECT_EQ(Decode(bytes).data.m_Account.m_tAttendanceDate,
              At(2024, 3, 15, 4, 4, 5, platform::DateTimeKind::Local));
}

TEST(SaveCodec, RecordsReadInAnyOrder) {
    for (const char* name : kFixtures) {
        const std::string bytes = ReadBytes(SaveFixture(std::string(name) + ".bin"));
        const std::string shuffled = Reordered(bytes);
        // Equal size shows that no byte was lost or doubled in the move. The next check makes sure
        // the order did change, as the comparison would otherwise prove nothing.
        ASSERT_EQ(shuffled.size(), bytes.size()) << name;
        ASSERT_FALSE(shuffled == bytes) << name;
        EXPECT_TRUE(SameText(Dump(shuffled), Dump(bytes))) << name;
    }
}

TEST(SaveCodec, KindThreeTimesReadAsLocal) {
    const ScopedEnv zone("TZ", "UTC0");
    std::string bytes = ReadBytes(SaveFixture("rich.bin"));
    // m_tStaminaUsedTime, raw 0x88DC449C92FA5707 (kind 2): the same ticks with kind 3.
    const std::string kind2("\x07\x57\xFA\x92\x9C\x44\xDC\x88", 8);
    const size_t at = bytes.find(kind2);
    ASSERT_NE(at, std::string::npos);
    // Byte 7 is the highest. Going from 0x88 to 0xC8 turns the top two bits from 10 to 11, kind 2
    // to kind 3, and leaves every tick bit alone.
    bytes[at + 7] = static_cast<char>(0xC8);
    const nrbf::LoadedSave loaded = Decode(bytes);
    EXPECT_EQ(loaded.data.m_Account.m_tStaminaUsedTime, At(2024, 3, 15, 3, 4, 5, platform::DateTimeKind::Local).AddTicks(1234567));
    EXPECT_NE(Dump(bytes).find("\"raw\": \"0xC8DC449C92FA5707\", \"kind\": 3"), std::string::npos);
}

TEST(SaveCodec, MembersMapByNameWhateverTheirOrder) {
    SaveData save(GameWeapons(), 10);
    save.GetAccount() = RichAccount();  // character 1 holds equipped item {501, 3}
    std::string bytes = nrbf::EncodeSave(save, "GameCode");
    // The equipped-item shape lists its two members the other way round: every such record's
    // two numbers now read into the other member.
    const std::string inOrder("\x03nID\x06nStack", 11);
    // The 17 bytes are the length 12, the 12 letters of the name and a four-byte member count of
    // 2. The literal is split after \x0C because the E that follows would be read as another
    // hexadecimal digit.
    const size_t at = bytes.find(std::string("\x0C" "EquipedItems\x02\x00\x00\x00", 17) + inOrder);
    ASSERT_NE(at, std::string::npos);
    // Both orders take 11 bytes, so nothing after them moves. Both members are numbers of the same
    // type, so swapping the names is enough.
    bytes.replace(at + 17, inOrder.size(), std::string("\x06nStack\x03nID", 11));
    const nrbf::LoadedSave loaded = Decode(bytes);
    EXPECT_EQ(loaded.data.m_Account.m_Player[1].m_EquipedItems[1], (EquipedItems{3, 501}));
    // Only the equipped-item shape was changed; records of other classes must read as before.
    EXPECT_EQ(loaded.data.m_Account.m_Player[0].m_InventoryWeapons, save.m_Account.m_Player[0].m_InventoryWeapons);
}
