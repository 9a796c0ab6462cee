/*
 * Tests how settings text is parsed, from key = value lines through defaults and overrides to the
 * exact error messages. Most cases put a few lines before or after a block that sets the required
 * keys, so the only thing wrong is what the case adds. The last test loads the game's real
 * settings file.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/Settings.h"

using platform::Settings;

namespace {

const std::string kRequired =
    "save.library_name = GameCode\n"
    "ads.app_id = app\n"
    "ads.rewarded_unit = r\n"
    "ads.interstitial_unit = i\n"
    "ads.banner_unit = b\n";

}  // namespace

TEST(Settings, ReadsKeysCommentsAndDefaults) {
    // The spaces around the value and the carriage return before the line end must both be
    // trimmed, and the comment and the blank line skipped.
    auto settings = Settings::Parse("# comment\n\n  save.dir =  /tmp/saves  \r\n" + kRequired, "settings.ini");
    ASSERT_TRUE(settings) << settings.error();
    EXPECT_EQ(settings->Get("save.dir"), "/tmp/saves");
    EXPECT_EQ(settings->Get("save.library_name"), "GameCode");
    EXPECT_EQ(settings->Get("server.url"), "http://127.0.0.1:8080/kestrune/");
}

TEST(Settings, OverridesWinOverTheFile) {
    auto override = Settings::ParseOverride("server.url=https://game.example/kestrune/");
    ASSERT_TRUE(override);
    auto settings = Settings::Parse("server.url = http://a/kestrune/\n" + kRequired, "s.ini", {override.value()});
    ASSERT_TRUE(settings) << settings.error();
    EXPECT_EQ(settings->Get("server.url"), "https://game.example/kestrune/");
}

TEST(Settings, BadFilesNameTheLineOrTheKey) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"# ok\nserver.url\n" + kRequired, "s.ini line 2: \"server.url\" is not key = value"},
        {kRequired + "colour = red\n", "s.ini line 6: unknown key \"colour\""},
        {kRequired + "save.library_name = Other\n", "s.ini line 6: \"save.library_name\" is set twice"},
        {"ads.app_id = a\n", "s.ini: the required key \"save.library_name\" is missing"},
        {kRequired + "server.url = ftp://host/kestrune/\n",
         "s.ini: \"server.url\" must be an http:// or https:// URL ending in /kestrune/"},
        {kRequired + "server.url = http://host/other/\n",
         "s.ini: \"server.url\" must be an http:// or https:// URL ending in /kestrune/"},
    };
    for (const auto& c : cases) {
        auto settings = Settings::Parse(c.text, "s.ini");
        EXPECT_FALSE(settings) << c.text;
        EXPECT_EQ(settings.error(), c.error);
    }
}

TEST(Settings, RequiredKeyLeftEmptyIsAnError) {
    // The first line of the block is cut off and replaced by the empty one. Keeping both would set
    // the key twice and give a different error.
    auto settings = Settings::Parse("save.library_name =\n" + kRequired.substr(kRequired.find('\n') + 1), "s.ini");
    EXPECT_EQ(settings.error(), "s.ini: \"save.library_name\" is empty");
}

TEST(Settings, UnknownOverrideKeyIsAnError) {
    auto settings = Settings::Parse(kRequired, "s.ini", {{"server.port", "80"}});
    // An override has no line in the file, so its error starts with "setting override" instead of
    // the file name.
    EXPECT_EQ(settings.error(), "setting override: unknown key \"server.port\"");
    EXPECT_FALSE(Settings::ParseOverride("no-equals-sign"));
}

TEST(Settings, TheGamesOwnSettingsFileLoads) {
    auto settings = Settings::Load(std::string(KESTRUNE_CONTENT_DIR) + "/settings.ini");
    ASSERT_TRUE(settings) << settings.error();
    // This equals the built-in default, so it holds whether the file sets the key or leaves it
    // out, but fails if the file names another server.
    EXPECT_EQ(settings->Get("server.url"), "http://127.0.0.1:8080/kestrune/");
    EXPECT_FALSE(settings->Get("save.library_name").empty());
}
