// "kestrune content check" as a content author runs it, on a copy of the game's content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/apps/RunCommand.h"
#include "tests/platform/ScratchFolder.h"

namespace {

// KESTRUNE_EXE must be defined at compile time as the path of the program under test.
const std::string kExe = KESTRUNE_EXE;

// GoogleTest builds a new fixture for every test, so each one damages its own copy of the content
// and neither the source folder nor another test sees the edits.
class ContentCheck : public ::testing::Test {
protected:
    // m_folder is a member, so it exists before this body runs. Without the recursive option the
    // subfolders with the scenes, templates and tables would not be copied.
    ContentCheck() {
        std::filesystem::copy(KESTRUNE_CONTENT_DIR, m_folder.Path() / "content", std::filesystem::copy_options::recursive);
    }
    std::filesystem::path File(const std::string& relative) const { return m_folder.Path() / "content" / relative; }
    // Replaces the first occurrence only, so the text given must pick out the intended place by
    // coming first in the file. The whole file is read into memory before it is opened for
    // writing, which empties it.
    void Edit(const std::string& relative, const std::string& from, const std::string& to) const {
        std::ifstream in(File(relative));
        std::stringstream text;
        text << in.rdbuf();
        std::string edited = text.str();
        const size_t at = edited.find(from);
        // Catches a test whose search text has drifted from the content. ASSERT returns from Edit
        // alone: the test is marked as failed but carries on with the unedited file.
        ASSERT_NE(at, std::string::npos) << from;
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // command reads the file.
        std::ofstream(File(relative)) << edited.replace(at, from.size(), to);
    }
    CommandResult Check() const {
        // The errors are joined to the standard output so that one string holds all the command
        // prints. The quotes keep a folder path with spaces in one argument.
        return RunCommand(kExe + " content check --dir '" + (m_folder.Path() / "content").string() + "' 2>&1");
    }

    ScratchFolder m_folder{"kestrune-content-check"};
};

// The baseline for the other tests: they change one thing and expect a failure, which means
// something only if the untouched copy passes.
TEST_F(ContentCheck, TheGamesContentHolds) {
    const CommandResult result = Check();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(result.output.starts_with("content ok: ")) << result.output;
}

TEST_F(ContentCheck, EveryFaultIsPrintedWithItsFileAndLineAndTheCheckFails) {
    // Only the case of one letter changes, so this also shows that object names are matched case
    // by case.
    Edit("scenes/Title.xml", R"(<object name="m_lbTouchtoStart")", R"(<object name="m_lbTouchToStart")");
    // One rename makes two faults: the eight elements are numbered 0 to 7, so number 7 is now
    // absent and number 8 is one too many.
    Edit("scenes/Loading.xml", R"(<object name="m_texLoading_7">)", R"(<object name="m_texLoading_8">)");
    std::filesystem::remove(File("scenes/blocked.xml"));
    const CommandResult result = Check();
    EXPECT_EQ(result.status, 2);
    // The whole output is compared, so wording, order and the absence of further errors all count.
    // Loading comes before Title although Title was edited first, and the removed scene comes
    // last, without a line number because there is no file to point into.
    EXPECT_EQ(result.output,
              "error: scenes/Loading.xml line 7: LoadingScene.m_texLoading binds to the object \"m_texLoading_7\", which "
              "the file does not have\n"
              "error: scenes/Loading.xml line 7: LoadingScene.m_texLoading has 8 elements, but the file also has "
              "\"m_texLoading_8\"\n"
              "error: scenes/Title.xml line 10: TitleScene.m_lbTouchtoStart binds to the object \"m_lbTouchtoStart\", "
              "which the file does not have\n"
              "error: scenes/blocked.xml: the scene \"blocked\" is loaded by the game, but no file defines it\n");
}

}  // namespace

