/*
 * Starts a server as a child process, learns from its output which port the system gave it, and
 * stops it again. Start joins the child's standard output and error to one pipe, spawns it, then
 * blocks in ReadStartLine until the listening line arrives or the output ends. The port is cut out
 * of that text, and the object keeps the pid and the pipe's read end for the destructor.
 */
#include "bench/server/ServerProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

#include "server/TextRules.h"

extern char** environ;

namespace {

constexpr std::string_view kListening = "listening on 127.0.0.1:";

// What the child wrote up to the end of its line saying where it listens, or all it wrote.
std::string ReadStartLine(int output) {
    std::string text;
    char chunk[256];
    for (;;) {
        const std::size_t at = text.find(kListening);
        if (at != std::string::npos && text.find(' ', at + kListening.size()) != std::string::npos) return text;
        const ssize_t got = ::read(output, chunk, sizeof chunk);
        if (got <= 0) return text;
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

}  // namespace

server::Result<std::unique_ptr<ServerProcess>> ServerProcess::Start(const std::string& executable, const std::vector<std::string>& options) {
    using Started = server::Result<std::unique_ptr<ServerProcess>>;
    std::array<int, 2> out{};
    if (::pipe(out.data()) != 0) return Started::Fail("no pipe for the server's output");
    std::vector<std::string> args{executable, "--listen", "127.0.0.1:0"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return Started::Fail("cannot start " + executable);
    }
    // From here the object owns the child and the pipe, so both failure returns below also stop
    // the server.
    std::unique_ptr<ServerProcess> process(new ServerProcess(pid, out[0]));
    // The parent's write end is closed by now, so a child that exits early ends the read.
    const std::string said = ReadStartLine(out[0]);
    const std::size_t at = said.find(kListening);
    if (at == std::string::npos) return Started::Fail("the server did not start: " + said);
    const std::size_t from = at + kListening.size();
    const auto port = server::ParseInt32(said.substr(from, said.find(' ', from) - from));
    if (!port) return Started::Fail("the server said no port: " + said);
    process->m_port = static_cast<std::uint16_t>(*port);
    return Started::Ok(std::move(process));
}

// The wait after SIGTERM blocks until the child has gone and reaps it, so no zombie stays behind.
ServerProcess::~ServerProcess() {
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    ::close(m_output);
}
