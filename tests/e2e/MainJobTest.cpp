// The main job, as scripts/run starts it: the demo script against the local game server,
// printing each scene change, the game's log and the screens.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/apps/RunCommand.h"
#include "tests/e2e/GameRun.h"

namespace {

using MainJob = GameRun;

TEST_F(MainJob, PlaysTheDemoFromLaunchToTheLobby) {
    ASSERT_TRUE(m_server.Running());
    const std::string game = std::string("'") + KESTRUNE_EXE + "' --data-dir '" + DataDir().string() +
                             "' --language 10 --setting server.url=" + m_server.BaseUrl();
    const CommandResult demo = RunCommand(game + " 2>&1");
    ASSERT_EQ(demo.status, 0) << demo.output;
    EXPECT_TRUE(Contains(demo.output, "s] scene Title\n"));
    EXPECT_TRUE(Contains(demo.output, "log: WWW Ok!: 0|0\n"));
    EXPECT_TRUE(Contains(demo.output, "\"text\": \"TOUCH TO START\""));
    EXPECT_TRUE(Contains(demo.output, "s] scene Lobby\n"));
    EXPECT_TRUE(Contains(demo.output, "{\"scene\": \"Lobby\""));

    // A script of one's own, on the same account.
    const std::filesystem::path script = m_folder.Path() / "mine.play";
    std::ofstream(script) << "frames 1\nexpect-scene Title\nquit\n";
    const CommandResult mine = RunCommand(game + " --script '" + script.string() + "' 2>&1");
    EXPECT_EQ(mine.status, 0) << mine.output;
    EXPECT_FALSE(Contains(mine.output, "scene Lobby"));
}

TEST_F(MainJob, AFailingScriptFailsTheJob) {
    const std::filesystem::path script = m_folder.Path() / "wrong.play";
    std::ofstream(script) << "expect-scene Lobby\n";
    const CommandResult run = RunCommand(std::string("'") + KESTRUNE_EXE + "' --data-dir '" + DataDir().string() +
                                         "' --script '" + script.string() + "' 2>&1");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "error: line 1: expect-scene"));
}

}  // namespace
