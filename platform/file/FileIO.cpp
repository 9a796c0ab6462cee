#include "platform/file/FileIO.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

using PathResult = Result<std::filesystem::path>;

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

}  // namespace

PathResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return PathResult::Fail("cannot create the folder " + folder.string() + ": " + ec.message());

    std::string temporary = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return PathResult::Fail(Why("cannot create a temporary file in", folder, errno));

    const bool written = WriteAll(fd, bytes);
    const int writeError = errno;
    const bool synced = written && ::fsync(fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !synced || !closed) {
        ::unlink(temporary.c_str());
        const int error = !written ? writeError : !synced ? syncError : closeError;
        return PathResult::Fail(Why(!written ? "cannot write" : !synced ? "cannot flush" : "cannot close", temporary, error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return PathResult::Fail(Why("cannot replace", path, error));
    }
    SyncFolder(folder);
    return PathResult::Ok(path);
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    using R = Result<std::string>;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return R::Fail("cannot open " + path.string() + ": " + ec.message());
    if (size > maxBytes) return R::Fail(path.string() + " is " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes));
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::Fail("cannot open " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return R::Fail("cannot read " + path.string());
    return R::Ok(std::move(bytes).str());
}

}  // namespace platform
