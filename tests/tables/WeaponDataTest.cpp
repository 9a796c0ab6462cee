/*
 * Exercises WeaponData against XML written to a temporary folder, from a fully filled row to files
 * that must be refused. Row and Doc build the document text, and the fixture's Load stores it as
 * the weapon_data resource and constructs the table from it. The tests then check the getters, the
 * lookup order, the one setter they use and the exact error messages. Those messages contain line
 * numbers, so the layout produced by Row and Doc is part of what the tests expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "tables/WeaponData.h"
#include "tests/tables/TempResources.h"

namespace {

// A weapon row with its six children, one per line, as the game's files write them.
std::string Row(const std::string& attributes, const std::string& reload = "1.5", const std::string& range = "150") {
    // Reload and range are text parameters so that the error cases can pass values that do not
    // parse, such as "1,5". A row always spans eight lines: the opening tag, six children and the
    // closing tag.
    return "  <weapon " + attributes + ">\n    <reload>" + reload + "</reload>\n    <refire>0.1</refire>\n" +
           "    <damage>45</damage>\n    <range>" + range + "</range>\n    <critical>6</critical>\n" +
           "    <accurate>70</accurate>\n  </weapon>\n";
}

std::string Doc(const std::string& rows) { return "<?xml version=\"1.0\"?>\n<weapons>\n" + rows + "</weapons>\n"; }

class WeaponTable : public ::testing::Test {
protected:
    // Each call overwrites the same file, so a test can load several documents in turn, as the
    // loops over cases do.
    WeaponData Load(const std::string& xml) { return WeaponData(m_folder.With("weapon_data", xml)); }
    TempResources m_folder;
};

}  // namespace

TEST_F(WeaponTable, ReadsEveryAttributeAndChild) {
    const WeaponData table = Load(Doc(Row(
        R"(id="2001" type="2" name="AR-7" pic="Rifle_01" windex="4" price="5000" gem="1" limit="1" )"
        R"(durability="300" magazine="6" bullet="30" exp="12")")));
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    ASSERT_EQ(table.GetItemCount(), 1);
    const Weapons w = table.GetWeapons(2001);
    EXPECT_EQ(w.nID, 2001);
    EXPECT_EQ(w.eType, WEAPON_TYPE::e_ASSAULT);
    EXPECT_EQ(w.strName, "AR-7");
    EXPECT_EQ(w.strPicture, "Rifle_01");
    EXPECT_EQ(w.nWeaponIndex, 4);
    EXPECT_EQ(w.nPrice, 5000);
    EXPECT_TRUE(w.bGem);
    EXPECT_TRUE(w.bLimit);
    EXPECT_EQ(w.nDurability, 300);
    EXPECT_EQ(w.nMagazine, 6);
    EXPECT_EQ(w.nBullet, 30);
    EXPECT_EQ(w.nExp, 12);
    EXPECT_FLOAT_EQ(w.fReload, 1.5f);
    EXPECT_FLOAT_EQ(w.fRefire, 0.1f);
    EXPECT_FLOAT_EQ(w.fDamage, 45);
    EXPECT_EQ(w.nDamageRange, 150);
    EXPECT_FLOAT_EQ(w.fCritical, 6);
    EXPECT_EQ(w.nAccurate, 70);
    // Never read from the file.
    EXPECT_EQ(w.nLevel, 0);
    // The limit="1" attribute ends up in bLimit; nLimit is a separate field that it does not
    // touch.
    EXPECT_EQ(w.nLimit, 0);
    EXPECT_EQ(w.nCurrMagazine, 0);
    EXPECT_EQ(w.nCurrBullet, 0);
    EXPECT_EQ(w.strScript, std::nullopt);
}

TEST_F(WeaponTable, FlagsAndTypesTakeOnlyTheirExactValues) {
    // A flag is true only for exactly 1, so 2 and -1 both read as false. Types 0, 8 and 9 fall
    // back to e_NONE, unlike ItemData, which keeps numbers it has no name for.
    const struct {
        const char* attributes;
        WEAPON_TYPE type;
        bool limit;
        bool gem;
    } cases[] = {
        {R"(id="1" type="1" limit="1" gem="1")", WEAPON_TYPE::e_PISTOL, true, true},
        {R"(id="1" type="7" limit="0" gem="0")", WEAPON_TYPE::e_EQUIP, false, false},
        {R"(id="1" type="9" limit="2" gem="2")", WEAPON_TYPE::e_NONE, false, false},
        {R"(id="1" type="0" limit="-1")", WEAPON_TYPE::e_NONE, false, false},
        {R"(id="1" type="8")", WEAPON_TYPE::e_NONE, false, false},
        {R"(id="1")", WEAPON_TYPE::e_NONE, false, false},
    };
    for (const auto& c : cases) {
        const WeaponData table = Load(Doc(Row(c.attributes)));
        ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
        // Every case uses ID 1, so the attribute text is printed to tell which one failed.
        EXPECT_EQ(table.GetType(1), c.type) << c.attributes;
        EXPECT_EQ(table.GetLimit(1), c.limit) << c.attributes;
        EXPECT_EQ(table.GetGem(1), c.gem) << c.attributes;
    }
}

TEST_F(WeaponTable, MissingAttributesGiveNullTextsAndZeros) {
    const WeaponData table = Load(Doc(Row(R"(id="1001" name="P9")")));
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    EXPECT_EQ(table.GetPrice(1001), 0);
    // An absent text attribute gives null rather than an empty string, while an absent number
    // gives 0.
    EXPECT_EQ(table.GetPicture(1001), std::nullopt);
    EXPECT_EQ(table.GetDurability(1001), 0);
    EXPECT_EQ(table.GetName(1001), "P9");
}

TEST_F(WeaponTable, MissingTrailingChildrenKeepTheirDefaults) {
    // The last row ends the document before any child: every child keeps its default.
    const WeaponData table = Load("<weapons>\n" + Row(R"(id="1")") + "  <weapon id=\"2\"></weapon></weapons>");
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    ASSERT_EQ(table.GetItemCount(), 2);
    // These defaults belong to a row that exists. For an ID without a row the same getter returns
    // 0, as LookupsScanInFileOrderAndFirstMatchWins checks.
    EXPECT_FLOAT_EQ(table.GetReload(2), 1);
    EXPECT_FLOAT_EQ(table.GetRefire(2), 1);
    EXPECT_FLOAT_EQ(table.GetDamage(2), 30);
    EXPECT_EQ(table.GetDamageRange(2), 10);
    EXPECT_FLOAT_EQ(table.GetCritical(2), 5);
    EXPECT_EQ(table.GetAccurate(2), 70);
}

TEST_F(WeaponTable, WhitespaceAndCommentsAroundRowsAndChildrenAreSkipped) {
    // The root is called root here and one row sits inside a group element, so neither the root's
    // name nor a row's depth may matter. Comments stand both before a row and between its
    // children, where the children's fixed order must still be recognised.
    const std::string xml =
        "<root>\n  <!-- pistols -->\n  <weapon id=\"5\">\n    <!-- slow -->\n    <reload>2</reload>\n"
        "    <refire>1</refire>\n    <damage>9</damage>\n    <!-- far -->\n    <range>99</range>\n"
        "    <critical>1</critical>\n    <accurate>50</accurate>\n  </weapon>\n  <group>\n" +
        Row(R"(id="6")") + "  </group>\n</root>";
    const WeaponData table = Load(xml);
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    EXPECT_EQ(table.GetItemCount(), 2);  // rows nested at any depth count
    EXPECT_FLOAT_EQ(table.GetReload(5), 2);
    EXPECT_EQ(table.GetDamageRange(5), 99);
    EXPECT_EQ(table.GetAccurate(6), 70);
}

TEST_F(WeaponTable, LookupsScanInFileOrderAndFirstMatchWins) {
    const WeaponData table = Load(Doc(Row(R"(id="3001" name="Wasp" durability="100" price="7")") +
                                      Row(R"(id="1001" name="P9" durability="200")") +
                                      Row(R"(id="3001" name="Wasp II" durability="300" price="9")")));
    ASSERT_TRUE(table.IsLoaded()) << table.GetLoadError();
    EXPECT_EQ(table.GetItemCount(), 3);
    // With an int, GetID takes a zero-based position, and positions outside the table, here 3 and
    // -1, give 0. With a string it searches by name.
    EXPECT_EQ(table.GetID(0), 3001);
    EXPECT_EQ(table.GetID(1), 1001);
    EXPECT_EQ(table.GetID(2), 3001);
    EXPECT_EQ(table.GetID(3), 0);
    EXPECT_EQ(table.GetID(-1), 0);
    EXPECT_EQ(table.GetID(std::string("P9")), 1001);
    EXPECT_EQ(table.GetID(std::string("Wasp II")), 3001);
    EXPECT_EQ(table.GetID(std::string("Nothing")), 0);
    // ID 3001 occurs twice and the first row answers, so the price is 7 and not 9. The later row
    // is still reachable by its own name or position.
    EXPECT_EQ(table.GetPrice(3001), 7);
    EXPECT_EQ(table.GetName(3001), "Wasp");

    EXPECT_EQ(table.GetName(4242), std::nullopt);
    EXPECT_EQ(table.GetWeapons(4242).nID, 0);
    EXPECT_EQ(table.GetWeapons(4242).strName, std::nullopt);
    EXPECT_EQ(table.GetType(4242), WEAPON_TYPE::e_NONE);
    EXPECT_FLOAT_EQ(table.GetReload(4242), 0);
}

TEST_F(WeaponTable, SetDurabilityChangesEveryRowWithTheId) {
    WeaponData table = Load(Doc(Row(R"(id="7" durability="1")") + Row(R"(id="8" durability="2")") +
                                Row(R"(id="7" durability="3")")));
    table.SetDurability(7, 50);
    // No row has ID 99, so this call must leave the table as it was.
    table.SetDurability(99, 1);
    // Rows are read directly because a getter by ID would stop at the first row with ID 7 and
    // never show whether the third one changed.
    EXPECT_EQ(table.GetRows()[0].nDurability, 50);
    EXPECT_EQ(table.GetRows()[1].nDurability, 2);
    EXPECT_EQ(table.GetRows()[2].nDurability, 50);
}

TEST_F(WeaponTable, BadFilesFailWholeWithTheResourceLineAndText) {
    const std::string good = Row(R"(id="1")");
    // Each error is the expected start of the message, not necessarily all of it. The truncated
    // case relies on that: its 200 characters end inside the first row's closing accurate tag, and
    // only the resource name and the word "line" are compared.
    const struct {
        const char* what;
        std::string xml;
        std::string error;
    } cases[] = {
        {"attribute not a number", Doc(good + Row(R"(id="x1")")),
         "weapon_data line 11: \"x1\" in attribute \"id\" is not a 32-bit integer"},
        {"attribute out of range", Doc(Row(R"(id="1" price="9999999999")")),
         "weapon_data line 3: \"9999999999\" in attribute \"price\" is not a 32-bit integer"},
        {"empty attribute", Doc(Row(R"(id="")")), "weapon_data line 3: \"\" in attribute \"id\" is not a 32-bit integer"},
        {"decimal comma", Doc(good + Row(R"(id="2")", "1,5")),
         "weapon_data line 12: \"1,5\" in <reload> is not a decimal number"},
        {"fraction in an integer child", Doc(Row(R"(id="2")", "1", "1.5")),
         "weapon_data line 7: \"1.5\" in <range> is not a 32-bit integer"},
        {"children out of order",
         Doc("  <weapon id=\"3\">\n    <refire>1</refire>\n    <reload>1</reload>\n  </weapon>\n"),
         "weapon_data line 4: expected an end tag, found <refire>"},
        {"children not separated by white space",
         Doc("  <weapon id=\"3\">\n    <reload>1</reload><refire>2</refire>\n  </weapon>\n"),
         "weapon_data line 4: expected an end tag, found text \"2\""},
        {"malformed XML", Doc(good + "  <weapon id=\"4\">\n    <reload>1</relod>\n"),
         "weapon_data line 12: Opening and ending tag mismatch: reload line 12 and relod"},
        {"truncated file", Doc(good + good).substr(0, 200), "weapon_data line "},
        {"empty file", "", "weapon_data line 1: the document is empty"},
    };
    for (const auto& c : cases) {
        const WeaponData table = Load(c.xml);
        EXPECT_FALSE(table.IsLoaded()) << c.what;
        EXPECT_EQ(table.GetItemCount(), 0) << c.what << ": never a partial table";
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: 0 on a match, npos otherwise.
        EXPECT_EQ(table.GetLoadError().rfind(c.error, 0), 0u) << c.what << ": " << table.GetLoadError();
    }
}

TEST_F(WeaponTable, MissingResourceFailsToLoad) {
    // Nothing was written to the folder, so the resource is absent. The message then has no line
    // number, and its path is left unchecked because the folder's name differs from run to run.
    const WeaponData table(m_folder.Folder());
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_EQ(table.GetLoadError().rfind("weapon_data: resource not found at ", 0), 0u) << table.GetLoadError();
}
