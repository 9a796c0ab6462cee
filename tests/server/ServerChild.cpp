/*
 * Runs a command as a child process and reads what it writes through pipes. Spawn hands the caller
 * the pid and the read ends, ReadUntil collects text from one of them, and Finish reaps the child
 * and closes them, so each Child needs one Finish. The port helpers read the start-up text and
 * pick the number out of it.
 */
#include "tests/server/ServerChild.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "server/TextRules.h"

extern char** environ;

namespace server::testing {

Child Spawn(const std::vector<std::string>& args, bool apart) {
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    EXPECT_EQ(::pipe(out.data()), 0);
    if (apart) {
        EXPECT_EQ(::pipe(err.data()), 0);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, apart ? err[1] : out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (apart) posix_spawn_file_actions_addclose(&actions, err[0]);
    std::vector<char*> argv;
    // The pointers lead into args, which outlives the call.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Child child;
    // posix_spawn does not search PATH, so the first argument must be a path to the executable.
    EXPECT_EQ(posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    // From here the parent gives up its write ends; while it held one, reading would never reach
    // the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (apart) ::close(err[1]);
    child.output = out[0];
    child.errors = apart ? err[0] : -1;
    return child;
}

std::string ReadUntil(int output, std::string_view until) {
    std::string text;
    char chunk[512];
    // Searches all the text so far, so a marker split between two reads is still found.
    while (until.empty() || text.find(until) == std::string::npos) {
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
    if (child.errors >= 0) ::close(child.errors);
    // A child ended by SIGTERM, signal 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<std::uint16_t> PortAfter(const std::string& started, std::string_view marker) {
    const std::size_t at = started.find(marker);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t from = at + marker.size();
    const auto port = ParseInt32(started.substr(from, started.find_first_of(" \n", from) - from));
    if (!port) return std::nullopt;
    return static_cast<std::uint16_t>(*port);
}

std::string StartUpText(Child& server) { return ReadUntil(server.output, "connections, store"); }

std::optional<std::uint16_t> ListeningPort(Child& server) { return PortAfter(StartUpText(server), "listening on 127.0.0.1:"); }

}  // namespace server::testing