namespace {

// One verdict for one table: what the table command refuses, the check refuses too, exit 2.
TEST_F(ContentCheck, ATableTheTableCommandRefusesFailsTheCheckToo) {
    // The damage values try what a decimal parser might let through: not a number, infinity, and
    // an exponent beyond a double. The price has too many digits for a 32-bit integer, whose
    // largest value is 2147483647.
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"<damage>45</damage>", "<damage>nan</damage>"},
        {"<damage>45</damage>", "<damage>inf</damage>"},
        {"<damage>45</damage>", "<damage>1e309</damage>"},
        {R"(price="5000")", R"(price="99999999999")"},
    };
    // Read once before the loop and written back at the start of each pass, so that every case
    // holds a single fault and its search text is there to be found. The lambda closes the input
    // stream before the first write.
    const std::string original = [this] {
        std::ifstream in(File("tables/weapon_data.xml"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::ofstream(File("tables/weapon_data.xml"), std::ios::trunc) << original;
        Edit("tables/weapon_data.xml", c.from, c.to);
        const CommandResult table =
            RunCommand(kExe + " tables show weapon_data --dir '" + (m_folder.Path() / "content").string() + "' 2>&1");
        const CommandResult check = Check();
        EXPECT_EQ(table.status, 2) << table.output.substr(0, 200);
        EXPECT_EQ(check.status, 2) << check.output;
        // The prefix holds the resource name and not a file path, because XmlRow::Fail begins its
        // message with the resource and the line.
        EXPECT_TRUE(check.output.starts_with("error: weapon_data line ")) << check.output;
    }
}

}  // namespace

namespace {

// A template of one root object holding the lines given.
std::string TemplateOf(const std::string& root, const std::string& inside) {
    return "<template>\n<object name=\"" + root + "\">\n" + inside + "</object>\n</template>\n";
}

// A root and children enough that the file holds this many objects.
std::string ManyObjects(size_t objects) {
    std::string children;
    for (size_t i = 1; i < objects; ++i) children += "<object name=\"o" + std::to_string(i) + "\"/>\n";
    return TemplateOf("Root", children);
}

// Templates Chain/D0 .. Chain/D{last}, each holding two copies of the one before it: D{k}
// expands to 2^(k+1) - 1 objects.
std::vector<std::pair<std::string, std::string>> DoublingChain(int last) {
    // D0 is a single object, and each further file adds a root around two copies: D1 has 1 + 2 * 1
    // = 3 objects, D2 has 1 + 2 * 3 = 7.
    std::vector<std::pair<std::string, std::string>> files{{"templates/Chain/D0.xml", TemplateOf("D0", "")}};
    for (int k = 1; k <= last; ++k) {
        const std::string previous = "Chain/D" + std::to_string(k - 1);
        files.emplace_back("templates/Chain/D" + std::to_string(k) + ".xml",
                           TemplateOf("D" + std::to_string(k), "<object name=\"a\" template=\"" + previous + "\"/>\n<object name=\"b\" template=\"" +
                                                                    previous + "\"/>\n"));
    }
    return files;
}

// A template padded by a comment to exactly this many bytes.
std::string PaddedTo(size_t bytes) {
    const std::string bare = TemplateOf("Root", "");
    const std::string frame = "<!---->\n";
    // The frame is the comment's own marks and line break, 8 bytes, and the bare template takes
    // 54, so a file of 1048576 bytes gets 1048514 letters of padding. The size asked for must be
    // at least 62, since the unsigned subtraction would wrap below that.
    return "<!--" + std::string(bytes - bare.size() - frame.size(), 'p') + "-->\n" + bare;
}

std::string Repeat(size_t count) { return std::string(count, 'x'); }

struct HostileCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // written into the content folder
    int status;
    std::string message;  // a line the check prints; empty when it passes
};

}  // namespace

