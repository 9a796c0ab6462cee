#include "platform/device/DeviceIdentifier.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "platform/file/FileIO.h"

namespace platform {

namespace {

constexpr size_t kMaxIdentifierLength = 128;
constexpr std::uintmax_t kMaxIdentifierFileBytes = 4096;

// What a stored identifier may be: one short line of visible ASCII.
bool IsUsableIdentifier(std::string_view text) {
    if (text.empty() || text.size() > kMaxIdentifierLength) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::string NewIdentifier() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string identifier;
    for (int word = 0; word < 4; ++word) {
        uint32_t bits = entropy();
        for (int digit = 0; digit < 8; ++digit, bits >>= 4) identifier += kHex[bits & 0xF];
    }
    return identifier;
}

// The stored line, or the empty text when the file cannot be read or is far too long to hold one.
std::string ReadFirstLine(const std::filesystem::path& file) {
    const Result<std::string> bytes = ReadWholeFile(file, kMaxIdentifierFileBytes);
    if (!bytes) return {};
    std::string line = bytes.value().substr(0, bytes.value().find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Replaced whole, so a crash never leaves half an identifier.
Result<std::string> Store(const std::filesystem::path& file, std::string identifier) {
    const Result<std::filesystem::path> stored = WriteFileAtomically(file, identifier + "\n");
    if (!stored) return Result<std::string>::Fail("device identifier: " + stored.error());
    return Result<std::string>::Ok(std::move(identifier));
}

}  // namespace

Result<std::string> LoadOrCreateDeviceIdentifier(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return Result<std::string>::Fail("device identifier: cannot make " + folder.string() + ": " + error.message());

    const std::filesystem::path file = folder / kDeviceIdentifierFile;
    if (std::filesystem::exists(file, error)) {
        std::string stored = ReadFirstLine(file);
        if (IsUsableIdentifier(stored)) return Result<std::string>::Ok(std::move(stored));
    }
    return Store(file, NewIdentifier());
}

}  // namespace platform
