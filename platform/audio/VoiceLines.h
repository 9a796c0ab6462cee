#pragma once
// The voice lines the game speaks, as content/audio/voices.xml lists them for the build to
// synthesize:
//
//   <voices>
//     <voice path="Sound/Voices/Man/voc_Attack_01" speaker="en-us+m3" line="Covering fire!"/>
//   </voices>
//
// path is the clip's resource path, speaker the synthesizer's voice, line the words. Every
// attribute is required and every path listed once; any other form is refused whole, with its
// line (see ElementList.h).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace platform {

struct VoiceLine {
    std::string path;
    std::string speaker;
    std::string line;
    friend bool operator==(const VoiceLine&, const VoiceLine&) = default;
};

Result<std::vector<VoiceLine>> ParseVoiceLines(std::string text, const std::string& documentName);
Result<std::vector<VoiceLine>> LoadVoiceLines(const std::filesystem::path& file);

}  // namespace platform
