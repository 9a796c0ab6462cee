/*
 * Runs the game executable as a child process and reports how it ended. RunGame makes three
 * in-memory files and fills the input one, then Spawn starts the child with them as its standard
 * streams. WaitFor must finish before the output files are read back, because only then is the
 * text complete. A GameEnd starts out as NotStarted and keeps that value on the early returns,
 * where its err field carries this code's own message instead of the child's output.
 */
#include "tests/support/GameProcess.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

// The child's standard streams are files in memory: nothing to drain while it runs, so a
// chatty child cannot block on a full pipe, and nothing left on disk.
class MemoryFile {
public:
    explicit MemoryFile(const char* name) : m_fd(memfd_create(name, MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (m_fd >= 0) close(m_fd);
    }
    // A copy would close the same descriptor a second time, possibly after its number had been
    // given to another file.
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int Fd() const { return m_fd; }
    // Holds exactly `text`, read from its start; false when the file could not be made.
    bool Hold(std::string_view text) const {
        // A write may take only part of the text, so the loop goes on with the rest. Empty text
        // skips it, which leaves only the check that the file exists and can be rewound.
        while (m_fd >= 0 && !text.empty()) {
            const ssize_t written = write(m_fd, text.data(), text.size());
            if (written <= 0) return false;
            text.remove_prefix(static_cast<size_t>(written));
        }
        // The child's duplicated descriptor shares this file offset. After writing "abc" the
        // offset is 3, and without the rewind the child would meet end of file at once.
        return m_fd >= 0 && lseek(m_fd, 0, SEEK_SET) == 0;
    }
    std::string Contents() const {
        std::string text;
        char chunk[16 * 1024];
        // pread takes its own offset, so the shared one stays where it is. With 20000 bytes, the
        // reads start at 0, 16384 and 20000, and the last returns 0 and ends the loop.
        for (ssize_t got; (got = pread(m_fd, chunk, sizeof chunk, static_cast<off_t>(text.size()))) > 0;) {
            text.append(chunk, static_cast<size_t>(got));
        }
        return text;
    }

private:
    int m_fd;
};

// The child's variables: this process's own, with the command's set over them.
class Environment {
public:
    Environment() {
        for (char** entry = environ; *entry != nullptr; ++entry) m_entries.emplace_back(*entry);
    }
    std::string Get(std::string_view name) const {
        const auto found = Find(name);
        // Skips the name and its equals sign: for PATH in "PATH=/bin" the value starts at index 5.
        // An absent variable and one set to nothing both give an empty string.
        return found == m_entries.end() ? std::string() : found->substr(name.size() + 1);
    }
    void Set(const std::string& name, const std::string& value) {
        const auto found = Find(name);
        if (found != m_entries.end()) m_entries.erase(found);
        m_entries.push_back(name + "=" + value);
    }
    // Adds an item to a colon-separated list.
    void Append(const std::string& name, const std::string& item) {
        const std::string list = Get(name);
        Set(name, list.empty() ? item : list + ":" + item);
    }
    // The pointers lead into m_entries, so the block is usable only while this object lives and no
    // further variable is set. The closing null marks the end for posix_spawn.
    std::vector<char*> Block() {
        std::vector<char*> block;
        for (std::string& entry : m_entries) block.push_back(entry.data());
        block.push_back(nullptr);
        return block;
    }

private:
    std::vector<std::string>::const_iterator Find(std::string_view name) const {
        return std::find_if(m_entries.begin(), m_entries.end(), [name](const std::string& entry) {
            // The equals sign must follow the name directly, so looking for "PATH" does not match
            // "PATH_X=1".
            return entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=';
        });
    }

