#include "platform/file/FileIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

namespace {

using PathResult = Result<std::filesystem::path>;

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporarySuffix = 6;  // letters and digits after the mark
constexpr int kMaxNameTries = 100;

std::string Why(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool IsTemporaryOf(const std::string& name, const std::string& target) {
    const std::string prefix = target + std::string(kTemporaryMark);
    if (name.size() != prefix.size() + kTemporarySuffix || !name.starts_with(prefix)) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
    }
    return true;
}

// A name no other call of this or any process picks at the same time, in all likelihood;
// creation refuses a taken one anyway.
std::string TemporaryName(const std::filesystem::path& path) {
    static std::atomic<uint64_t> s_calls{0};
    uint64_t mix = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                   (static_cast<uint64_t>(::getpid()) << 40) ^ (s_calls.fetch_add(1) * 0x9E37'79B9'7F4A'7C15ull);
    mix ^= mix >> 31;
    mix *= 0xBF58'476D'1CE4'E5B9ull;
    mix ^= mix >> 27;
    constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = path.string() + std::string(kTemporaryMark);
    for (size_t i = 0; i < kTemporarySuffix; ++i, mix /= kAlphabet.size()) name += kAlphabet[mix % kAlphabet.size()];
    return name;
}

// A temporary file for path, created empty under the umask and locked for as long as fd is
// open: the lock is what tells a writer's file from one a killed writer left.
Result<int> CreateLockedTemporary(const std::filesystem::path& path, std::string& name) {
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
        name = TemporaryName(path);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return Result<int>::Fail(Why("cannot create a temporary file in", path.parent_path(), errno));
        // A cleaner may have taken the file for stale between its creation and the lock.
        struct stat opened {};
        struct stat named {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 && ::stat(name.c_str(), &named) == 0 &&
            opened.st_ino == named.st_ino && opened.st_dev == named.st_dev) {
            return Result<int>::Ok(fd);
        }
        ::close(fd);
    }
    return Result<int>::Fail("cannot create a temporary file in " + path.parent_path().string() + ": every name tried is taken");
}

// The permission bits of an existing regular file.
std::optional<mode_t> PermissionsOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_mode & 07777;
}

// Writes, flushes and renames the open temporary file over path; fd stays locked throughout.
PathResult Replace(int fd, const std::string& temporary, const std::filesystem::path& path, std::string_view bytes) {
    const std::optional<mode_t> mode = PermissionsOf(path);
    if (mode && ::fchmod(fd, *mode) != 0) return PathResult::Fail(Why("cannot set the permissions of", temporary, errno));
    if (!WriteAll(fd, bytes)) return PathResult::Fail(Why("cannot write", temporary, errno));
    if (::fsync(fd) != 0) return PathResult::Fail(Why("cannot flush", temporary, errno));
    if (::rename(temporary.c_str(), path.c_str()) != 0) return PathResult::Fail(Why("cannot replace", path, errno));
    return PathResult::Ok(path);
}

Result<std::string> ReadUpTo(const std::filesystem::path& path, std::uintmax_t limit) {
    using R = Result<std::string>;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return R::Fail(Why("cannot open", path, errno));
    std::string bytes;
    char chunk[16 * 1024];
    while (bytes.size() < limit) {
        const ssize_t got = ::read(fd, chunk, static_cast<size_t>(std::min<std::uintmax_t>(sizeof chunk, limit - bytes.size())));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return R::Fail(Why("cannot read", path, error));
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return R::Ok(std::move(bytes));
}

}  // namespace

size_t RemoveStaleTemporaryFiles(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string target = path.filename().string();
    size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!IsTemporaryOf(name, target) || !it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // Unlinked while locked, so that its writer, should it lock it after us, sees it gone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(it->path().c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

PathResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return PathResult::Fail("cannot create the folder " + folder.string() + ": " + ec.message());
    RemoveStaleTemporaryFiles(path);

    std::string temporary;
    const Result<int> fd = CreateLockedTemporary(folder / path.filename(), temporary);
    if (!fd) return PathResult::Fail(fd.error());
    const PathResult replaced = Replace(fd.value(), temporary, path, bytes);
    if (!replaced) ::unlink(temporary.c_str());
    ::close(fd.value());  // only now: the lock guards the file until it has its name; its bytes are flushed
    if (replaced) SyncFolder(folder);
    return replaced;
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    using R = Result<std::string>;
    try {
        R bytes = ReadUpTo(path, maxBytes + 1);
        if (bytes && bytes.value().size() > maxBytes) return R::Fail(path.string() + " is more than " + std::to_string(maxBytes) + " bytes");
        return bytes;
    } catch (const std::bad_alloc&) {
        return R::Fail("out of memory while reading " + path.string());
    }
}

Result<std::string> ReadFileHead(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    try {
        return ReadUpTo(path, maxBytes);
    } catch (const std::bad_alloc&) {
        return Result<std::string>::Fail("out of memory while reading " + path.string());
    }
}

}  // namespace platform
