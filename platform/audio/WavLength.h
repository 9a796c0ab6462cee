#pragma once
// How long a WAV file plays, from its RIFF header: the data chunk's size over the format
// chunk's byte rate. Only the header and the file's size are read; a file that is missing, is
// not RIFF/WAVE PCM-style data, has no format or data chunk before the data, a byte rate of
// zero, or a data chunk longer than the file (cut short) is refused with why.

#include <filesystem>

#include "platform/Result.h"

namespace platform {

// Seconds, above zero.
Result<float> WavLength(const std::filesystem::path& file);

}  // namespace platform