// Each limit just under and just over, and implausible numbers: refused with file, line and limit.
TEST_F(ContentCheck, HostileContentIsRefusedWithItsFileLineAndLimit) {
    const std::string kLong = "templates/Long.xml";
    const HostileCase cases[] = {
        {"1024-character text", {{kLong, TemplateOf("Root", "<Label text=\"" + Repeat(1024) + "\"/>\n")}}, 0, ""},
        {"1025-character text", {{kLong, TemplateOf("Root", "<Label text=\"" + Repeat(1025) + "\"/>\n")}}, 2,
         "error: templates/Long.xml line 3: the attribute \"text\" is 1025 characters long; the limit is 1024\n"},
        {"128-character name", {{kLong, TemplateOf(Repeat(128), "")}}, 0, ""},
        {"129-character name", {{kLong, TemplateOf(Repeat(129), "")}}, 2,
         "error: templates/Long.xml line 2: the name is 129 characters long; the limit is 128\n"},
        {"40000-character name", {{kLong, TemplateOf(Repeat(40000), "")}}, 2,
         "error: templates/Long.xml line 2: the attribute \"name\" is 40000 characters long; the limit is 1024\n"},
        {"128-character sprite", {{kLong, TemplateOf("Root", "<Sprite sprite=\"" + Repeat(128) + "\"/>\n")}}, 2,
         "error: templates/Long.xml line 3: no art for \"" + Repeat(128) + "\" (art/" + Repeat(128) + ".svg)\n"},
        {"300-character sprite", {{kLong, TemplateOf("Root", "<Sprite sprite=\"" + Repeat(300) + "\"/>\n")}}, 2,
         "error: templates/Long.xml line 3: the picture name is 300 characters long; the limit is 128\n"},
        {"4096 objects", {{kLong, ManyObjects(4096)}}, 0, ""},
        {"4097 objects", {{kLong, ManyObjects(4097)}}, 2,
         "error: templates/Long.xml line 4098: more than 4096 objects; that is the limit of a file\n"},
        {"a chain expanding to 16383 objects", DoublingChain(13), 0, ""},
        {"a chain doubling 25 times", DoublingChain(24), 2,
         "error: templates/Chain/D14.xml line 4: copies of templates make more than 16384 objects; that is the limit of a scene\n"},
        {"a file of 1 MB", {{kLong, PaddedTo(1 << 20)}}, 0, ""},
        {"a file past 1 MB", {{kLong, PaddedTo((1 << 20) + 1)}}, 2, " is more than 1048576 bytes\n"},
        {"a negative amount", {{kLong, TemplateOf("Root", "<SoldierWeapon damage=\"-5\"/>\n")}}, 2,
         "error: templates/Long.xml line 3: SoldierWeapon.damage \"-5\": an amount cannot be negative\n"},
        {"a number past a million", {{kLong, TemplateOf("Root", "<EnemyHealth health=\"1000001\"/>\n")}}, 2,
         "error: templates/Long.xml line 3: EnemyHealth.health \"1000001\": every number must lie within a million either way\n"},
        {"a negative size", {{kLong, TemplateOf("Root", "<Sprite size=\"10 -1\"/>\n")}}, 2,
         "error: templates/Long.xml line 3: Sprite.size \"10 -1\": an amount cannot be negative\n"},
        {"a position past a million", {{kLong, "<template>\n<object name=\"Root\" position=\"0 1e7\"/>\n</template>\n"}}, 2,
         "error: templates/Long.xml line 2: position \"0 1e7\": every number must lie within a million either way\n"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An output stream does not create folders, so the chain's folder has to exist before its
        // files are written. Creating it again on later passes is no error.
        std::filesystem::create_directories(File("templates/Chain"));
        for (const auto& [path, text] : c.files) std::ofstream(File(path)) << text;
        const CommandResult result = Check();
        EXPECT_EQ(result.status, c.status) << result.output.substr(0, 400);
        // Searched for anywhere in the output, because one bad file can cause further errors, as
        // when later templates of a chain copy the one refused. It also lets a case give only the
        // end of a line.
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output.substr(0, 400);
        // A passing case names no message, so its output is judged by its opening words.
        if (c.status == 0) {
            EXPECT_TRUE(result.output.starts_with("content ok: ")) << result.output.substr(0, 400);
        }
        // The next case must start from the game's own content, and a chain leaves many files that
        // a later case would not overwrite.
        for (const auto& file : c.files) std::filesystem::remove(File(file.first));
    }
}

// A soldier tier's negative damage would heal the player; none is the least it may do.
TEST_F(ContentCheck, ASoldierTiersDamageIsNeverNegative) {
    // Zero is the boundary and must still pass. The second edit builds on this one, so it searches
    // for the 0 written here and not for the original 3.
    Edit("templates/Enemy/Tier1.xml", R"(damage="3")", R"(damage="0")");
    EXPECT_EQ(Check().status, 0);
    Edit("templates/Enemy/Tier1.xml", R"(damage="0")", R"(damage="-5")");
    const CommandResult result = Check();
    EXPECT_EQ(result.status, 2);
    // The tiers' copies then name a template that did not load.
    EXPECT_TRUE(result.output.starts_with("error: templates/Enemy/Tier1.xml line 6: SoldierWeapon.damage \"-5\": an amount cannot be negative\n"))
        << result.output;
}

// The table command and the check refuse the same implausible rows, each at its line.
TEST_F(ContentCheck, ImplausibleTableRowsAreRefusedByTheTableCommandAndTheCheck) {
    const struct {
        const char* table;
        std::string from;
        std::string to;
        int status;
        std::string message;  // the first line both print; empty when they pass
    } cases[] = {
        {"weapon_data", R"(price="5000")", R"(price="0")", 0, ""},
        {"weapon_data", R"(price="5000")", R"(price="-1000")", 2,
         "error: weapon_data line 32: \"-1000\" in attribute \"price\" is out of range: expected 0 to 1000000000"},
        {"weapon_data", "<damage>45</damage>", "<damage>-5</damage>", 2,
         "in <damage> is out of range: expected 0 to 1000000000"},
        {"weapon_data", R"(name="AR-7 Ranger")", "name=\"" + std::string(128, 'x') + "\"", 0, ""},
        {"weapon_data", R"(name="AR-7 Ranger")", "name=\"" + std::string(129, 'x') + "\"", 2,
         "error: weapon_data line 32: attribute \"name\" is 129 characters long; the limit is 128"},
        {"weapon_data", R"(name="AR-7 Ranger")", "name=\"" + std::string(40000, 'x') + "\"", 2,
         "error: weapon_data line 32: the attribute \"name\" is 40000 characters long; the limit is 1024"},
        {"weapon_data", R"(pic="Rifle_01")", "pic=\"" + std::string(300, 'x') + "\"", 2,
         "error: weapon_data line 32: attribute \"pic\" is 300 characters long; the limit is 128"},
        {"text_data", "<comment>Not enough gold.</comment>", "<comment>" + std::string(4097, 'x') + "</comment>", 2,
         "error: text_data line 10: a text is 4097 characters long; the limit is 4096"},
    };
    for (const auto& c : cases) {
        // Cut short because a replacement can be 40000 characters long.
        SCOPED_TRACE(c.to.substr(0, 60));
        const std::string file = std::string("tables/") + c.table + ".xml";
        const std::string original = [&] {
            std::ifstream in(File(file));
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }();
        Edit(file, c.from, c.to);
        const CommandResult table =
            RunCommand(kExe + " tables show " + c.table + " --dir '" + (m_folder.Path() / "content").string() + "' 2>&1");
        const CommandResult check = Check();
        // Restored after both commands have run and before the results are judged. The next case
        // may use another table, so waiting for the next pass to restore this one would leave its
        // fault in the content.
        std::ofstream(File(file), std::ios::trunc) << original;
        EXPECT_EQ(table.status, c.status) << table.output.substr(0, 300);
        EXPECT_EQ(check.status, c.status) << check.output.substr(0, 300);
        // Only the first line is searched, so the expected fault must be the first thing each
        // command reports. Output without a line break is searched whole, since find then returns
        // npos.
        EXPECT_NE(table.output.substr(0, table.output.find('\n')).find(c.message), std::string::npos) << table.output.substr(0, 300);
        EXPECT_NE(check.output.substr(0, check.output.find('\n')).find(c.message), std::string::npos) << check.output.substr(0, 300);
    }
}
