/*
 * Runs the reference harness as a child process on a temporary copy of the save bytes and reads
 * two timings from its standard output. Without KESTRUNE_REFERENCE_EXE at build time,
 * HaveReference is false and TimeReference fails at once.
 */
#include "bench/save/ReferenceTiming.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

bool HaveReference() {
#ifdef KESTRUNE_REFERENCE_EXE
    return std::filesystem::exists(KESTRUNE_REFERENCE_EXE);
#else
    return false;
#endif
}

platform::Result<ReferenceTimes> TimeReference(const std::string& saveBytes, int rounds) {
    using R = platform::Result<ReferenceTimes>;
#ifdef KESTRUNE_REFERENCE_EXE
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kestrune-save-bench-" + std::to_string(::getpid()) + ".bin");
    std::ofstream(file, std::ios::binary) << saveBytes;
    const std::string command = std::string("TZ=UTC '") + KESTRUNE_MONO + "' '" + KESTRUNE_REFERENCE_EXE + "' time '" +
                                file.string() + "' " + std::to_string(rounds);
    FILE* pipe = ::popen(command.c_str(), "r");
    ReferenceTimes times;
    const bool parsed = pipe != nullptr && std::fscanf(pipe, "encode_us=%lf decode_us=%lf", &times.encodeUs, &times.decodeUs) == 2;
    // pclose waits for the child to end, so the file is removed only after the harness has
    // finished with it.
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    std::filesystem::remove(file);
    // Two parsed numbers are not enough: a harness that prints them and then exits with an error
    // also fails.
    if (!parsed || status != 0) return R::Fail("the reference harness failed: " + command);
    return R::Ok(times);
#else
    (void)saveBytes;
    (void)rounds;
    return R::Fail("this build found no Mono");
#endif
}
