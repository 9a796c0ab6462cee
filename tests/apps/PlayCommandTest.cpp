/*
 * Plays short text scripts through the kestrune runner as a child process and judges it from
 * outside, by exit status and printed text. The fixture writes a script to a temporary folder,
 * builds a shell command around it and hands back the result, with errors and dumps merged into
 * one stream. A met expectation prints nothing, so most scripts check themselves and the test asks
 * for status 0 and empty output. Status 1 means a script that failed or did not parse, 2 a run
 * that could not start, and 64 bad options. Runs within one test share a data folder, while
 * separate tests start with none.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/apps/RunCommand.h"
#include "tests/platform/LoopbackHttpServer.h"

namespace {

// The macro must expand to a string. The value goes into the shell commands unquoted, unlike the
// paths beside it, so it has to be free of spaces and shell characters.
const std::string kFixture = KESTRUNE_PLAY_FIXTURE;

// Wraps text in single quotes so that the shell passes it on as one argument with nothing
// expanded. An empty text becomes '' and still counts as an argument.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so each one closes the quoting, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'. Both branches build a
    // std::string because the conditional needs a common type.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What the first line of a dump says of a device the game has not changed.
const std::string kUntouchedDevice = R"("quality": 0, "timeScale": 1, "banner": false, "keepAwake": false})";

// Ends every entry with a newline, the last one too, so {"dump", "wait 3"} gives "dump\nwait 3\n".
// An entry's place in the list, counted from 1, is therefore the line number that the runner's
// errors name.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\n";
    return text;
}

// Runs scripts through the runner on the tests' scenes, with a data folder of the test's own.
class Play : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // within one process get the same name, which works because GoogleTest destroys one fixture
    // before it builds the next.
    Play() : m_dir(std::filesystem::temp_directory_path() / ("kestrune-play-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_dir);
    }
    // Takes the script and the data folder with it, so a device identifier kept by one test cannot
    // reach the next.
    ~Play() override { std::filesystem::remove_all(m_dir); }

    // Plays the script headless, starting in firstScene, and waits for the result. The options
    // come last on the command line, after a complete set of valid ones; the usage error tests
    // rely on that order.
    CommandResult Run(const std::string& script, const std::vector<std::string>& options = {},
                      const std::string& firstScene = "Title") const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the command reads the file. Opening it also truncates, so a second run in the
        // same test sees nothing of an earlier, longer script.
        std::ofstream(m_dir / "script.txt") << script;
        std::string command = kFixture + " --first-scene " + firstScene + " --headless --data-dir " +
                              Quote(DataDir().string()) + " --script " + Quote((m_dir / "script.txt").string());
        // Each entry becomes exactly one argument. An option and its value must therefore be two
        // entries, as in {"--seed", "5"}, and a clock value keeps the space between date and time.
        for (const std::string& option : options) command += " " + Quote(option);
        return RunCommand(command + " 2>&1");
    }
    // The constructor makes the parent folder but not this one. What a run stores here stays for
    // later runs of the same test.
    std::filesystem::path DataDir() const { return m_dir / "data"; }

    std::filesystem::path m_dir;
};

}  // namespace

// The first dump, at time 0, lacks the two widgets under m_objGate; the second, at 3 seconds, has
// them. The locked button is in both, so being disabled does not hide a widget, whereas an
// inactive parent does.
TEST_F(Play, DumpShowsTheSceneTimeAndEveryWidgetOnAnActiveObject) {
    const CommandResult result = Run(Lines({"dump", "wait 3", "dump"}));
    ASSERT_EQ(result.status, 0) << result.output;
    // The whole text is compared, so the order of the lines counts as well. Raw strings do not
    // turn \n into a newline, which is why the line ends are ordinary literals set next to them.
    EXPECT_EQ(result.output,
              R"({"scene": "Title", "time": 0, "resolution": "1920x1080", )" + kUntouchedDevice + "\n"
              R"({"path": "UI Root/btn_Locked", "kind": "button", "sprite": "btn_locked", "enabled": false})" "\n"
              R"({"path": "UI Root/btn_Quit", "kind": "button", "sprite": "btn_quit", "enabled": true})" "\n"
              R"({"scene": "Title", "time": 3, "resolution": "1920x1080", )" + kUntouchedDevice + "\n" +
              R"({"path": "UI Root/m_objGate/m_lbTouchtoStart", "kind": "label", "text": "TOUCH TO START", "alpha": 1, "enabled": true})" "\n"
              R"({"path": "UI Root/m_objGate/btn_Start", "kind": "button", "sprite": "btn_start", "enabled": true})" "\n"
              R"({"path": "UI Root/btn_Locked", "kind": "button", "sprite": "btn_locked", "enabled": false})" "\n"
              R"({"path": "UI Root/btn_Quit", "kind": "button", "sprite": "btn_quit", "enabled": true})" "\n");
}

TEST_F(Play, DumpShowsWhatEachKindOfWidgetHolds) {
    const CommandResult result = Run(Lines({"dump"}), {"--device-id", "dev-1", "--language", "23", "--screen",
                                                       "1280x720", "--platform", "android", "--clock",
                                                       "2024-05-01 09:30:00"},
                                     "Controls");
    ASSERT_EQ(result.status, 0) << result.output;
    // No server.url is passed, so the label shows the default one. The data folder's name contains
    // the process id, so this part has to be put together at run time.
    const std::string settings = "http://127.0.0.1:8080/kestrune/ " + DataDir().string();
    // One entry per output line, in order. An object with two widgets, such as btn_Video, takes
    // two lines, the label before the button. Entry 5, the random label, stops just before its
    // value and is matched as a prefix.
    const std::vector<std::string> expected = {
        R"({"scene": "Controls", "time": 0, "resolution": "1280x720", )" + kUntouchedDevice,
        R"({"path": "UI Root/m_lbDevice", "kind": "label", "text": "23 dev-1 1280x720 android", "alpha": 1, "enabled": true})",
        R"({"path": "UI Root/m_lbClock", "kind": "label", "text": "2024-05-01 09:30:00", "alpha": 1, "enabled": true})",
        R"({"path": "UI Root/m_lbSettings", "kind": "label", "text": ")" + settings + R"(", "alpha": 1, "enabled": true})",
        R"({"path": "UI Root/m_lbInput", "kind": "label", "text": "0,0", "alpha": 1, "enabled": true})",
        R"({"path": "UI Root/m_lbRandom", "kind": "label", "text": ")",  // the draw itself varies
        R"({"path": "UI Root/btn_Video", "kind": "label", "text": "waiting", "alpha": 1, "enabled": true})",
        R"({"path": "UI Root/btn_Video", "kind": "button", "sprite": "btn_video", "enabled": true})",
        R"({"path": "UI Root/btn_Fetch", "kind": "label", "text": "waiting", "alpha": 1, "enabled": true})",
        R"({"path": "UI Root/btn_Fetch", "kind": "button", "sprite": "btn_fetch", "enabled": true})",
        R"({"path": "UI Root/m_tgSound", "kind": "toggle", "enabled": true, "value": true})",
        R"({"path": "UI Root/m_sprVolume", "kind": "sprite", "sprite": "bar_volume", "fill": 0.5, "alpha": 1, "enabled": true})",
        R"({"path": "UI Root/m_sldVolume", "kind": "slider", "enabled": true, "value": 0.5})",
        R"({"path": "UI Root/m_texLoading_0", "kind": "texture", "sprite": "Loading_0", "alpha": 0.25, "enabled": true})",
        R"({"path": "UI Root/m_ipName", "kind": "input", "text": "", "enabled": true})",
        R"({"path": "UI Root/m_ipName/m_lbName", "kind": "label", "text": "", "alpha": 1, "enabled": true})",
        R"({"path": "UI Root/m_lbGreeting", "kind": "label", "text": "", "alpha": 1, "enabled": true})",
    };
    std::istringstream lines(result.output);
    size_t index = 0;
    for (std::string line; std::getline(lines, line); ++index) {
        // Must come before expected[index] is read: a surplus line ends the test here instead of
        // indexing past the end of the list.
        ASSERT_LT(index, expected.size()) << line;
        EXPECT_EQ(line.substr(0, index == 5 ? expected[5].size() : std::string::npos), expected[index]);
    }
    // The loop alone would accept output that ends early; this catches missing lines.
    EXPECT_EQ(index, expected.size());
}

// An object that is both collider and agent, such as Ally, gets a single line with the joined kind
// rather than two lines.
TEST_F(Play, DumpShowsEveryActiveColliderAndAgentAfterTheWidgets) {
    const CommandResult result = Run(Lines({"dump"}), {}, "Level");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output,
              R"({"scene": "Level", "time": 0, "resolution": "1920x1080", )" + kUntouchedDevice + "\n" +
              R"({"path": "UI Root/m_lbView", "kind": "label", "text": "0,0", "alpha": 1, "enabled": true})" "\n"
              R"({"path": "Floor", "kind": "collider", "position": [0, -0.5, 0], "active": true})" "\n"
              R"({"path": "Crate", "kind": "collider", "position": [2, 0.5, 3], "active": true})" "\n"
              R"({"path": "Enemy", "kind": "agent", "position": [-4, 0, 1], "active": true})" "\n"
              R"({"path": "Ally", "kind": "collider+agent", "position": [-4, 1, -2], "active": true})" "\n");
}

// Thirty frames take 0.5 seconds, a sixtieth each. The radio, started at time 0, is in the first
// dump; the horn, started by the tap, is in the second without a frame in between. The third dump
// lists neither, since reporting a sound once uses it up.
TEST_F(Play, DumpListsTheSoundsStartedSinceTheLastDump) {
    const CommandResult result = Run(Lines({"dump", "frames 30", "tap btn_Horn", "dump", "dump"}), {}, "Sounds");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string scene = R"({"scene": "Sounds", "time": )";
    const std::string horn = R"({"path": "UI Root/btn_Horn", "kind": "button", "sprite": "btn_Horn", "enabled": true})" "\n";
    EXPECT_EQ(result.output,
              scene + R"(0, "resolution": "1920x1080", )" + kUntouchedDevice + "\n" + horn +
              R"({"path": "Radio", "kind": "sound", "clip": "Sound/Music/radio", "time": 0, "oneShot": false, "volume": 0.5, "position": [3, 1, 0]})" "\n" +
              scene + R"(0.5, "resolution": "1920x1080", )" + kUntouchedDevice + "\n" + horn +
              R"({"path": "Radio/Horn", "kind": "sound", "clip": "Sound/Horn", "time": 0.5, "oneShot": true, "volume": 1, "position": [3, 1, 0]})" "\n" +
              scene + R"(0.5, "resolution": "1920x1080", )" + kUntouchedDevice + "\n" + horn);
}

// Turns add up, and the label shows pitch before yaw, the reverse of the command. After 30 -10 the
// pitch of -10 reads as 350, giving 350,30. Adding 90 20 gives 10,120, and -120 -10 brings both
// back to 0. The label is read one frame after each turn.
TEST_F(Play, LookTurnsTheMainCameraByYawAndPitch) {
    const CommandResult result = Run(Lines({"look 30 -10", "frames 1", "expect m_lbView 350,30", "look 90 20",
                                            "frames 1", "expect m_lbView 10,120", "look -120 -10", "frames 1",
                                            "expect m_lbView 0,0"}),
                                     {}, "Level");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

TEST_F(Play, DumpShowsWhatTheGameSetsOnTheDevice) {
    // Each row's line carries the changes of all rows before it, because the steps run in one
    // script. A new row in the middle alters the expected lines that follow.
    const struct {
        const char* step;
        std::string sceneLine;  // the dump's first line after the step
    } steps[] = {
        {"# nothing yet", R"("time": 0, "resolution": "2560x1440", )" + kUntouchedDevice},
        {"tap btn_Resolution", R"("time": 0, "resolution": "1280x720", )" + kUntouchedDevice},
        {"tap btn_Quality",
         R"("time": 0, "resolution": "1280x720", "quality": 3, "timeScale": 1, "banner": false, "keepAwake": false})"},
        {"tap btn_SlowMotion",
         R"("time": 0, "resolution": "1280x720", "quality": 3, "timeScale": 0.25, "banner": false, "keepAwake": false})"},
        {"tap btn_Banner",  // the banner shows once it has loaded, in the next frame
         R"("time": 0, "resolution": "1280x720", "quality": 3, "timeScale": 0.25, "banner": false, "keepAwake": false})"},
        {"frames 1",
         R"("time": 0.016666668, "resolution": "1280x720", "quality": 3, "timeScale": 0.25, "banner": true, "keepAwake": false})"},
        {"tap btn_KeepAwake",
         R"("time": 0.016666668, "resolution": "1280x720", "quality": 3, "timeScale": 0.25, "banner": true, "keepAwake": true})"},
        {"tap btn_HideBanner",
         R"("time": 0.016666668, "resolution": "1280x720", "quality": 3, "timeScale": 0.25, "banner": false, "keepAwake": true})"},
    };
    std::string script;
    std::string expected;
    // A dump follows every step. The first step is a script comment that does nothing, so its dump
    // shows the starting state. The frame after btn_SlowMotion still moves the time by a full
    // sixtieth, so the dumped time does not follow the timeScale of 0.25.
    for (const auto& step : steps) {
        script += std::string(step.step) + "\ndump\n";
        expected += R"({"scene": "Switches", )" + step.sceneLine + "\n";
    }
    const CommandResult result = Run(script, {"--screen", "2560x1440"}, "Switches");
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    std::string sceneLines;
    for (std::string line; std::getline(lines, line);) {
        // The widget lines between the scene lines are dropped, so this test does not depend on
        // which buttons the scene has.
        if (line.starts_with(R"({"scene")")) sceneLines += line + "\n";
    }
    EXPECT_EQ(sceneLines, expected);
}

// The count is still 0 right after the key, becomes 1 in the next frame and stays 1 for three
// more, so one key command is one press and not a key held down. The second press is counted once
// across a whole second of frames.
TEST_F(Play, KeyBackPressesTheBackKeyForTheNextFrame) {
    const CommandResult result =
        Run(Lines({"key back", "expect m_lbBack 0", "frames 1", "expect m_lbBack 1", "frames 3", "expect m_lbBack 1",
                   "key back", "wait 1", "expect m_lbBack 2"}),
            {}, "Switches");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
}

TEST_F(Play, AFailedTapOrExpectStopsTheRunWithTheLineAndTheReason) {
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {Lines({"tap btn_Start", "dump"}), "error: line 1: tap btn_Start: is hidden\n"},
        {Lines({"wait 2.98", "tap btn_Start"}), "error: line 2: tap btn_Start: is hidden\n"},
        {Lines({"wait 3", "", "# the locked button", "tap btn_Locked"}), "error: line 4: tap btn_Locked: is disabled\n"},
        {Lines({"tap btn_Nowhere"}), "error: line 1: tap btn_Nowhere: no such object\n"},
        {Lines({"wait 3", "tap m_lbTouchtoStart"}), "error: line 2: tap m_lbTouchtoStart: is not that kind of widget\n"},
        {Lines({"expect m_lbTouchtoStart TOUCH TO START"}), "error: line 1: expect m_lbTouchtoStart: is hidden\n"},
        {Lines({"wait 3", "expect m_lbTouchtoStart TOUCH"}),
         "error: line 2: expect m_lbTouchtoStart: shows \"TOUCH TO START\", not \"TOUCH\"\n"},
        {Lines({"expect m_objGate x"}), "error: line 1: expect m_objGate: shows nothing\n"},
        {Lines({"expect-scene Lobby"}), "error: line 1: expect-scene: the scene is \"Title\", not \"Lobby\"\n"},
        {Lines({"toggle btn_Quit on"}), "error: line 1: toggle btn_Quit: is not that kind of widget\n"},
        {Lines({"frames 1", "look 10 0"}), "error: line 2: look: no main camera\n"},
    };
    for (const auto& c : cases) {
        const CommandResult result = Run(c.script);
        EXPECT_EQ(result.status, 1) << c.script;
        EXPECT_EQ(result.output, c.error) << c.script;
    }
}

// Right after the tap the scene is still Title; one frame later it is Lobby and its label can
// already be read. The time runs on across the change: 3 seconds plus a sixtieth. A widget may be
// named by its object name or by its full path, which needs quotes here because of the space.
TEST_F(Play, ATapLoadsTheNextSceneAtTheEndOfTheFollowingFrame) {
    const CommandResult result =
        Run(Lines({"wait 3", "expect m_lbTouchtoStart TOUCH TO START", "tap btn_Start", "expect-scene Title",
                   "frames 1", "expect-scene Lobby", "expect m_lbWelcome WELCOME",
                   "expect \"UI Root/m_lbWelcome\" WELCOME", "dump"}));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, R"({"scene": "Lobby", "time": 3.0166667, "resolution": "1920x1080", )" + kUntouchedDevice +
                                 "\n{\"path\": \"UI Root/m_lbWelcome\", \"kind\": \"label\", \"text\": \"WELCOME\", "
                             "\"alpha\": 1, \"enabled\": true}\n");
}

TEST_F(Play, AScriptThatDoesNotParseRunsNothing) {
    // Covers unknown commands, missing, surplus and malformed arguments, range limits and
    // unbalanced blocks. An unclosed repeat is reported at the line of the repeat, not at the end
    // of the script.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"fly away", "unknown command \"fly\""},
        {"wait", "wait: missing SECONDS"},
        {"wait -1", "wait: SECONDS must be from 0 to 86400"},
        {"wait 1e300", "wait: SECONDS must be from 0 to 86400"},
        {"wait soon", "wait: SECONDS \"soon\" is not a number"},
        {"frames 1.5", "frames: N \"1.5\" is not a count"},
        {"toggle m_tgSound maybe", "toggle: on|off \"maybe\" is not one of on, off"},
        {"axis Mouse 1 0", "axis: NAME \"Mouse\" is not one of Joystick, Touchpad"},
        {"button Jump pressed", "button: down|up \"pressed\" is not one of down, up"},
        {"key", "key: missing KEY"},
        {"key home", "key: KEY \"home\" is not one of back"},
        {"key back back", "key: unexpected \"back\" at the end"},
        {"ads rewarded maybe", "ads: unknown setting \"maybe\" (fill, empty, finish, skip or fail)"},
        {"clock 2024-13-01 00:00:00", "clock: time \"2024-13-01 00:00:00\" is not a date and time YYYY-MM-DD HH:MM:SS"},
        {"quit now", "quit: unexpected \"now\" at the end"},
        {"tap \"UI Root", "tap: a quote is not closed"},
        {"slide m_sldVolume", "slide: missing VALUE"},
        {"look 10", "look: missing Y"},
        {"look left 0", "look: X \"left\" is not a number"},
        {"look 0 10 5", "look: unexpected \"5\" at the end"},
        {"repeat 0", "repeat: N must be at least 1"},
        {"repeat often", "repeat: N \"often\" is not a count"},
        {"repeat 2", "repeat: not closed by an until"},
        {"until m_lbBack 1", "until: no repeat is open"},
    };
    for (const auto& c : cases) {
        const CommandResult result = Run("dump\n" + std::string(c.line) + "\n");
        EXPECT_EQ(result.status, 1) << c.line;
        EXPECT_EQ(result.output, "error: line 2: " + std::string(c.error) + "\n") << c.line;
    }
}

TEST_F(Play, ARepeatRunsItsLinesUntilTheWidgetShowsTheTextOrItsPassesAreSpent) {
    // The text "never" is not shown by the label, so those blocks use up their passes, which is no
    // failure; neither is an until on a missing object. Three outer passes of two inner ones make
    // 6 presses. In the last case the first inner block stops at 2, the second starts with 5 fresh
    // passes and goes from 3 to 7 without seeing 2 again, and the outer until then finds 7.
    const struct {
        std::string script;
        const char* presses;  // the back key's count after the block
    } cases[] = {
        {Lines({"repeat 100", "key back", "frames 1", "until m_lbBack 4"}), "4"},
        {Lines({"repeat 3", "key back", "frames 1", "until m_lbBack never"}), "3"},
        {Lines({"repeat 1", "frames 1", "until m_lbNowhere 0"}), "0"},
        // The inner block starts its passes afresh on each pass of the outer one.
        {Lines({"repeat 3", "repeat 2", "key back", "frames 1", "until m_lbBack never", "until m_lbBack never"}), "6"},
        {Lines({"repeat 9", "repeat 5", "key back", "frames 1", "until m_lbBack 2", "until m_lbBack 7"}), "7"},
    };
    for (const auto& c : cases) {
        // The runner does the comparing: a different count fails the appended expect and shows up
        // as status 1.
        const CommandResult result = Run(c.script + "expect m_lbBack " + c.presses + "\n", {}, "Switches");
        EXPECT_EQ(result.status, 0) << c.script << result.output;
        EXPECT_EQ(result.output, "") << c.script;
    }
    // A hidden label shows nothing yet: the title's prompt appears after three seconds.
    const CommandResult title = Run(Lines({"repeat 20", "wait 0.5", "until m_lbTouchtoStart TOUCH TO START", "dump"}));
    EXPECT_EQ(title.status, 0) << title.output;
    // A search with rfind from position 0 can match only at the very start, so this is a prefix
    // check. Six passes of half a second reach time 3; if the until did not end the block, twenty
    // would reach 10.
    EXPECT_EQ(title.output.rfind(R"({"scene": "Title", "time": 3, "resolution")", 0), 0u) << title.output;
    // A step that fails in a later pass stops the run at its line.
    const CommandResult failed =
        Run(Lines({"repeat 5", "key back", "frames 1", "expect m_lbBack 1", "until m_lbBack never"}), {}, "Switches");
    EXPECT_EQ(failed.status, 1) << failed.output;
    // The first pass shows 1 and succeeds, the second shows 2. The error names the line in the
    // script, not the number of steps played.
    EXPECT_EQ(failed.output, "error: line 4: expect m_lbBack: shows \"2\", not \"1\"\n");
}

TEST_F(Play, PlayerControlsReachTheGameAsAPlayerSetsThem) {
    // Unquoted text keeps its inner spaces but loses the trailing one, while quoted text keeps its
    // outer spaces. Jump stays down until it is released, whereas Melee shows for one frame
    // without an up. An expect on the sprite compares its name, so the fill has to be checked in
    // the dump.
    const CommandResult result = Run(
        Lines({"toggle m_tgSound off", "slide m_sldVolume 0.75", "type m_ipName Ace  Kim ",
               "expect m_ipName Ace  Kim", "type \"m_ipName\" \" Ace \"", "axis Joystick 0.5 -1", "button Jump down", "button Melee down",
               "frames 1", "expect m_tgSound off", "expect m_sldVolume 0.75", "expect m_sprVolume bar_volume",
               "expect m_lbName \" Ace \"", "expect m_lbGreeting \"Hello, [FFCE21] Ace [-]\"",
               "expect m_lbInput 0.5,-1 jump melee", "frames 1", "expect m_lbInput 0.5,-1 jump", "button Jump up",
               "axis Joystick 0 0", "frames 1", "expect m_lbInput 0,0", "dump"}),
        {}, "Controls");
    ASSERT_EQ(result.status, 0) << result.output;
    // The slider's 0.75 must have reached the bar, whose fill is 0.5 when the scene starts.
    EXPECT_NE(result.output.find(R"("path": "UI Root/m_sprVolume", "kind": "sprite", "sprite": "bar_volume", "fill": 0.75)"),
              std::string::npos)
        << result.output;
}

TEST_F(Play, TheDeviceClockAndSettingsAreWhatTheOptionsSay) {
    // The clock starts one second before midnight, so waiting a second must carry over into the
    // next day. The clock command sets the time afresh in mid-run, and the label is read a frame
    // later.
    const CommandResult result =
        Run(Lines({"expect m_lbDevice 40 tester 2560x1440 ios", "expect m_lbClock 2024-05-01 23:59:59", "wait 1",
                   "expect m_lbClock 2024-05-02 00:00:00", "clock 2025-01-01 08:00:00", "frames 1",
                   "expect m_lbClock 2025-01-01 08:00:00"}),
            {"--language", "40", "--device-id", "tester", "--screen", "2560x1440", "--platform", "ios", "--clock",
             "2024-05-01 23:59:59", "--setting", "server.url=http://127.0.0.1:9/kestrune/"},
            "Controls");
    EXPECT_EQ(result.status, 0) << result.output;
    const CommandResult settings =
        Run("expect m_lbSettings http://127.0.0.1:9/kestrune/ " + DataDir().string() + "\n",
            {"--setting", "server.url=http://127.0.0.1:9/kestrune/"}, "Controls");
    EXPECT_EQ(settings.status, 0) << settings.output;
}

TEST_F(Play, TheDeviceIdentifierIsKeptInTheDataFolderAndTheSeedFixesTheDice) {
    // Plays one dump and cuts out the text of the named label. It finds the path first and then
    // the next text field; 9 is the length of "text": " including its quotes. The label must be in
    // the dump, and its text must not contain a quotation mark.
    const auto shown = [&](const std::string& label, const std::vector<std::string>& options) {
        const CommandResult result = Run("dump\n", options, "Controls");
        // This has to be EXPECT: ASSERT leaves with a plain return, which does not compile in a
        // lambda that returns a string.
        EXPECT_EQ(result.status, 0) << result.output;
        const size_t at = result.output.find("\"path\": \"UI Root/" + label + "\"");
        const size_t text = result.output.find("\"text\": \"", at) + 9;
        return result.output.substr(text, result.output.find('"', text) - text);
    };
    // No --device-id is given, so the second run can show the same text only if the identifier
    // outlives the first.
    const std::string first = shown("m_lbDevice", {});
    EXPECT_EQ(first, shown("m_lbDevice", {}));
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "device_id"));
    EXPECT_EQ(shown("m_lbRandom", {"--seed", "5"}), shown("m_lbRandom", {"--seed", "5"}));
    EXPECT_NE(shown("m_lbRandom", {"--seed", "5"}), shown("m_lbRandom", {"--seed", "6"}));
}

TEST_F(Play, AdvertFillAndOutcomeAreSetByTheScript) {
    // Without an ads command the advert loads. The tap leaves the label at waiting, and the
    // outcome appears one frame later. The ads line in the second script comes before the tap, so
    // it is in force when the advert is requested.
    const CommandResult filled =
        Run(Lines({"tap btn_Video", "expect btn_Video waiting", "frames 1", "expect btn_Video loaded"}), {}, "Controls");
    EXPECT_EQ(filled.status, 0) << filled.output;
    const CommandResult empty =
        Run(Lines({"ads rewarded empty", "tap btn_Video", "frames 1", "expect btn_Video no fill"}), {}, "Controls");
    EXPECT_EQ(empty.status, 0) << empty.output;
}

TEST_F(Play, AServerThatAnswersAtOnceAnswersBeforeTheNextFrame) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Ready());
    // The game gets to this path from the base address in server.url, so the /kestrune/ prefix
    // here and in the options must stay the same.
    server.Route("/kestrune/ping", {200, "1|pong", ""});
    const std::vector<std::string> options = {"--setting", "server.url=" + server.Url("/kestrune/")};
    const std::string script =
        Lines({"tap btn_Fetch", "frames 1", "expect btn_Fetch waiting", "frames 1", "expect btn_Fetch 1|pong"});
    for (int run = 0; run < 3; ++run) {  // the same frame every time
        const CommandResult result = Run(script, options, "Controls");
        EXPECT_EQ(result.status, 0) << result.output;
    }
    // Replaces the answer for the same path; the server and its address stay, so the options can
    // be used again.
    server.Route("/kestrune/ping", {404, "gone", ""});
    const CommandResult missing = Run(Lines({"tap btn_Fetch", "frames 2", "expect btn_Fetch error 404 Not Found"}),
                                      options, "Controls");
    EXPECT_EQ(missing.status, 0) << missing.output;

    // A silent server holds the run up for the grace once, then the frames go on without it.
    server.SetBehaviour(LoopbackHttpServer::Behaviour::Silent);
    // 31 seconds are 1860 frames. The label still says waiting after them, so the missing answer
    // neither fails the request in that time nor stops the run.
    const CommandResult silent =
        Run(Lines({"tap btn_Fetch", "wait 31", "expect btn_Fetch waiting"}), options, "Controls");
    EXPECT_EQ(silent.status, 0) << silent.output;
}

TEST_F(Play, QuitEndsTheRunWhetherTheScriptOrTheGameAsks) {
    // In the first two scripts the dump would print if the run went on, and the tap ends it
    // without a frame in between. The third has no quit at all: reaching the end of the script is
    // a normal end with status 0.
    for (const char* script : {"quit\ndump\n", "tap btn_Quit\ndump\n", "wait 1\n"}) {
        const CommandResult result = Run(script);
        EXPECT_EQ(result.status, 0) << script;
        EXPECT_EQ(result.output, "") << script;
    }
}

TEST_F(Play, WaitRunsWholeFramesOfTheChosenFrameTime) {
    // With frames of 0.25, wait 1 is four frames and frames 2 adds 0.5, giving 1.5. wait 0.1 is
    // less than a frame but still runs a whole one, giving 1.75. Quarters are exact in binary, so
    // the printed times need no rounding.
    const CommandResult result = Run(Lines({"wait 1", "dump", "frames 2", "dump", "wait 0.1", "dump"}),
                                     {"--frame-time", "0.25"}, "Lobby");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find(R"({"scene": "Lobby", "time": 1, "resolution")"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(R"({"scene": "Lobby", "time": 1.5, "resolution")"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(R"({"scene": "Lobby", "time": 1.75, "resolution")"), std::string::npos) << result.output;
}

TEST_F(Play, TheScriptMayComeOnStandardInput) {
    // Leaving out --script and naming - must do the same. The command is built by hand because Run
    // passes a script file. The doubled backslashes leave \n for printf to turn into line ends,
    // and the status is the runner's, as the last command of the pipe.
    for (const char* scriptOption : {"", " --script -"}) {
        const CommandResult result =
            RunCommand("printf 'wait 3\\ntap btn_Start\\nframes 1\\nexpect-scene Lobby\\n' | " + kFixture +
                       " --headless --data-dir " + Quote(DataDir().string()) + scriptOption + " 2>&1");
        EXPECT_EQ(result.status, 0) << scriptOption << ": " << result.output;
        EXPECT_EQ(result.output, "") << scriptOption;
    }
}

TEST_F(Play, BadOptionsAreUsageErrorsAndAMissingScriptCannotStart) {
    // Each message repeats the option and the value it refused. The last row works because Run
    // puts the options at the end, so --seed really has nothing after it.
    const struct {
        std::vector<std::string> options;
        const char* error;
    } cases[] = {
        {{"--seed", "-1"}, "error: --seed \"-1\": expected a whole number from 0 up\n"},
        {{"--frame-time", "0"}, "error: --frame-time \"0\": expected seconds above 0, at most 1\n"},
        {{"--language", "43"}, "error: --language \"43\": expected a language number from 0 to 42\n"},
        {{"--screen", "0x5"}, "error: --screen \"0x5\": expected WIDTHxHEIGHT such as 1920x1080\n"},
        {{"--platform", "windows"}, "error: --platform \"windows\": expected android, ios or other\n"},
        {{"--clock", "tomorrow"}, "error: --clock \"tomorrow\": expected a local time \"YYYY-MM-DD HH:MM:SS\"\n"},
        {{"--setting", "server.url"}, "error: --setting \"server.url\": expected KEY=VALUE\n"},
        {{"--fast"}, "error: unknown option \"--fast\"\n"},
        {{"--seed"}, "error: --seed needs a whole number from 0 up\n"},
    };
    for (const auto& c : cases) {
        // The script is valid and would print a dump, so output equal to the error shows that the
        // game was not started.
        const CommandResult result = Run("dump\n", c.options);
        EXPECT_EQ(result.status, 64) << c.error;
        EXPECT_EQ(result.output, c.error);
    }
    const CommandResult both = RunCommand(kFixture + " --headless --window --script /dev/null 2>&1");
    EXPECT_EQ(both.status, 64);
    EXPECT_EQ(both.output, "error: --headless and --window exclude each other\n");
    // Without a display, naming no mode plays headless; a window is asked for in vain.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    const CommandResult unnamed = RunCommand(noDisplay + kFixture + " --data-dir " + Quote(DataDir().string()) +
                                             " --script /dev/null 2>&1");
    EXPECT_EQ(unnamed.status, 0) << unnamed.output;
    const CommandResult windowed = RunCommand(noDisplay + kFixture + " --window --data-dir " + Quote(DataDir().string()) +
                                              " --script /dev/null 2>&1");
    // The options are well formed, so this is a failed start with status 2 and not a usage error.
    // Only the beginning of the message is compared, which leaves the rest free to vary.
    EXPECT_EQ(windowed.status, 2);
    EXPECT_TRUE(windowed.output.starts_with("error: cannot open a window")) << windowed.output;
    const CommandResult missing = RunCommand(kFixture + " --headless --script " + Quote((m_dir / "nope").string()) + " 2>&1");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.output, "error: cannot read the script " + (m_dir / "nope").string() + "\n");
}

namespace {

// The unnamed namespace opened again here is the same one as above, so Play is the same fixture
// and this test joins the same suite. The empty script is valid, so the status of 2 comes from the
// game's refusal, whose reason is printed unchanged after the fixed prefix.
TEST_F(Play, AGameThatCannotStartSaysWhyAndExitsTwoBeforeAnyScene) {
    const CommandResult result = RunCommand(kFixture + " --cannot-start 'weapon_data line 3: a damage of nan' --headless --data-dir " +
                                            Quote(DataDir().string()) + " --script /dev/null 2>&1");
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_EQ(result.output, "error: the game cannot start: weapon_data line 3: a damage of nan\n");
}

}  // namespace
