#pragma once
// The real game executable as a child process (spawned without a shell), run to its end: its
// arguments, its standard input and extra environment, and optionally faults at its file writes
// (tests/support/fault: a kill at an exact rename, or the renames onto a file failing as on a
// full disk). What it printed and how it ended come back. A run past its limit is killed and
// told as timed out, so a test never hangs on it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The faults preloaded into the run; the defaults inject nothing.
struct RenameFaults {
    enum class Moment { Before, After };
    long killAtRename = 0;               // the N-th rename of the process (from 1) raises SIGKILL; 0: none
    Moment killMoment = Moment::Before;  // before that rename, or once it succeeded
    std::string failRenameOnto;          // every rename onto a path ending so fails with ENOSPC
    std::filesystem::path countFile;     // each rename writes the count so far over this file

    static RenameFaults KillingAt(long rename, Moment moment) {
        RenameFaults faults;
        faults.killAtRename = rename;
        faults.killMoment = moment;
        return faults;
    }
    static RenameFaults FailingOnto(std::string suffix) {
        RenameFaults faults;
        faults.failRenameOnto = std::move(suffix);
        return faults;
    }
    static RenameFaults CountingInto(std::filesystem::path file) {
        RenameFaults faults;
        faults.countFile = std::move(file);
        return faults;
    }
};

struct GameCommand {
    std::vector<std::string> arguments;                            // after the executable's name
    std::string input;                                             // all of its standard input
    std::vector<std::pair<std::string, std::string>> environment;  // set over this process's own
    std::optional<RenameFaults> faults;                            // preloads the fault library when set
    std::chrono::seconds limit{120};
};

struct GameEnd {
    enum class How { NotStarted, Exited, Signalled, TimedOut };
    How how = How::NotStarted;
    int status = -1;  // the exit status, when it exited
    int signal = 0;   // the signal that ended it, when one did
    std::string out;
    std::string err;

    bool ExitedWith(int expected) const { return how == How::Exited && status == expected; }
    bool KilledBy(int expected) const { return how == How::Signalled && signal == expected; }
    // How it ended and its standard error, for a failing assertion's message.
    std::string Summary() const;
};

GameEnd RunGame(const GameCommand& command);

// "kestrune play --headless --script -" and the options, the script on standard input.
GameCommand HeadlessPlay(const std::string& script, const std::vector<std::string>& options,
                         const std::optional<RenameFaults>& faults = std::nullopt);

// The renames a run with RenameFaults::countFile made; 0 when the file holds no count.
long RenamesCounted(const std::filesystem::path& countFile);
