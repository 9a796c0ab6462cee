/*
 * Turns a resource name into a file path, the file's text or an XML reader over that text. Each
 * step builds on the one before: OpenXml calls ReadText, which calls PathOf, and a failure at any
 * of them is passed up as a message. Nothing is cached, so each read goes to the disk again.
 */
#include "platform/xml/TextResources.h"

#include <algorithm>
#include <system_error>

#include "platform/file/FileIO.h"

namespace platform {

namespace {

constexpr std::uintmax_t kMaxResourceBytes = 1 << 20;  // the tables are a few kilobytes

// Dots and slashes are refused, so a name such as "../x" cannot lead out of the tables folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

TextResources::TextResources(std::filesystem::path root) : m_root(std::move(root)) {}

const TextResources& TextResources::Default() {
    static const TextResources resources{KESTRUNE_CONTENT_DIR};
    return resources;
}

Result<std::filesystem::path> TextResources::PathOf(std::string_view name) const {
    if (!IsPlainName(name)) return Result<std::filesystem::path>::Fail("\"" + std::string(name) + "\" is not a resource name");
    return Result<std::filesystem::path>::Ok(m_root / "tables" / (std::string(name) + ".xml"));
}

Result<std::string> TextResources::ReadText(std::string_view name) const {
    auto path = PathOf(name);
    if (!path) return Result<std::string>::Fail(path.error());
    std::error_code error;
    // With an error code passed in, a failed file status gives false instead of an exception.
    if (!std::filesystem::is_regular_file(path.value(), error)) {
        return Result<std::string>::Fail(std::string(name) + ": resource not found at " + path.value().string());
    }
    Result<std::string> text = ReadWholeFile(path.value(), kMaxResourceBytes);
    if (!text) return Result<std::string>::Fail(std::string(name) + ": " + text.error());
    return text;
}

Result<std::unique_ptr<XmlReader>> TextResources::OpenXml(std::string_view name) const {
    auto text = ReadText(name);
    if (!text) return Result<std::unique_ptr<XmlReader>>::Fail(text.error());
    // Success here means only that the text was read; malformed XML shows up later, through the
    // reader's Failed().
    return Result<std::unique_ptr<XmlReader>>::Ok(std::make_unique<XmlReader>(std::move(text).value(), std::string(name)));
}

}  // namespace platform
