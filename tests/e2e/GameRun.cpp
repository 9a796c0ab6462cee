/*
 * Runs play scripts through RunPlay inside the test's own process and gathers each run's status,
 * output, failures and debug log. Play starts from reset game statics, while the save under
 * DataDir() and the server's database live on, so a later launch meets what an earlier one left.
 * ReadSave and ServerShows look into those two stores afterwards. Dumps cuts the script output
 * into screens and LabelText reads one label from a screen, both by plain text search.
 */
#include "tests/e2e/GameRun.h"

#include <sstream>
#include <vector>

#include "apps/kestrune/GameContent.h"
#include "apps/kestrune/PlayRunner.h"
#include "content/GameScenes.h"
#include "platform/log/DebugLog.h"
#include "state/DataManager.h"
#include "state/SAVE.h"
#include "tests/apps/RunCommand.h"
#include "tests/support/ClosedLoopbackPort.h"
#include "tests/support/GameStatics.h"

GameRun::GameRun() { ResetGameStatics(); }

GameRun::~GameRun() {
    ResetGameStatics();
    platform::DebugLog::SetSink({});
}

RunOutcome GameRun::Play(const std::string& script, const Launch& launch) {
    // Statics outlive a run within one process, so without this a second Play would begin with the
    // first one's state.
    ResetGameStatics();
    RunOutcome outcome;
    // The sink holds a reference to this local outcome, so it has to be taken off before Play
    // returns.
    platform::DebugLog::SetSink([&outcome](std::string_view line) { outcome.log += std::string(line) + '\n'; });
    const std::vector<std::string> args = {
        "--headless", "--data-dir", DataDir().string(), "--device-id", launch.deviceId,
        "--language", std::to_string(launch.language), "--clock", "2024-05-01 09:00:00", "--seed", "11",
        "--screen", "1920x1080", "--setting",
        "server.url=" + (launch.serverUrl.empty() ? m_server.BaseUrl() : launch.serverUrl)};
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    // The hook runs after PrepareGame so that it can change the state set up there; an empty
    // std::function is skipped because calling one throws.
    const auto prepare = [&launch](platform::Engine& engine) {
        PrepareGame(engine);
        if (launch.beforeFirstScene) launch.beforeFirstScene();
    };
    outcome.status = RunPlay(args, GameContent{prepare, launch.firstScene}, in, out, err);
    platform::DebugLog::SetSink({});
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

platform::Result<SaveData> GameRun::ReadSave() const {
    return SaveData::LoadGameData(SAVE::FILE, SaveLocation::Desktop(DataDir().string()));
}

// Error output is folded into the returned text, so a failed command shows up there; the exit
// status is not passed on.
std::string GameRun::ServerShows(const std::string& id) const {
    return RunCommand("'" KESTRUNE_SERVER_EXE "' admin --db '" + m_server.Database().string() + "' show '" + id + "' 2>&1")
        .output;
}

std::string GameRun::UnreachableServerUrl() {
    return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/kestrune/";
}

// The slash before the name and the quote after it pin the search to the whole last part of a
// path, so "Gold" does not match "m_lbGold". The first match wins, and its text runs up to the
// next quote.
std::optional<std::string> LabelText(const std::string& dump, const std::string& name) {
    const std::string line = "/" + name + "\", \"kind\": \"label\", \"text\": \"";
    const size_t at = dump.find(line);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + line.size();
    return dump.substr(from, dump.find('"', from) - from);
}

std::vector<std::string> Dumps(const std::string& out) {
    const std::string first = "{\"scene\": ";
    std::vector<std::string> dumps;
    for (size_t at = out.find(first); at != std::string::npos;) {
        // Searching from at + 1 steps past the current opening; the last dump has no successor and
        // runs to the end of the output.
        const size_t next = out.find(first, at + 1);
        dumps.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return dumps;
}

::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}

const std::string kFactoryMissionWon =
    "# 9 m north, to z = -8, along the south machines' row\n"
    "axis Joystick 0 1\n"
    "wait 2.25\n"
    "axis Joystick 0 0\n"
    "# 47 m east to (20, 0, -8), 8 m behind Enemy_12\n"
    "look 90 0\n"
    "axis Joystick 0 1\n"
    "wait 11.75\n"
    "axis Joystick 0 0\n"
    "# north again, 7.1 degrees down onto its chest\n"
    "look -90 7.1\n"
    "hold m_btnFire\n"
    "wait 1\n"
    "release m_btnFire\n"
    "expect m_lbEnemycount 2\n"
    "# Enemy_15, 19.7 m off, 24 degrees east of north and 2.9 down\n"
    "look 23.96 -4.2\n"
    "hold m_btnFire\n"
    "wait 1\n"
    "release m_btnFire\n"
    "expect m_lbEnemycount 1\n"
    "# east 4 m to the ramp's foot, then 25.5 m north up the ramp onto the catwalk at (24, 3, 17.5)\n"
    "look 66.04 -2.9\n"
    "axis Joystick 0 1\n"
    "wait 1\n"
    "axis Joystick 0 0\n"
    "look -90 0\n"
    "axis Joystick 0 1\n"
    "wait 6.375\n"
    "axis Joystick 0 0\n"
    "# Enemy_11 9 m west along the catwalk, its side to us\n"
    "look -90 6.5\n"
    "hold m_btnFire\n"
    "wait 1\n"
    "release m_btnFire\n"
    "expect m_lbEnemycount 0\n"
    "# the three seconds of standby and the result panel's turn\n"
    "wait 4.5\n"
    "expect m_lbCompleteText \"Mission Complete\"\n"
    "expect m_lbResultMission \"Industrial Complex - 1\"\n"
    "expect m_lbResultKill 3\n"
    "expect m_lbResultHeadShot 0\n"
    "dump\n";
