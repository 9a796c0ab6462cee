/*
 * Loads the clip manifest into a map from path to length and answers lookups from it. Load reads
 * the file, with a cap on its size, and hands the text to Parse, which has ReadElementList call
 * back for each clip element. The callback checks the attributes and adds the clip; its first
 * refusal ends the reading, and the partly filled library is dropped.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/ElementList.h"
#include "platform/file/FileIO.h"
#include "platform/text/NumberText.h"

namespace platform {

namespace {

constexpr std::uintmax_t kMaxManifestBytes = 1 << 20;  // thousands of clips take a few hundred kB

// One <clip .../>: its path and length, or why it is not one.
Result<AudioClip> ReadClip(const XmlReader& reader) {
    std::optional<std::string> path;
    std::optional<float> length;
    for (const auto& [name, value] : reader.GetAttributes()) {
        if (name == "path") {
            path = value;
        } else if (name == "length") {
            length = ParseDecimal(value);
            if (!length || *length <= 0) return Result<AudioClip>::Fail("length \"" + value + "\" is no number of seconds above zero");
        } else {
            return Result<AudioClip>::Fail("unknown attribute \"" + name + "\" of <clip>");
        }
    }
    // An absent attribute leaves its optional unset, so this catches both a missing and an empty
    // path.
    if (!path || path->empty() || !length) return Result<AudioClip>::Fail("a <clip> needs a path and a length");
    return Result<AudioClip>::Ok(AudioClip{*path, *length});
}

}  // namespace

Result<AudioClipLibrary> AudioClipLibrary::Load(const std::filesystem::path& file) {
    Result<std::string> text = ReadWholeFile(file, kMaxManifestBytes);
    if (!text) return Result<AudioClipLibrary>::Fail(text.error());
    return Parse(std::move(text.value()), file.string());
}

Result<AudioClipLibrary> AudioClipLibrary::Parse(std::string text, const std::string& documentName) {
    AudioClipLibrary library;
    const std::optional<std::string> fault =
        ReadElementList(std::move(text), documentName, {"clips", "clip"}, [&library](const XmlReader& item) -> std::optional<std::string> {
            const Result<AudioClip> clip = ReadClip(item);
            if (!clip) return clip.error();
            // ReadClip has already refused lengths of zero or less, so a false from Add is
            // reported as a repeated path.
            if (!library.Add(clip.value())) return "the path \"" + clip->path + "\" is listed twice";
            return std::nullopt;
        });
    if (fault) return Result<AudioClipLibrary>::Fail(*fault);
    return Result<AudioClipLibrary>::Ok(std::move(library));
}

bool AudioClipLibrary::Add(const AudioClip& clip) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(clip.length > 0)) return false;
    // emplace leaves an existing entry untouched, so the first length given for a path stays.
    return m_lengths.emplace(clip.path, clip.length).second;
}

std::optional<AudioClip> AudioClipLibrary::Find(std::string_view path) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    const auto found = m_lengths.find(path);
    if (found == m_lengths.end()) return std::nullopt;
    return AudioClip{found->first, found->second};
}

std::vector<std::string> AudioClipLibrary::Paths() const {
    std::vector<std::string> paths;
    // Paths come out in the map's sorted order, not the manifest's.
    for (const auto& [path, length] : m_lengths) paths.push_back(path);
    return paths;
}

}  // namespace platform
