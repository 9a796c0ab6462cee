/*
 * Takes an flock on an opened file and ties it to the descriptor, which closes, and so frees the
 * lock, with the object.
 */
#include "server/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace server {

Result<FileLock> FileLock::Acquire(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return Result<FileLock>::Fail("cannot open " + path + ": " + std::strerror(errno));
    // Owning the descriptor before the lock is tried gets it closed on the failure path below.
    FileLock lock(descriptor);
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        return Result<FileLock>::Fail(held ? "another server process is using " + path : "cannot lock " + path + ": " + std::strerror(errno));
    }
    return Result<FileLock>::Ok(std::move(lock));
}

// The source gives up the descriptor, so it is closed once.
FileLock::FileLock(FileLock&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

FileLock::~FileLock() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

}  // namespace server
