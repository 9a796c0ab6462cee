// Test-only faults for a real game process, preloaded into it (LD_PRELOAD): it stands in for
// `rename`, the last step of every atomic file write, so a test can kill the process at an exact
// write or have the writes onto one file fail as on a full disk. Read once, at the first rename:
//   KESTRUNE_FAULT_KILL_AT_RENAME=N     the N-th rename of the process (from 1) raises SIGKILL...
//   KESTRUNE_FAULT_KILL_WHEN=before|after  ...before doing it (the default), or once it succeeded
//   KESTRUNE_FAULT_FAIL_RENAME_ONTO=SUFFIX  a rename onto a path ending so fails with ENOSPC
//   KESTRUNE_FAULT_COUNT_FILE=PATH      each rename writes the count so far over PATH
// None set, a rename is only forwarded. std::filesystem::rename calls this same `rename` (GNU
// libstdc++), so renameat is left alone. Plain system calls only: this runs inside the game.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using RenameFunction = int (*)(const char*, const char*);

struct FaultPlan {
    RenameFunction realRename = nullptr;
    long killAt = 0;  // 0: no kill
    bool killAfter = false;
    std::string failOnto;  // empty: no failure
    std::string countFile;  // empty: no count
};

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

FaultPlan ReadPlan() {
    FaultPlan plan;
    plan.realRename = reinterpret_cast<RenameFunction>(dlsym(RTLD_NEXT, "rename"));
    plan.killAt = std::strtol(Variable("KESTRUNE_FAULT_KILL_AT_RENAME").c_str(), nullptr, 10);
    plan.killAfter = Variable("KESTRUNE_FAULT_KILL_WHEN") == "after";
    plan.failOnto = Variable("KESTRUNE_FAULT_FAIL_RENAME_ONTO");
    plan.countFile = Variable("KESTRUNE_FAULT_COUNT_FILE");
    return plan;
}

const FaultPlan& Plan() {
    static const FaultPlan plan = ReadPlan();
    return plan;
}

void WriteCount(const std::string& file, long count) {
    const std::string text = std::to_string(count) + "\n";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const ssize_t ignored = ::write(fd, text.data(), text.size());
    static_cast<void>(ignored);  // a short count file shows in the test that reads it
    ::close(fd);
}

bool EndsWith(const char* path, const std::string& suffix) {
    const size_t length = std::strlen(path);
    return length >= suffix.size() && suffix.compare(0, suffix.size(), path + length - suffix.size()) == 0;
}

void KillSelf() {
    ::kill(::getpid(), SIGKILL);
}

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    static std::atomic<long> s_calls{0};
    const FaultPlan& plan = Plan();
    const long call = s_calls.fetch_add(1) + 1;
    if (!plan.countFile.empty()) WriteCount(plan.countFile, call);
    const bool killHere = call == plan.killAt;
    if (killHere && !plan.killAfter) KillSelf();
    if (!plan.failOnto.empty() && EndsWith(to, plan.failOnto)) {
        errno = ENOSPC;
        return -1;
    }
    if (plan.realRename == nullptr) {
        errno = ENOSYS;
        return -1;
    }
    const int result = plan.realRename(from, to);
    if (killHere && plan.killAfter && result == 0) KillSelf();
    return result;
}
