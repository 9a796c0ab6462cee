// The game's own tables: they load, and every id the game asks for is there.

#include <gtest/gtest.h>

#include <string>

#include "tables/ItemData.h"
#include "tables/PlayerData.h"
#include "tables/TextData.h"
#include "tables/WeaponData.h"

namespace {

// The weapon models every character owns a record of, with the class their id group stands for.
const struct {
    // The thousands digit is the group: 2001 to 2004 are all e_ASSAULT, 7001 and 7002 e_EQUIP.
    int id;
    WEAPON_TYPE type;
} kWeaponModels[] = {
    {1001, WEAPON_TYPE::e_PISTOL},  {1002, WEAPON_TYPE::e_PISTOL},  {1003, WEAPON_TYPE::e_PISTOL},
    {2001, WEAPON_TYPE::e_ASSAULT}, {2002, WEAPON_TYPE::e_ASSAULT}, {2003, WEAPON_TYPE::e_ASSAULT},
    {2004, WEAPON_TYPE::e_ASSAULT}, {3001, WEAPON_TYPE::e_SMG},     {3002, WEAPON_TYPE::e_SMG},
    {3003, WEAPON_TYPE::e_SMG},     {4001, WEAPON_TYPE::e_SHOTGUN}, {4002, WEAPON_TYPE::e_SHOTGUN},
    {4003, WEAPON_TYPE::e_SHOTGUN}, {4004, WEAPON_TYPE::e_SHOTGUN}, {4005, WEAPON_TYPE::e_SHOTGUN},
    {5001, WEAPON_TYPE::e_SNIPER},  {5002, WEAPON_TYPE::e_SNIPER},  {6001, WEAPON_TYPE::e_HEAVY},
    {6002, WEAPON_TYPE::e_HEAVY},   {6003, WEAPON_TYPE::e_HEAVY},   {6004, WEAPON_TYPE::e_HEAVY},
    {7001, WEAPON_TYPE::e_EQUIP},   {7002, WEAPON_TYPE::e_EQUIP},
};

// Every text id a screen of the game shows.
constexpr int kTextIds[] = {1002, 1009, 1010, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1029, 1043, 1044,
                            1045, 1061, 1101, 1104, 1305, 1307, 1308, 1309, 1314, 1315, 1316, 5001, 5002};

// Scans bytes without decoding them. In UTF-8 the continuation bytes are 0x80..0xBF, so a byte in
// the tested range can only be a lead byte: U+AC00 is EA B0 80 and matches on its first byte.
bool HasHangul(const std::string& text) {
    // Hangul syllables U+AC00..U+D7A3 are encoded with a lead byte 0xEA..0xED.
    for (unsigned char c : text) {
        // The loop variable has to be unsigned: as a signed char 0xEA would be negative and never
        // reach the range.
        if (c >= 0xEA && c <= 0xED) return true;
    }
    // Empty text ends here too, which lets callers pass value_or("") and have a missing text fail
    // like one without Korean.
    return false;
}

// The optional is tested first, so an absent text is never dereferenced; absent and empty count
// the same.
bool IsSet(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// Expectations, not assertions, so one broken table does not hide the errors of the others, and
// each failure prints that table's own message.
TEST(TablesContent, AllFourTablesLoad) {
    EXPECT_EQ(TextData().GetLoadError(), "");
    EXPECT_EQ(WeaponData().GetLoadError(), "");
    EXPECT_EQ(ItemData().GetLoadError(), "");
    EXPECT_EQ(PlayerData().GetLoadError(), "");
}

TEST(TablesContent, EveryWeaponModelIsComplete) {
    const WeaponData weapons;
    for (const auto& model : kWeaponModels) {
        // Adds the model's id to every failure of this pass, so the checks below need not print it
        // themselves.
        SCOPED_TRACE(model.id);
        const Weapons w = weapons.GetWeapons(model.id);
        // The row must carry the id it was asked for, otherwise the checks below would be judging
        // some other row.
        EXPECT_EQ(w.nID, model.id);
        EXPECT_EQ(w.eType, model.type);
        EXPECT_TRUE(IsSet(w.strName));
        EXPECT_TRUE(IsSet(w.strPicture));
        EXPECT_GT(w.nWeaponIndex, 0);
        EXPECT_GT(w.nPrice, 0);
        EXPECT_GT(w.nDurability, 0);
        EXPECT_GT(w.nMagazine, 0);
        EXPECT_GT(w.nBullet, 0);
        // Within the full scales of the store's gauges.
        EXPECT_LE(w.fDamage, 350);
        EXPECT_LE(w.nDamageRange, 300);
        EXPECT_LE(w.nAccurate, 100);
        EXPECT_GT(w.fReload, 0);
        EXPECT_LT(w.fReload, 6);
    }
}

TEST(TablesContent, ModelIndexesAreDistinct) {
    const WeaponData weapons;
    for (const auto& a : kWeaponModels) {
        for (const auto& b : kWeaponModels) {
            // Takes each pair once and skips a model against itself: 23 models give 253
            // comparisons instead of 529.
            if (a.id < b.id) {
                EXPECT_NE(weapons.GetWeaponIndex(a.id), weapons.GetWeaponIndex(b.id)) << a.id << " " << b.id;
            }
        }
    }
}

TEST(TablesContent, GoldAndGemRewardRowsNameThemselves) {
    const WeaponData weapons;
    // These ids are not in kWeaponModels and so escape the full check above; only a name and a
    // picture are asked of them.
    for (const int id : {9998, 9999}) {
        EXPECT_TRUE(IsSet(weapons.GetName(id))) << id;
        EXPECT_TRUE(IsSet(weapons.GetPicture(id))) << id;
    }
}

TEST(TablesContent, FourCharactersExist) {
    const PlayerData players;
    for (int id = 1001; id <= 1004; ++id) {
        EXPECT_TRUE(IsSet(players.GetName(id))) << id;
        EXPECT_TRUE(IsSet(players.GetComment(id))) << id;
        EXPECT_TRUE(HasHangul(players.GetComment_kr(id).value_or(""))) << id;
        EXPECT_GT(players.GetHP(id), 0) << id;
    }
}

TEST(TablesContent, ItemsHaveNamesInBothLanguagesAndPictures) {
    const ItemData items;
    // Without this floor an empty table would pass, since the loop below would check nothing.
    ASSERT_GE(items.GetItemCount(), 3);
    for (const Items& item : items.GetRows()) {
        EXPECT_GT(item.nID, 0);
        EXPECT_TRUE(IsSet(item.strName)) << item.nID;
        EXPECT_TRUE(HasHangul(item.strNamekr.value_or(""))) << item.nID;
        EXPECT_TRUE(IsSet(item.strPicture)) << item.nID;
        EXPECT_GT(item.nStack, 0) << item.nID;
    }
}

TEST(TablesContent, EveryTextTheGameShowsHasEnglishAndKorean) {
    const TextData texts;
    // An id added to kTextIds is checked in both languages with no other change here.
    for (const int id : kTextIds) {
        EXPECT_TRUE(IsSet(texts.GetComment(id))) << id;
        EXPECT_TRUE(HasHangul(texts.GetComment_kr(id).value_or(""))) << id;
    }
}
