/*
 * Checks the player and text tables by writing small XML files into a temporary folder, loading
 * them and comparing what the getters return. Each test makes its own folder, so no rows carry
 * over between them. Together they cover good rows, a row that makes the load fail, an optional
 * child left out, and lookups of ids the table does not hold.
 */
#include <gtest/gtest.h>

#include <string>

#include "tables/PlayerData.h"
#include "tables/TextData.h"
#include "tests/tables/TempResources.h"

namespace {

std::string Player(const std::string& id, const std::string& endurance) {
    return "  <player id=\"" + id + "\" name=\"Ryan" + id + "\" pic=\"Char_" + id + "\">\n" +
           "    <comment>Rifleman.</comment>\n    <comment_kr>소총수.</comment_kr>\n    <hp>100</hp>\n" +
           "    <endurance>" + endurance + "</endurance>\n    <speed>5</speed>\n  </player>\n";
}

}  // namespace

TEST(PlayerTable, ReadsRowsWithWholeNumbersKeptAsFloats) {
    TempResources folder;
    const PlayerData table(folder.With("player_data", "<players>\n" + Player("1001", "3") + Player("1002", "4") + "</players>"));
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    EXPECT_EQ(table.GetItemCount(), 2);
    EXPECT_EQ(table.GetName(1001), "Ryan1001");
    EXPECT_EQ(table.GetPicture(1001), "Char_1001");
    EXPECT_EQ(table.GetComment(1001), "Rifleman.");
    EXPECT_EQ(table.GetComment_kr(1001), "소총수.");
    EXPECT_EQ(table.GetHP(1001), 100);
    EXPECT_FLOAT_EQ(table.GetEndurance(1001), 3.0f);
    EXPECT_FLOAT_EQ(table.GetEndurance(1002), 4.0f);
    EXPECT_FLOAT_EQ(table.GetSpeed(1001), 5.0f);
    // The XML gives no weapon type, so this is the value a row has without one.
    EXPECT_EQ(table.GetRows()[0].eType, PRIVATE_WEAPON::e_SHOTGUN);
    EXPECT_EQ(table.GetID(std::string("Ryan1002")), 1002);
    EXPECT_EQ(table.GetID(std::string("Nobody")), 0);
    // An int argument is a row position counted from 0, so 1 is the second row, whereas a string
    // argument is looked up as a name.
    EXPECT_EQ(table.GetID(1), 1002);
    EXPECT_EQ(table.GetName(7), std::nullopt);
    EXPECT_FLOAT_EQ(table.GetSpeed(7), 0);
}

TEST(PlayerTable, FractionalEnduranceFailsTheLoad) {
    TempResources folder;
    const PlayerData table(folder.With("player_data", "<players>\n" + Player("1001", "2.5") + "</players>"));
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.GetLoadError(), "player_data line 6: \"2.5\" in <endurance> is not a whole number");
    // One bad value rejects the whole table, so no partly read row is left behind.
    EXPECT_EQ(table.GetItemCount(), 0);
}

TEST(TextTable, GivesBothLanguagesAndNullForAbsentIds) {
    TempResources folder;
    const TextData table(folder.With("text_data",
                                     "<texts>\n  <text id=\"1009\">\n    <comment>Not enough gold.</comment>\n"
                                     "    <comment_kr>골드가 부족합니다.</comment_kr>\n  </text>\n"
                                     "  <text id=\"1010\">\n    <comment>Only English.</comment>\n  </text>\n</texts>"));
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    EXPECT_EQ(table.GetComment(1009), "Not enough gold.");
    EXPECT_EQ(table.GetComment_kr(1009), "골드가 부족합니다.");
    EXPECT_EQ(table.GetComment(1010), "Only English.");
    EXPECT_EQ(table.GetComment_kr(1010), std::nullopt);  // its end tag stood where the Korean child should be
    EXPECT_EQ(table.GetComment(4040), std::nullopt);
    EXPECT_EQ(table.GetComment_kr(4040), std::nullopt);
}
