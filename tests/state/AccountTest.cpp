/*
 * Checks an account's start values, experience table, three wallets, Base64 handling and character
 * lookups, each test on an account of its own. A wallet is kept as text, the Base64 of its decimal
 * digits: setters write it, and getters decode it again on reading. The tests therefore compare
 * the getter's number with the stored text, and also put damaged text straight into the field to
 * see what a getter makes of it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/Account.h"
#include "state/Character.h"
#include "tests/state/StateTestSupport.h"

namespace {

Account NewAccount(int language = 10) { return Account(GameWeapons(), language); }

}  // namespace

TEST(Account, NewAccountHasEveryDefault) {
    const Account a = NewAccount(23);
    // The list gives these fields one type, an optional string, so the comparison also demands
    // that a value is present: an unset optional does not equal an empty text.
    for (const auto* text : {&a.m_strName, &a.m_strGold, &a.m_strCash, &a.m_strFreeCash}) EXPECT_EQ(*text, "");
    EXPECT_EQ(a.m_nCharacterSlot, 1);
    EXPECT_EQ(a.m_nCharSelectSlot, 0);
    EXPECT_EQ(a.m_nMaxExp, (std::vector<int>{500, 1500, 3750, 7875, 14175, 22680, 32886, 44396, 57715, 72144, 90180,
                                             112725, 141006, 176232, 220265, 275307, 344108, 430110}));
    EXPECT_EQ(a.m_bOpenCharacter, (std::vector<bool>{true, false, false, false}));
    for (const auto* time : {&a.m_tStaminaUsedTime, &a.m_tAttendanceDate, &a.m_tRandomBoxTime, &a.m_tAddCashTime,
                             &a.m_tAddGoldTime, &a.m_tRankTime}) {
        EXPECT_EQ(*time, platform::DateTime());
    }
    EXPECT_EQ(a.m_nAttendanceCount, 0);
    EXPECT_FALSE(a.m_bAttendanceReward2X);
    ASSERT_EQ(a.m_Player.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.m_Player[static_cast<size_t>(i)].GetID(), 1001 + i);
    EXPECT_EQ(a.m_strdeviceUniqueIdentifier, std::nullopt);
    EXPECT_EQ(a.m_strLoc, std::nullopt);
    EXPECT_EQ(a.m_nCount, 999);
    EXPECT_EQ(a.m_bFreeBox, std::vector<bool>(100, false));
    EXPECT_EQ(a.m_eLanguageOption, SystemLanguage::Korean);
    EXPECT_EQ(a.m_nGraphics, 2);
    EXPECT_FALSE(a.m_bAutoShot || a.m_bRun || a.m_bCromatic);
    EXPECT_EQ(a.m_nDay + a.m_nNight, 0);
    EXPECT_EQ(a.m_nDayClear, std::vector<int>(100, 0));
    EXPECT_EQ(a.m_nNightClear, std::vector<int>(100, 0));
    EXPECT_TRUE(a.m_bADItemDrop2X);
    EXPECT_EQ(a.m_nController, 1);
    EXPECT_EQ(a.m_fControlSensitiveX, 0.5f);
    EXPECT_EQ(a.m_fControlSensitiveY, 0.5f);
    EXPECT_EQ(a.m_nScore + a.m_nWave + a.m_nKills + a.m_nTime + a.m_nHeadShot, 0);
    // The wallet texts are still empty here, so these zeros also show that an empty text reads as
    // no money.
    EXPECT_EQ(a.GetGold(), 0);
    EXPECT_EQ(a.GetCash(), 0);
    EXPECT_EQ(a.GetFreeCash(), 0);
    EXPECT_EQ(a.GetLocation(), "0");
}

TEST(Account, ExperienceTableCoversLevelsOneToEighteen) {
    const Account a = NewAccount();
    EXPECT_EQ(a.GetMaxExp(1), 500);
    EXPECT_EQ(a.GetMaxExp(10), 72144);
    EXPECT_EQ(a.GetMaxExp(Character::MAX_LEVEL), 430110);
    // Level n reads entry n - 1; a level just outside 1 to 18 gives 0.
    EXPECT_EQ(a.GetMaxExp(0), 0);
    EXPECT_EQ(a.GetMaxExp(19), 0);
}

TEST(Account, WalletOperationsCapClampAndKeepTheTextForm) {
    using Op = std::function<void(Account&)>;
    using Read = int (Account::*)() const;
    // A row holds an operation, the getter and text field it affects, and the amount expected in
    // both forms. Gold is capped at 240000 and free gems at 100000: 239000 + 5000 is cut to
    // 240000. Setting has no floor, so -10 stays and adding 5 gives -5, while removing 101 from
    // 100 stops at 0. Paid gems are bounded by the 32-bit range alone, so 2000000000 added twice
    // ends at INT_MAX.
    const struct {
        const char* name;
        // May run two calls, because some limits show in the second: 100 held plus INT64_MAX - 50
        // does not fit even 64 bits, yet must end at the gold cap.
        Op op;
        Read read;
        int amount;
        std::optional<std::string> Account::*text;
        const char* stored;
    } cases[] = {
        {"gold set", [](Account& a) { a.SetGold(123456); }, &Account::GetGold, 123456, &Account::m_strGold, "MTIzNDU2"},
        {"gold set past the cap", [](Account& a) { a.SetGold(INT64_MAX); }, &Account::GetGold, 240000, &Account::m_strGold, "MjQwMDAw"},
        {"gold added past the cap", [](Account& a) { a.SetGold(239000), a.AddGold(5000); }, &Account::GetGold, 240000, &Account::m_strGold, "MjQwMDAw"},
        {"gold added in 64 bits", [](Account& a) { a.SetGold(100), a.AddGold(INT64_MAX - 50); }, &Account::GetGold, 240000, &Account::m_strGold, "MjQwMDAw"},
        {"gold removed past zero", [](Account& a) { a.SetGold(100), a.RemoveGold(101); }, &Account::GetGold, 0, &Account::m_strGold, "MA=="},
        {"gold removed to exactly zero", [](Account& a) { a.SetGold(100), a.RemoveGold(100); }, &Account::GetGold, 0, &Account::m_strGold, "MA=="},
        {"gold set negative", [](Account& a) { a.SetGold(-10); }, &Account::GetGold, -10, &Account::m_strGold, "LTEw"},
        {"gold negative then added", [](Account& a) { a.SetGold(-10), a.AddGold(5); }, &Account::GetGold, -5, &Account::m_strGold, "LTU="},
        {"gold set below 32 bits saturates", [](Account& a) { a.SetGold(INT64_MIN); }, &Account::GetGold, INT_MIN, &Account::m_strGold, "LTIxNDc0ODM2NDg="},
        {"paid gems have no cap", [](Account& a) { a.AddCash(500000), a.AddCash(1); }, &Account::GetCash, 500001, &Account::m_strCash, "NTAwMDAx"},
        {"paid gems saturate at 32 bits", [](Account& a) { a.SetCash(INT_MAX), a.AddCash(1); }, &Account::GetCash, INT_MAX, &Account::m_strCash, "MjE0NzQ4MzY0Nw=="},
        {"paid gems added twice past 32 bits", [](Account& a) { a.AddCash(2000000000), a.AddCash(2000000000); }, &Account::GetCash, INT_MAX, &Account::m_strCash, "MjE0NzQ4MzY0Nw=="},
        {"paid gems added below 32 bits", [](Account& a) { a.SetCash(INT_MIN), a.AddCash(-1); }, &Account::GetCash, INT_MIN, &Account::m_strCash, "LTIxNDc0ODM2NDg="},
        {"paid gems removed past zero", [](Account& a) { a.SetCash(7), a.RemoveCash(8); }, &Account::GetCash, 0, &Account::m_strCash, "MA=="},
        {"paid gems removed by a negative amount", [](Account& a) { a.SetCash(7), a.RemoveCash(-3); }, &Account::GetCash, 10, &Account::m_strCash, "MTA="},
        {"free gems set past the cap", [](Account& a) { a.SetFreeCash(100001); }, &Account::GetFreeCash, 100000, &Account::m_strFreeCash, "MTAwMDAw"},
        {"free gems added past the cap", [](Account& a) { a.AddFreeCash(99999), a.AddFreeCash(2); }, &Account::GetFreeCash, 100000, &Account::m_strFreeCash, "MTAwMDAw"},
        {"free gems removed past zero", [](Account& a) { a.SetFreeCash(5), a.RemoveFreeCash(6); }, &Account::GetFreeCash, 0, &Account::m_strFreeCash, "MA=="},
        {"free gems set negative", [](Account& a) { a.SetFreeCash(-1); }, &Account::GetFreeCash, -1, &Account::m_strFreeCash, "LTE="},
    };
    for (const auto& c : cases) {
        Account a = NewAccount();
        c.op(a);
        EXPECT_EQ((a.*c.read)(), c.amount) << c.name;
        EXPECT_EQ(a.*c.text, c.stored) << c.name;
    }
}

TEST(Account, WalletTextsThatCannotBeReadCountAsZero) {
    // The texts fail in different ways: absent, empty, an incomplete group, characters outside the
    // alphabet, wrong padding, letters instead of digits, and 123456789012, which does not fit an
    // int.
    for (const std::optional<std::string>& text : std::initializer_list<std::optional<std::string>>{
             std::nullopt, "", "0", "not base64!", "MTIz=", "YWJj" /* "abc" */, "MTIzNDU2Nzg5MDEy" /* past 32 bits */}) {
        Account a = NewAccount();
        a.m_strGold = text;
        EXPECT_EQ(a.GetGold(), 0) << text.value_or("(null)");
        // Adding to an unreadable text starts from zero and writes a readable one over it: 0 + 5 =
        // 5.
        a.AddGold(5);
        EXPECT_EQ(a.GetGold(), 5) << text.value_or("(null)");
    }
    Account spaced = NewAccount();
    spaced.m_strGold = " MTIz\n";  // white space is skipped, as the platform's decoder does
    EXPECT_EQ(spaced.GetGold(), 123);
}