    std::vector<std::string> m_entries;
};

void SetFaults(Environment& environment, const RenameFaults& faults) {
    // Appending keeps whatever the command or this process already preloads: "a.so" becomes
    // "a.so:" followed by the fault library.
    environment.Append("LD_PRELOAD", KESTRUNE_FAULT_INJECTION_LIB);
    // The sanitizer runtime refuses to start unless it comes first among the loaded libraries;
    // the fault library replaces none of the functions it intercepts, so the order is harmless.
    environment.Append("ASAN_OPTIONS", "verify_asan_link_order=0");
    if (faults.killAtRename > 0) {
        environment.Set("KESTRUNE_FAULT_KILL_AT_RENAME", std::to_string(faults.killAtRename));
        environment.Set("KESTRUNE_FAULT_KILL_WHEN", faults.killMoment == RenameFaults::Moment::After ? "after" : "before");
    }
    if (!faults.failRenameOnto.empty()) environment.Set("KESTRUNE_FAULT_FAIL_RENAME_ONTO", faults.failRenameOnto);
    if (!faults.countFile.empty()) environment.Set("KESTRUNE_FAULT_COUNT_FILE", faults.countFile.string());
}

Environment EnvironmentFor(const GameCommand& command) {
    Environment environment;
    for (const auto& [name, value] : command.environment) environment.Set(name, value);
    // Faults come after the command's own variables, so they extend its LD_PRELOAD and override
    // any fault variable it set.
    if (command.faults) SetFaults(environment, *command.faults);
    return environment;
}

// Waits for the child to end, killing it once the limit has passed.
void WaitFor(pid_t pid, std::chrono::seconds limit, GameEnd& end) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t waited = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the limit is checked between
    // polls about 5 ms apart.
    while ((waited = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The child has not been reaped yet, so its pid cannot belong to another process. The blocking
    // waitpid then collects it and leaves no zombie. A child that ends between the last poll and
    // the kill still counts as timed out.
    if (waited == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        end.how = GameEnd::How::TimedOut;
    } else if (waited == pid && WIFEXITED(status)) {
        end.how = GameEnd::How::Exited;
        end.status = WEXITSTATUS(status);
    } else if (waited == pid && WIFSIGNALED(status)) {
        end.how = GameEnd::How::Signalled;
        end.signal = WTERMSIG(status);
    }
}

pid_t Spawn(const GameCommand& command, const MemoryFile& input, const MemoryFile& out, const MemoryFile& err) {
    std::vector<std::string> args = {KESTRUNE_EXE};
    args.insert(args.end(), command.arguments.begin(), command.arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and stay
    // unchanged until the spawn.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Environment environment = EnvironmentFor(command);
    std::vector<char*> envp = environment.Block();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The memory files are close-on-exec, but the duplicates made here are not, so the child keeps
    // just the three standard numbers.
    posix_spawn_file_actions_adddup2(&actions, input.Fd(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.Fd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Fd(), STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn returns its error instead of setting errno, and pid is unspecified after a
    // failure, so it is put back to -1 for the caller to test.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

GameEnd RunGame(const GameCommand& command) {
    GameEnd end;
    const MemoryFile input("kestrune-stdin");
    const MemoryFile out("kestrune-stdout");
    const MemoryFile err("kestrune-stderr");
    if (!input.Hold(command.input) || !out.Hold("") || !err.Hold("")) {
        end.err = std::string("cannot make the standard streams: ") + std::strerror(errno);
        return end;
    }
    const pid_t pid = Spawn(command, input, out, err);
    if (pid < 0) {
        end.err = std::string("cannot start ") + KESTRUNE_EXE;
        return end;
    }
    WaitFor(pid, command.limit, end);
    end.out = out.Contents();
    end.err = err.Contents();
    return end;
}

std::string GameEnd::Summary() const {
    switch (how) {
        case How::Exited: return "exited with status " + std::to_string(status) + "; standard error:\n" + err;
        case How::Signalled: return "ended by signal " + std::to_string(signal) + "; standard error:\n" + err;
        case How::TimedOut: return "timed out and killed; standard error:\n" + err;
        case How::NotStarted: break;
    }
    // Sits after the switch so that every path returns a string; here err holds the reason RunGame
    // recorded.
    return "not started: " + err;
}

GameCommand HeadlessPlay(const std::string& script, const std::vector<std::string>& options,
                         const std::optional<RenameFaults>& faults) {
    GameCommand command;
    command.arguments = {"play", "--headless", "--script", "-"};
    // The options follow the "-" that makes standard input the script, so they cannot come between
    // --script and its value.
    command.arguments.insert(command.arguments.end(), options.begin(), options.end());
    command.input = script;
    command.faults = faults;
    return command;
}

long RenamesCounted(const std::filesystem::path& countFile) {
    std::ifstream in(countFile);
    long count = 0;
    // A missing file or one without a leading number fails the extraction and gives 0, while
    // "12\n" gives 12.
    return in >> count ? count : 0;
}
