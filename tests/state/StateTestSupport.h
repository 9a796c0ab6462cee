/*
 * Supplies the state tests with their inputs and with comparisons that stay readable on failure.
 * SaveFixture names a file, ReadBytes loads it whole, ComparedPart trims fixture JSON and SameText
 * reports where two texts part. RichAccount starts from an account over the shared weapon table
 * and then overwrites its members one after another, so a member that a save loses shows up as a
 * difference.
 */
#pragma once
// What the state tests share: the game's weapon table, the shared save fixtures, and an
// account that differs from a new one in every member.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clock/DateTime.h"
#include "platform/xml/TextResources.h"
#include "state/Account.h"
#include "tables/WeaponData.h"

inline const WeaponData& GameWeapons() {
    // Built on the first call and shared by the whole process, so the returned reference stays
    // valid for every account made from it.
    static const WeaponData weapons(platform::TextResources(KESTRUNE_CONTENT_DIR));
    return weapons;
}

inline std::filesystem::path SaveFixture(const std::string& name) {
    return std::filesystem::path(KESTRUNE_SAVE_FIXTURES) / name;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fixture's JSON without the keys comparisons ignore ("scenario", "run").
inline std::string ComparedPart(const std::string& json) {
    // Cuts from the comma before the key to the end and closes the object again, so {"a": 1,
    // "run": 2} laid out over lines keeps only "a". This needs the ignored keys to come last, with
    // "scenario" before "run", since the first match returns. The two-space indent limits the
    // match to top-level keys.
    for (const char* key : {",\n  \"scenario\"", ",\n  \"run\""}) {
        const size_t at = json.find(key);
        if (at != std::string::npos) return json.substr(0, at) + "\n}\n";
    }
    return json;
}

// Texts compared without printing them whole: they run to 90 kB.
inline ::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    // Shows up to 60 characters before the difference and 60 from it on: at 200 the excerpt covers
    // 140 to 259. If one text is a prefix of the other, the position is the shorter length, so
    // substr stays in range for both.
    const size_t from = at < 60 ? 0 : at - 60;
    return ::testing::AssertionFailure() << "first difference at character " << at << ":\n  actual   ..."
                                         << actual.substr(from, 120) << "\n  expected ..." << expected.substr(from, 120);
}

// An impossible date silently becomes the default DateTime, so callers must pass real ones.
inline platform::DateTime At(int y, int mo, int d, int h, int mi, int s, platform::DateTimeKind kind) {
    return platform::DateTime::FromParts(y, mo, d, h, mi, s, kind).value_or(platform::DateTime());
}

// Non-default values everywhere: null and empty texts, every kind of time, arrays of other
// lengths (one empty), items, a non-ASCII name.
inline Account RichAccount() {
    using platform::DateTimeKind;
    Account account(GameWeapons(), 23);
    // The hex escapes are a two-byte and a four-byte UTF-8 character; the quotes and ampersand
    // need escaping in some text formats.
    account.SetName("K\xC3\xA4mpfer \xF0\x9F\x8E\xAF \"&=\"");
    account.SetGold(123456);
    account.SetCash(77);
    account.SetFreeCash(99999);
    account.m_strCash.reset();
    account.m_nCharacterSlot = 3;
    account.SetCharSlot(2);
    account.m_nMaxExp.push_back(999999);
    account.m_bOpenCharacter = {true, false, true, true};
    // At takes whole seconds only, so the finer part is added as ticks.
    account.m_tStaminaUsedTime = At(2024, 3, 15, 12, 4, 5, DateTimeKind::Local).AddTicks(1234567);
    account.m_tAttendanceDate = At(2023, 12, 31, 23, 59, 59, DateTimeKind::Local);
    account.m_tRandomBoxTime = At(2025, 6, 30, 15, 0, 0, DateTimeKind::Utc);
    account.m_tAddCashTime = At(2020, 2, 29, 12, 34, 56, DateTimeKind::Unspecified);
    account.m_tAddGoldTime = At(1988, 7, 1, 0, 0, 0, DateTimeKind::Local);
    account.m_nAttendanceCount = 17;
    account.m_bAttendanceReward2X = true;
    account.m_strdeviceUniqueIdentifier = "3a18f6d4b2907e5c";
    account.SetLocation("KR-11");
    account.m_nCount = 1000;
    account.m_bFreeBox[7] = true;
    account.m_nGraphics = 4;
    account.m_bAutoShot = account.m_bRun = account.m_bCromatic = true;
    account.m_nDay = 3;
    account.m_nNight = -4;
    account.m_nDayClear[99] = 5;
    account.m_nNightClear.clear();
    account.m_bADItemDrop2X = false;
    account.m_nController = 2;
    account.m_fControlSensitiveX = 0.37f;
    // One third has no exact float value, so text with too few digits would not read back equal.
    account.m_fControlSensitiveY = 1.0f / 3.0f;
    account.m_nScore = 98765;
    account.m_nWave = 12;
    account.m_nKills = 345;
    account.m_nTime = 5400;
    account.m_nHeadShot = 67;
    Player& player = account.GetPlayer(1);
    player.SetLevel(5);
    player.SetExp(1234);
    player.SetHP(100);
    player.SetAttack(7);
    player.SetDefense(8);
    player.SetMoveSpeed(6);
    player.SetAddMagazine(3, 2);
    player.AddInvenAttachment(3001);
    player.SetInvenWeaponLevel(1001, 4);
    player.SetInvenWeaponDur(2001, 17);
    player.m_EquipedItems[1] = EquipedItems{501, 3};
    player.AddInvenItem(501);
    // The same id a second time, to cover a repeated item.
    player.AddInvenItem(501);
    player.AddInvenItem(502);
    player.m_nQuickSlotCount = 2;
    player.m_nCampaign = 2;
    player.m_nMission = 27;
    return account;
}