TEST(Account, Base64CodecRoundTripsAndRejectsBadText) {
    // One leftover byte is padded with two signs, two leftover bytes with one, and three bytes
    // need none. The last pair shows that bytes which are not UTF-8 pass through unchanged.
    const struct {
        const char* text;
        const char* base64;
    } pairs[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                 {"\xEC\x9A\xA9\xEC\x82\xAC", "7Jqp7IKs"}, {"\xFF\xFE", "//4="}};
    for (const auto& p : pairs) {
        EXPECT_EQ(Account::Base64Encoding(p.text), p.base64) << p.text;
        EXPECT_EQ(Account::Base64Decoding(p.base64), p.text) << p.base64;
    }
    // In order: one padding sign missing, both missing, one too many, a character outside the
    // alphabet, padding at the front, and data after padding. The result is no value rather than a
    // partial one.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!g==", "=Zm9", "Zg==Zg=="}) {
        EXPECT_EQ(Account::Base64Decoding(bad), std::nullopt) << bad;
    }
}

TEST(Account, LocationIsStoredAsBase64AndReadsZeroWhenAbsent) {
    Account a = NewAccount();
    EXPECT_EQ(a.GetLocation(), "0");
    a.SetLocation("KR-11");
    EXPECT_EQ(a.m_strLoc, "S1ItMTE=");
    EXPECT_EQ(a.GetLocation(), "KR-11");
    a.m_strLoc = "@@@@";
    EXPECT_EQ(a.GetLocation(), "0");
}

TEST(Account, PlayerLookupsFollowTheSelectedSlot) {
    Account a = NewAccount();
    EXPECT_EQ(a.GetPlayer().GetID(), 1001);
    a.SetCharSlot(2);
    EXPECT_EQ(a.GetCharSlot(), 2);
    // Slots count from 0, so slot 2 is the third character, 1003. Passing a slot looks elsewhere
    // without moving the selection, which the level change below depends on.
    EXPECT_EQ(a.GetPlayer().GetID(), 1003);
    EXPECT_EQ(a.GetPlayer(3).GetID(), 1004);
    // GetPlayer returns a reference into m_Player, so the new level lands in the account itself.
    a.GetPlayer().SetLevel(9);
    EXPECT_EQ(a.m_Player[2].GetLevel(), 9);
    // Outside the four slots the nearest one answers instead of memory past the array.
    EXPECT_EQ(a.GetPlayer(-1).GetID(), 1001);
    EXPECT_EQ(a.GetPlayer(7).GetID(), 1004);
}
