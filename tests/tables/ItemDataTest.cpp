/*
 * Checks how ItemData turns the item rows of an XML resource into lookups by ID, by name and by
 * row position. Each test builds its rows as text, and the fixture's Load wraps them in a root
 * element, writes them to a temporary folder and constructs the table from there. The tests then
 * compare the getters' answers for full rows, rows with missing children, IDs without a row and a
 * load that fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "tables/ItemData.h"
#include "tests/tables/TempResources.h"

namespace {

// Both arguments are inserted unescaped. The opening tag takes one line and children must end in
// its own newline, which keeps the line numbers in load errors predictable.
std::string Item(const std::string& attributes, const std::string& children) {
    return "  <item " + attributes + ">\n" + children + "  </item>\n";
}

const std::string kChildren =
    "    <comment>Refills ammo.</comment>\n    <comment_kr>탄약을 채웁니다.</comment_kr>\n    <level>2</level>\n"
    "    <stack>20</stack>\n    <gold>500</gold>\n    <cash>5</cash>\n    <gauge>10</gauge>\n";

class ItemTable : public ::testing::Test {
protected:
    ItemData Load(const std::string& rows) { return ItemData(m_folder.With("item_data", "<items>\n" + rows + "</items>\n")); }
    TempResources m_folder;
};

}  // namespace

TEST_F(ItemTable, ReadsEveryAttributeAndChild) {
    const ItemData table = Load(Item(R"(id="101" type="1" name="Ammo" name_kr="탄약" pic="Item_Ammo" width="2" height="3")", kChildren));
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    const Items i = table.GetItems(101);
    EXPECT_EQ(i.nID, 101);
    EXPECT_EQ(i.eType, ITEM_TYPE::e_AMMO);
    EXPECT_EQ(i.strName, "Ammo");
    EXPECT_EQ(i.strNamekr, "탄약");
    EXPECT_EQ(i.strPicture, "Item_Ammo");
    EXPECT_EQ(i.nWidth, 2);
    EXPECT_EQ(i.nHeight, 3);
    EXPECT_EQ(i.strComment, "Refills ammo.");
    EXPECT_EQ(i.strComment_kr, "탄약을 채웁니다.");
    EXPECT_EQ(i.nLevel, 2);
    EXPECT_EQ(i.nStack, 20);
    EXPECT_EQ(i.nGold, 500);
    EXPECT_EQ(i.nCash, 5);
    EXPECT_EQ(i.nGauge, 10);
}

TEST_F(ItemTable, TypeIsKeptEvenWhenNoNameExistsForIt) {
    const ItemData table = Load(Item(R"(id="1" type="8")", kChildren) + Item(R"(id="2" type="-3")", kChildren));
    // The number survives as an enum value without a name instead of collapsing to e_NONE, so code
    // that switches on the type must cope with such values. Only the ID without a row gives e_NONE
    // here.
    EXPECT_EQ(static_cast<int>(table.GetType(1)), 8);
    EXPECT_EQ(static_cast<int>(table.GetType(2)), -3);
    EXPECT_EQ(table.GetType(3), ITEM_TYPE::e_NONE);
}

TEST_F(ItemTable, ChildrenMissingAtTheEndKeepTheirDefaults) {
    const ItemData table = Load("  <item id=\"9\"></item>");
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    EXPECT_EQ(table.GetComment(9), "");  // the English comment defaults to the empty text
    EXPECT_EQ(table.GetComment_kr(9), std::nullopt);
    // A row that lacks its stack child reports 99, while an ID without a row reports 0, as
    // AbsentIdsGiveNeutralValues checks.
    EXPECT_EQ(table.GetStack(9), 99);
    EXPECT_EQ(table.GetLevel(9), 0);
    EXPECT_EQ(table.GetName(9), std::nullopt);
}

TEST_F(ItemTable, NameLookupTriesEnglishThenKoreanOnEachRowInTurn) {
    const ItemData table = Load(Item(R"(id="1" name="Stone" name_kr="Box")", kChildren) +
                                Item(R"(id="2" name="Box" name_kr="상자")", kChildren) +
                                Item(R"(id="3" name="Grenade" name_kr="수류탄")", kChildren));
    EXPECT_EQ(table.GetID(std::string("Box")), 1);  // row 1's Korean name comes before row 2's English one
    EXPECT_EQ(table.GetID(std::string("수류탄")), 3);
    EXPECT_EQ(table.GetID(std::string("Grenade")), 3);
    EXPECT_EQ(table.GetID(std::string("none")), 0);
    // An int argument is a zero-based row position, not an ID: position 1 is the second row, whose
    // ID is 2.
    EXPECT_EQ(table.GetID(1), 2);
}

TEST_F(ItemTable, AbsentIdsGiveNeutralValues) {
    const ItemData table = Load(Item(R"(id="1" name="A")", kChildren));
    EXPECT_EQ(table.GetItems(5).nID, 0);
    EXPECT_EQ(table.GetNameKr(5), std::nullopt);
    EXPECT_EQ(table.GetPicture(5), std::nullopt);
    EXPECT_EQ(table.GetStack(5), 0);
    EXPECT_EQ(table.GetGold(5), 0);
}

TEST_F(ItemTable, NumberThatDoesNotParseFailsTheLoad) {
    const ItemData table = Load(Item(R"(id="1")", "    <comment>x</comment>\n    <comment_kr>y</comment_kr>\n"
                                                  "    <level>one</level>\n"));
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.GetLoadError(), "item_data line 5: \"one\" in <level> is not a 32-bit integer");
    EXPECT_EQ(table.GetItemCount(), 0);
}
