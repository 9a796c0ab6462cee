/*
 * Turns a script and a launch description into runner arguments, plays them in this process and
 * returns the status, both streams and the debug log as text. Runs in one test share the files
 * under DataDir() and the server's database, which ReadSave and ServerShows inspect afterwards,
 * while Dumps and Contains search the captured text.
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
    // Reset before the run, not after it, so a test can still read DataManager as the run left it.
    ResetGameStatics();
    RunOutcome outcome;
    // The sink refers to the local outcome, so it has to be removed before this function returns.
    platform::DebugLog::SetSink([&outcome](std::string_view line) { outcome.log += std::string(line) + '\n'; });
    const std::vector<std::string> args = {
        "--headless", "--data-dir", DataDir().string(), "--device-id", launch.deviceId,
        "--language", std::to_string(launch.language), "--clock", "2024-05-01 09:00:00", "--seed", "11",
        "--screen", "1920x1080", "--setting",
        "server.url=" + (launch.serverUrl.empty() ? m_server.BaseUrl() : launch.serverUrl)};
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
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

std::string GameRun::ServerShows(const std::string& id) const {
    // The exit status is dropped; 2>&1 puts a failed command's message into the returned text
    // instead.
    return RunCommand("'" KESTRUNE_SERVER_EXE "' admin --db '" + m_server.Database().string() + "' show '" + id + "' 2>&1")
        .output;
}

std::string GameRun::UnreachableServerUrl() {
    return "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/kestrune/";
}

std::vector<std::string> Dumps(const std::string& out) {
    const std::string first = "{\"scene\": ";
    std::vector<std::string> dumps;
    // Text ahead of the first marker is dropped. With markers at 5 and 40, the dumps are 35
    // characters from 5, then everything from 40 to the end.
    for (size_t at = out.find(first); at != std::string::npos;) {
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
