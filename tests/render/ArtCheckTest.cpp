// kestrune content check proves every picture has its art: the game's own content passes, and
// a copy missing one SVG fails with every place that names it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/apps/RunCommand.h"

namespace {

TEST(ContentArt, EveryPictureTheContentAndTheCodeNameHasArtAndAMissingOneIsAFaultWithItsPlace) {
    const std::string exe = KESTRUNE_EXE;
    const CommandResult game = RunCommand(exe + " content check 2>&1");
    EXPECT_EQ(game.status, 0) << game.output;

    const std::filesystem::path copy = std::filesystem::temp_directory_path() / ("kestrune-art-" + std::to_string(getpid()));
    std::filesystem::remove_all(copy);
    std::filesystem::copy(KESTRUNE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "art" / "btn_reload.svg");  // named by the battle's screen
    std::filesystem::remove(copy / "art" / "Char_02.svg");     // named by a table and by the code
    const CommandResult broken = RunCommand(exe + " content check --dir " + copy.string() + " 2>&1");
    std::filesystem::remove_all(copy);
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.output.find("error: templates/UI/InGame/BattleUI.xml line "), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find(": no art for \"btn_reload\" (art/btn_reload.svg)"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("error: tables/player_data.xml line "), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("error: apps/kestrune/CodeArtNames.cpp line "), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("no art for \"Char_02\""), std::string::npos) << broken.output;
}

}  // namespace
