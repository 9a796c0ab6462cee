// "kestrune content check" as a content author runs it, on a copy of the game's content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/apps/RunCommand.h"
#include "tests/platform/ScratchFolder.h"

namespace {

const std::string kExe = KESTRUNE_EXE;

class ContentCheck : public ::testing::Test {
protected:
    ContentCheck() {
        std::filesystem::copy(KESTRUNE_CONTENT_DIR, m_folder.Path() / "content", std::filesystem::copy_options::recursive);
    }
    std::filesystem::path File(const std::string& relative) const { return m_folder.Path() / "content" / relative; }
    void Edit(const std::string& relative, const std::string& from, const std::string& to) const {
        std::ifstream in(File(relative));
        std::stringstream text;
        text << in.rdbuf();
        std::string edited = text.str();
        const size_t at = edited.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        std::ofstream(File(relative)) << edited.replace(at, from.size(), to);
    }
    CommandResult Check() const {
        return RunCommand(kExe + " content check --dir '" + (m_folder.Path() / "content").string() + "' 2>&1");
    }

    ScratchFolder m_folder{"kestrune-content-check"};
};

TEST_F(ContentCheck, TheGamesContentHolds) {
    const CommandResult result = Check();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(result.output.starts_with("content ok: ")) << result.output;
}

TEST_F(ContentCheck, EveryFaultIsPrintedWithItsFileAndLineAndTheCheckFails) {
    Edit("scenes/Title.xml", R"(<object name="m_lbTouchtoStart")", R"(<object name="m_lbTouchToStart")");
    Edit("scenes/Loading.xml", R"(<object name="m_texLoading_7">)", R"(<object name="m_texLoading_8">)");
    std::filesystem::remove(File("scenes/blocked.xml"));
    const CommandResult result = Check();
    EXPECT_EQ(result.status, 2);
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
    const struct {
        const char* from;
        const char* to;
    } cases[] = {
        {"<damage>45</damage>", "<damage>nan</damage>"},
        {"<damage>45</damage>", "<damage>inf</damage>"},
        {"<damage>45</damage>", "<damage>1e309</damage>"},
        {R"(price="5000")", R"(price="99999999999")"},
    };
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
        EXPECT_TRUE(check.output.starts_with("error: weapon_data line ")) << check.output;
    }
}

}  // namespace
