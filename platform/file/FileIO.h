#pragma once
// Whole files in and out, safely.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// Replaces a file whole so that no crash, kill or full disk leaves it half written: the bytes
// go to a temporary file in the same folder, are flushed to disk, and the temporary file is
// renamed over the target. On failure the target is untouched and the temporary file removed.
// Creates the folder when missing. The path written on success.
Result<std::filesystem::path> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file; a file larger than maxBytes is refused rather than read.
Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace platform
