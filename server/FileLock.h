#pragma once
// An exclusive advisory lock on a file, held for the life of the object, so that two server
// processes never serve one embedded database (each would keep its own rank order in memory).

#include <string>

#include "server/Result.h"

namespace server {

class FileLock {
public:
    // Creates the file when needed; fails at once, without waiting, when another process holds it.
    static Result<FileLock> Acquire(const std::string& path);

    FileLock(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    FileLock& operator=(FileLock&&) = delete;
    ~FileLock();

private:
    explicit FileLock(int descriptor) : m_descriptor(descriptor) {}

    int m_descriptor;  // -1 once moved from
};

}  // namespace server
