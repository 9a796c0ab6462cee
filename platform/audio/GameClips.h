#pragma once
// The game's clips as a run has them: the manifest content/audio/clips.xml, and the voice
// lines of content/audio/voices.xml as the build synthesized them, one WAV file per line at
// <voices folder>/<resource path>.wav, each as long as its file plays. A voice line whose file
// is missing or damaged is left out, so it plays silence, and is named in `silent`.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/audio/AudioClipLibrary.h"

namespace platform {

struct ClipFolders {
    std::filesystem::path content;  // holds audio/clips.xml and audio/voices.xml
    std::filesystem::path voices;   // the synthesized lines
    // This build's content folder and the folder its build synthesized the voices into.
    static ClipFolders Default();
};

struct GameClips {
    AudioClipLibrary clips;
    std::vector<std::string> silent;  // why each voice line left out has no clip
};

// Fails when either list does not load, or names a path the other names too.
Result<GameClips> LoadGameClips(const ClipFolders& folders);

// The clips of ClipFolders::Default(), loaded on first use; what failed or went silent is
// written to the debug log then, and a run without them plays silence.
const AudioClipLibrary& DefaultGameClips();

}  // namespace platform
