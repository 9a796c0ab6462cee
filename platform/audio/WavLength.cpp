/*
 * Works out a WAV file's playing time without loading its samples. WavLength reads at most the
 * first 4096 bytes and the file's size, checks the RIFF and WAVE marks and passes both on to
 * LengthFromChunks. That steps from chunk to chunk, keeps the byte rate from the format chunk and
 * divides the data chunk's size by it. The data chunk's id and size must therefore lie within the
 * bytes read.
 */
#include "platform/audio/WavLength.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/file/FileIO.h"

namespace platform {

namespace {

// The chunks before the samples (format, a list of tags) take well under this.
constexpr std::uintmax_t kHeaderBytes = 4096;
constexpr size_t kChunkHead = 8;   // id and size
constexpr size_t kFormatBytes = 16;
constexpr size_t kByteRateAt = 8;  // within the format chunk

// The cast to unsigned char keeps bytes of 0x80 and above from spreading their sign into the
// higher bits. Bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller must make sure four bytes
// exist from that position.
uint32_t LittleEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

Result<float> Refuse(const std::filesystem::path& file, const std::string& why) {
    return Result<float>::Fail(file.string() + ": " + why);
}

// Walks the chunks after "RIFF" size "WAVE" until the data chunk.
Result<float> LengthFromChunks(const std::filesystem::path& file, std::string_view head, std::uintmax_t fileSize) {
    std::optional<uint32_t> byteRate;
    for (size_t at = 12; at + kChunkHead <= head.size();) {
        const std::string_view id = head.substr(at, 4);
        const uint32_t size = LittleEndian32(head, at + 4);
        const size_t body = at + kChunkHead;
        if (id == "data") {
            if (!byteRate) return Refuse(file, "a data chunk before any format chunk");
            if (size == 0) return Refuse(file, "no samples");
            // Compared with the whole file's size, not with the head, because the samples normally
            // run on past the bytes read.
            if (body + static_cast<std::uintmax_t>(size) > fileSize) return Refuse(file, "cut short: the data chunk runs past the end of the file");
            // A data chunk of 176400 bytes at 88200 bytes per second gives 2 seconds.
            return Result<float>::Ok(static_cast<float>(static_cast<double>(size) / *byteRate));
        }
        if (id == "fmt ") {
            if (size < kFormatBytes || body + kFormatBytes > head.size()) return Refuse(file, "a format chunk too short");
            byteRate = LittleEndian32(head, body + kByteRateAt);
            if (*byteRate == 0) return Refuse(file, "a byte rate of zero");
        }
        // A chunk of 5 bytes moves on by 6. If the next position lies beyond the head, the loop
        // ends and the file is refused.
        at = body + static_cast<size_t>(size) + (size % 2);  // chunks are padded to an even length
    }
    return Refuse(file, "no data chunk");
}

}  // namespace

Result<float> WavLength(const std::filesystem::path& file) {
    const Result<std::string> head = ReadFileHead(file, kHeaderBytes);
    if (!head) return Result<float>::Fail(head.error());
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, error);
    if (error) return Refuse(file, error.message());
    const std::string_view bytes = head.value();
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return Refuse(file, "not a RIFF WAVE file");
    return LengthFromChunks(file, bytes, fileSize);
}

}  // namespace platform
