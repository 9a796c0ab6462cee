/*
 * Turns an XML list of voice lines into a vector, or into one error message that discards whatever
 * was read before the fault. LoadVoiceLines reads the file and hands its text to ParseVoiceLines,
 * which gives ReadElementList a callback for the items. The callback builds a VoiceLine, checks
 * its path against those already gathered and appends it; a string returned from it is a fault,
 * nullopt means carry on.
 */
#include "platform/audio/VoiceLines.h"

#include <algorithm>
#include <optional>

#include "platform/audio/ElementList.h"
#include "platform/file/FileIO.h"

namespace platform {

namespace {

constexpr std::uintmax_t kMaxListBytes = 1 << 20;  // a few hundred lines take a few tens of kB

// One <voice .../>: its three attributes, or why it is not one.
Result<VoiceLine> ReadVoice(const XmlReader& reader) {
    VoiceLine voice;
    for (const auto& [name, value] : reader.GetAttributes()) {
        std::string* field = name == "path" ? &voice.path : name == "speaker" ? &voice.speaker : name == "line" ? &voice.line : nullptr;
        if (field == nullptr) return Result<VoiceLine>::Fail("unknown attribute \"" + name + "\" of <voice>");
        *field = value;
    }
    // A missing attribute leaves its field empty, so this one test refuses both an absent
    // attribute and one written as "".
    if (voice.path.empty() || voice.speaker.empty() || voice.line.empty()) {
        return Result<VoiceLine>::Fail("a <voice> needs a path, a speaker and a line");
    }
    return Result<VoiceLine>::Ok(std::move(voice));
}

// A linear scan for each new item, so the work grows with the square of the list's length.
bool Listed(const std::vector<VoiceLine>& voices, const std::string& path) {
    return std::any_of(voices.begin(), voices.end(), [&path](const VoiceLine& voice) { return voice.path == path; });
}

}  // namespace

Result<std::vector<VoiceLine>> ParseVoiceLines(std::string text, const std::string& documentName) {
    std::vector<VoiceLine> voices;
    const std::optional<std::string> fault =
        ReadElementList(std::move(text), documentName, {"voices", "voice"}, [&voices](const XmlReader& item) -> std::optional<std::string> {
            Result<VoiceLine> voice = ReadVoice(item);
            if (!voice) return voice.error();
            if (Listed(voices, voice->path)) return "the path \"" + voice->path + "\" is listed twice";
            voices.push_back(std::move(voice).value());
            return std::nullopt;
        });
    if (fault) return Result<std::vector<VoiceLine>>::Fail(*fault);
    return Result<std::vector<VoiceLine>>::Ok(std::move(voices));
}

Result<std::vector<VoiceLine>> LoadVoiceLines(const std::filesystem::path& file) {
    Result<std::string> text = ReadWholeFile(file, kMaxListBytes);
    if (!text) return Result<std::vector<VoiceLine>>::Fail(text.error());
    return ParseVoiceLines(std::move(text.value()), file.string());
}

}  // namespace platform
