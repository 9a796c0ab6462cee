#include "platform/device/DeviceIdentifier.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <system_error>

namespace platform {

namespace {

constexpr size_t kMaxIdentifierLength = 128;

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

std::string ReadFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// Written beside the target and renamed over it, so a crash never leaves half an identifier.
Result<std::string> Store(const std::filesystem::path& file, std::string identifier) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << identifier << '\n';
        if (!out.flush()) return Result<std::string>::Fail("device identifier: cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) return Result<std::string>::Fail("device identifier: cannot store " + file.string() + ": " + error.message());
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
