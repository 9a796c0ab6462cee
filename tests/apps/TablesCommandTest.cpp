/*
 * Drives the kestrune executable's "tables show" command through a shell and compares what it
 * prints and its exit status. The fixture makes a temporary folder, a test writes table XML into
 * it, and Show passes that folder with --dir. The last test uses no fixture and gives no --dir, so
 * it depends on the table the program finds by itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/apps/RunCommand.h"

namespace {

const std::string kExe = KESTRUNE_EXE;

// Text without a newline comes back whole, since find then gives npos and substr takes everything.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A resource folder of the test's own, so the expected output does not follow the game's content.
class TablesShow : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    // Tests within one process share the path, so each relies on the destructor having emptied it.
    TablesShow() : m_dir(std::filesystem::temp_directory_path() / ("kestrune-cli-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_dir / "tables");
    }
    ~TablesShow() override { std::filesystem::remove_all(m_dir); }

    void Write(const std::string& name, const std::string& xml) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Show starts the program that reads it.
        std::ofstream(m_dir / "tables" / (name + ".xml")) << xml;
    }
    CommandResult Show(const std::string& name) const {
        // RunCommand's pipe carries standard output only; 2>&1 brings the error lines into the
        // result too.
        return RunCommand(kExe + " tables show " + name + " --dir " + m_dir.string() + " 2>&1");
    }

    std::filesystem::path m_dir;
};

}  // namespace

TEST_F(TablesShow, PrintsOneJsonObjectPerRowWithFieldsInDeclarationOrder) {
    // The second row gives only id and name, which pins the defaults. Not all are zero: reload and
    // refire print 1, damage 30, range 10, critical 5 and accurate 70.
    Write("weapon_data",
          "<weapons>\n  <weapon id=\"1001\" type=\"1\" name=\"P9 &quot;Sentinel&quot;\" windex=\"1\" price=\"1000\" "
          "gem=\"1\" durability=\"200\" magazine=\"8\" bullet=\"12\">\n    <reload>1.4</reload>\n"
          "    <refire>0.25</refire>\n    <damage>38</damage>\n    <range>40</range>\n    <critical>5</critical>\n"
          "    <accurate>72</accurate>\n  </weapon>\n  <weapon id=\"9998\" name=\"골드\"></weapon>\n</weapons>\n");
    const CommandResult result = Show("weapon_data");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output,
              R"({"nID":1001,"nLevel":0,"nExp":0,"eType":1,"strName":"P9 \"Sentinel\"","strPicture":null,)"
              R"("strScript":null,"nWeaponIndex":1,"nPrice":1000,"nDurability":200,"bGem":true,"bLimit":false,)"
              R"("nLimit":0,"nMagazine":8,"nCurrMagazine":0,"nBullet":12,"nCurrBullet":0,"fReload":1.4,)"
              R"("fRefire":0.25,"fDamage":38,"nDamageRange":40,"fCritical":5,"nAccurate":72})"
              "\n"
              R"({"nID":9998,"nLevel":0,"nExp":0,"eType":0,"strName":"골드","strPicture":null,)"
              R"("strScript":null,"nWeaponIndex":0,"nPrice":0,"nDurability":0,"bGem":false,"bLimit":false,)"
              R"("nLimit":0,"nMagazine":0,"nCurrMagazine":0,"nBullet":0,"nCurrBullet":0,"fReload":1,)"
              R"("fRefire":1,"fDamage":30,"nDamageRange":10,"fCritical":5,"nAccurate":70})"
              "\n");
}

TEST_F(TablesShow, LoadFailuresPrintOneErrorLineAndExitTwo) {
    Write("item_data", "<items>\n  <item id=\"oops\"/>\n</items>\n");
    const CommandResult bad = Show("item_data");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.output, "error: item_data line 2: \"oops\" in attribute \"id\" is not a 32-bit integer\n");

    const CommandResult missing = Show("player_data");
    EXPECT_EQ(missing.status, 2);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the message is left open.
    EXPECT_EQ(missing.output.rfind("error: player_data: resource not found at ", 0), 0u) << missing.output;

    const CommandResult unknown = Show("../../etc/passwd");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(FirstLine(unknown.output),
              "error: unknown table \"../../etc/passwd\" (weapon_data, item_data, player_data, text_data)");
}

TEST(TablesShowContent, TheGamesWeaponTableHasTheModelsAndTheRewardRows) {
    const CommandResult result = RunCommand(kExe + " tables show weapon_data");
    ASSERT_EQ(result.status, 0) << result.output;
    size_t lines = 0;
    // The comparison adds 1 for a newline and 0 otherwise; with one line per row, the total is the
    // row count.
    for (char c : result.output) lines += c == '\n';
    EXPECT_EQ(lines, 25u);  // 23 weapon models and the gold and gem rows
}
