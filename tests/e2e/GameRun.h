#pragma once
// Whole runs of the headless game through the "kestrune play" runner, in process, against the
// real game server on loopback (its own process and SQLite file per test). Every launch is a new
// process as far as the game can tell: the state root and the request runner start afresh, the
// device's files stay in the test's data folder. The clock, the seed and the screen are fixed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/SaveData.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/GameServerProcess.h"

struct Launch {
    std::string deviceId = "e2e-device";
    int language = 10;                   // English
    std::string serverUrl = {};          // the test's game server when empty
    std::string firstScene = "Title";
    // Runs once the state root is built from the device, before the first scene: what an earlier
    // scene of the same process would have left there.
    std::function<void()> beforeFirstScene = {};
};

struct RunOutcome {
    int status = -1;
    std::string out;  // script output: dumps
    std::string err;  // script failures
    std::string log;  // the debug log
};

class GameRun : public ::testing::Test {
protected:
    GameRun();
    ~GameRun() override;

    RunOutcome Play(const std::string& script, const Launch& launch = {});

    // The save file the device holds, read as the game reads it.
    platform::Result<SaveData> ReadSave() const;
    std::filesystem::path DataDir() const { return m_folder.Path() / "device"; }
    // What the game server knows of an account ("kestrune-server admin show").
    std::string ServerShows(const std::string& id) const;
    // A loopback URL where nothing listens.
    static std::string UnreachableServerUrl();

    ScratchFolder m_folder{"kestrune-e2e"};
    GameServerProcess m_server{KESTRUNE_SERVER_EXE};
};

// The script lines that take a player from the title into the lobby: the title's tap lock
// waited out, the tap, and the two seconds before the lobby loads.
inline constexpr const char* kFromTitleToLobby =
    "wait 3.6\n"
    "tap btn_Start\n"
    "wait 2.1\n"
    "expect-scene Lobby\n";

// From the lobby's battle menu into mission 1 of a campaign (1 to 3, unlocked) on its map: the
// mission board, the start, the loading scene's five seconds and the map.
inline std::string FromLobbyToMissionOne(int campaign, const std::string& map) {
    return "tap btn_Battle\n"
           "tap btn_Campaign_0" + std::to_string(campaign) + "\n"
           "wait 0.6\n"
           "tap btn_Mission_01\n"
           "tap btn_CampaignStart\n"
           "frames 2\n"
           "expect-scene Loading\n"
           "wait 5.1\n"
           "expect-scene " + map + "\n";
}
inline const std::string kFromLobbyToCampaignOne = FromLobbyToMissionOne(1, "Factory");

// From the lobby's battle menu into the wave battle: its tab, the start, the loading scene's
// five seconds and the map.
inline constexpr const char* kFromLobbyToWaveBattle =
    "tap btn_Battle\n"
    "tap tab_Infinity\n"
    "tap btn_InfinityStart\n"
    "frames 2\n"
    "expect-scene Loading\n"
    "wait 5.1\n"
    "expect-scene BaseInterrior\n";

// From a battle's result screen back to the lobby: the lobby button, the interstitial it shows,
// and the loading scene's way back.
inline constexpr const char* kFromResultToLobby =
    "tap m_btnLobby\n"
    "frames 2\n"
    "expect-scene Loading\n"
    "wait 5.1\n"
    "expect-scene Lobby\n"
    "frames 30\n";

// Campaign 1 mission 1 in the Factory: the player starts at (-27, 0, -17) facing north; the three
// soldiers hold their posts facing north, Enemy_12 at (20, 0, 0), Enemy_15 at (28, 0, 10) and
// Enemy_11 on the catwalk at (15, 3, 17.5). Coming from the south, the player stays behind
// their backs, out of their 120-degree sight, and shoots each at its chest (1 m below the eye)
// with the new account's assault rifle: 45 a bullet, 30 rounds in the clip.
// Ends on the result page, dumped.
extern const std::string kFactoryMissionWon;

// The text of the label the dump shows under that name, if it shows one. (Plain searches: a
// wave battle dumps its screen hundreds of times.)
std::optional<std::string> LabelText(const std::string& dump, const std::string& name);

// The screens a run dumped, each from its first line on.
std::vector<std::string> Dumps(const std::string& out);

// Passes when the text contains the part; prints the text otherwise.
::testing::AssertionResult Contains(const std::string& text, const std::string& part);
