/*
 * Builds the game's clip library from the manifest, then adds a clip for each voice line, with the
 * length measured from its WAV file. A list that fails to load, or a clashing path, fails the
 * whole; an unreadable WAV only costs that line its sound.
 */
#include "platform/audio/GameClips.h"

#include "platform/audio/VoiceLines.h"
#include "platform/audio/WavLength.h"
#include "platform/log/DebugLog.h"

namespace platform {

ClipFolders ClipFolders::Default() { return {KESTRUNE_CONTENT_DIR, KESTRUNE_VOICE_DIR}; }

Result<GameClips> LoadGameClips(const ClipFolders& folders) {
    Result<AudioClipLibrary> manifest = AudioClipLibrary::Load(folders.content / "audio" / "clips.xml");
    if (!manifest) return Result<GameClips>::Fail(manifest.error());
    const Result<std::vector<VoiceLine>> voices = LoadVoiceLines(folders.content / "audio" / "voices.xml");
    if (!voices) return Result<GameClips>::Fail(voices.error());

    GameClips game{std::move(manifest).value(), {}};
    for (const VoiceLine& voice : voices.value()) {
        // Checked before the WAV is measured, so a clash is reported even when the file is
        // missing.
        if (game.clips.Find(voice.path)) return Result<GameClips>::Fail("the voice line \"" + voice.path + "\" is in clips.xml too");
        const Result<float> length = WavLength(folders.voices / (voice.path + ".wav"));
        if (length) {
            game.clips.Add(AudioClip{voice.path, length.value()});
        } else {
            game.silent.push_back(voice.path + " is silent: " + length.error());
        }
    }
    return Result<GameClips>::Ok(std::move(game));
}

const AudioClipLibrary& DefaultGameClips() {
    // A static local is set up once, on the first call. A failed load is kept as an empty library
    // and not tried again.
    static const AudioClipLibrary clips = [] {
        const Result<GameClips> game = LoadGameClips(ClipFolders::Default());
        if (!game) {
            DebugLog::Write("audio: no clips, every sound is silent: " + game.error());
            return AudioClipLibrary();
        }
        for (const std::string& silent : game->silent) DebugLog::Write("audio: " + silent);
        return game->clips;
    }();
    return clips;
}

}  // namespace platform
