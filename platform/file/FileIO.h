#pragma once
// Whole files in and out, safely.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// Replaces a file whole so that no crash, kill or full disk leaves it half written: the bytes
// go to a temporary file "<name>.tmp-XXXXXX" in the same folder, are flushed to disk, and the
// temporary file is renamed over the target. On failure the target is untouched and the
// temporary file removed; temporary files that writers killed part-way left are removed first.
// The target keeps its permissions; a new one gets 0666 less the umask. Creates the folder
// when missing. The path written on success.
Result<std::filesystem::path> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files of WriteFileAtomically for this path that no writer holds any
// more (theirs was killed part-way); one being written now stays. How many were removed.
size_t RemoveStaleTemporaryFiles(const std::filesystem::path& path);

// The whole file; a file larger than maxBytes is refused rather than read.
Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// At most the first maxBytes bytes of the file.
Result<std::string> ReadFileHead(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace platform
