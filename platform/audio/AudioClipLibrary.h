#pragma once
// The game's sound clips by resource path, as the content manifest lists them
// (content/audio/clips.xml):
//
//   <clips>
//     <clip path="Sound/Voices/Man/voc_Attack_01" length="0.82"/>
//   </clips>
//
// Every path once, every length a decimal number of seconds above zero. A manifest with any
// other element, attribute or value is refused whole, with its line, so a typo never turns a
// sound into silence unnoticed.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClipLibrary {
public:
    static Result<AudioClipLibrary> Load(const std::filesystem::path& file);
    // The manifest's text; documentName heads its error messages.
    static Result<AudioClipLibrary> Parse(std::string text, const std::string& documentName);

    // False, and nothing added, for a path already there or a length not above zero.
    bool Add(const AudioClip& clip);
    // nullopt for a path the manifest does not list.
    std::optional<AudioClip> Find(std::string_view path) const;
    size_t Size() const { return m_lengths.size(); }
    std::vector<std::string> Paths() const;

private:
    std::map<std::string, float, std::less<>> m_lengths;
};

}  // namespace platform
