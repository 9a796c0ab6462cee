// The kestrune-server executable as an operator runs it: it serves until SIGTERM, exits cleanly,
// and its admin command reads what the served game wrote.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>

#include "server/TextRules.h"
#include "server/http/LoopbackClient.h"

extern char** environ;

namespace server {
namespace {

struct Child {
    pid_t pid = -1;
    int output = -1;  // the read end of the child's stdout and stderr
};

Child Spawn(const std::vector<std::string>& args) {
    std::array<int, 2> pipeEnds{};
    EXPECT_EQ(::pipe(pipeEnds.data()), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Child child;
    EXPECT_EQ(posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

// Reads the child's output until `until` appears in it or the output ends.
std::string ReadUntil(int output, std::string_view until) {
    std::string text;
    char chunk[512];
    while (text.find(until) == std::string::npos) {
        const ssize_t got = ::read(output, chunk, sizeof chunk);
        if (got <= 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

int Finish(Child& child) {
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ::close(child.output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ServerProcessTest, ServesUntilTerminatedAndTheAdminCommandReadsTheResult) {
    const auto folder = std::filesystem::temp_directory_path() / ("kestrune-process-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string db = (folder / "game.db").string();

    Child server = Spawn({KESTRUNE_SERVER_EXE, "--listen", "127.0.0.1:0", "--db", db, "--threads", "2"});
    const std::string started = ReadUntil(server.output, "\n");
    const std::size_t at = started.find("listening on 127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << started;
    const auto port = ParseInt32(started.substr(at + 23, started.find(' ', at + 23) - at - 23));
    ASSERT_TRUE(port) << started;

    auto client = LoopbackClient::Connect(static_cast<std::uint16_t>(*port));
    ASSERT_TRUE(client) << client.error();
    EXPECT_EQ(client->Get("/kestrune/loginAccount.php?id=proc-1&ver=1.0.0&count=3&device=android")->body, "0|0");
    EXPECT_EQ(client->Get("/kestrune/updateName.php?id=proc-1&name=Proc")->body, "1002|");

    Child busy = Spawn({KESTRUNE_SERVER_EXE, "--listen", "127.0.0.1:0", "--db", db});
    EXPECT_NE(ReadUntil(busy.output, "\n").find("another server process"), std::string::npos);
    EXPECT_EQ(Finish(busy), 1);

    ASSERT_EQ(::kill(server.pid, SIGTERM), 0);
    EXPECT_TRUE(client->ServerClosed());
    const std::string rest = ReadUntil(server.output, "stopped");
    EXPECT_EQ(Finish(server), 0) << rest;

    Child admin = Spawn({KESTRUNE_SERVER_EXE, "admin", "--db", db, "show", "proc-1"});
    const std::string shown = ReadUntil(admin.output, "reports: 0");
    EXPECT_EQ(Finish(admin), 0) << shown;
    EXPECT_NE(shown.find("name: Proc\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("counter: 3\n"), std::string::npos) << shown;

    Child usage = Spawn({KESTRUNE_SERVER_EXE, "admin", "--db", db, "forget", "proc-1"});
    EXPECT_NE(ReadUntil(usage.output, "usage:").find("unknown admin action forget"), std::string::npos);
    EXPECT_EQ(Finish(usage), 64);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server
