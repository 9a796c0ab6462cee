/*
 * Runs the server with its output sent to a log in a new temporary folder, and learns the port by
 * polling that log. The folder, database path and arguments must be ready before the spawn; the
 * destructor goes the other way, ending the child before deleting the files it uses. A failed
 * start leaves the port at 0.
 */
#include "tests/support/GameServerProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr const char* kLogName = "server.log";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Waits until the server's log says "listening on 127.0.0.1:PORT"; 0 when it never does.
int WaitForPort(const std::filesystem::path& log) {
    const std::string marker = "listening on 127.0.0.1:";
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string output = ReadAll(log);
        const size_t at = output.find(marker);
        // Waits for the space after the number, so a half-written line ending in "415" is not
        // taken for port 415 when 41532 is coming.
        if (at != std::string::npos && output.find(' ', at + marker.size()) != std::string::npos) {
            return std::atoi(output.c_str() + at + marker.size());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

}  // namespace

GameServerProcess::GameServerProcess(const std::filesystem::path& executable, const std::vector<std::string>& options)
    : m_executable(executable) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-server-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable string.
    m_folder = mkdtemp(pattern.data());
    m_database = m_folder / "kestrune.db";

    const std::filesystem::path log = m_folder / kLogName;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: sharing one descriptor keeps both outputs from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<std::string> args = {m_executable.string(), "--listen", "127.0.0.1:0", "--db", m_database.string()};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // Points into args, which must not change until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // After a timeout the pid stays set, so the destructor still stops the child.
    if (m_pid > 0) m_port = WaitForPort(log);
}

GameServerProcess::~GameServerProcess() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string GameServerProcess::Log() const { return ReadAll(m_folder / kLogName); }

std::string GameServerProcess::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/kestrune/"; }

int GameServerProcess::Admin(const std::string& arguments) const {
    // The paths are quoted, but arguments is not, so the shell splits it into words.
    const std::string command = "'" + m_executable.string() + "' admin --db '" + m_database.string() + "' " + arguments +
                                " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // Gives -1 if the command did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
