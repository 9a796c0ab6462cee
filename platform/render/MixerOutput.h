#pragma once
// The window's speakers: every sound the game starts plays through SDL_mixer from its WAV file
// (the first of the folders that has <resource path>.wav: the build's synthesized voices, then
// the content's own), in each ear as SoundPlace.h says, looping when asked, from where a paused
// sound was held; a clip without a file stays silent. Stopping a voice halts it at once. Pitch
// is not heard (SDL_mixer does not resample). Headless runs have no device output and keep only
// the recording.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/audio/AudioOutput.h"

struct Mix_Chunk;  // SDL_mixer's, kept out of this header

namespace platform {

// The build's voices folder and the content's audio folder.
std::vector<std::filesystem::path> DefaultSoundFolders();

class MixerOutput : public AudioOutput {
public:
    static constexpr int kChannels = 32;  // sounds at once; one more is not heard

    // Fails with SDL's reason when there is no sound device (SDL_AUDIODRIVER=dummy makes one).
    static Result<std::unique_ptr<MixerOutput>> Open(std::vector<std::filesystem::path> folders);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    void Start(const SoundStart& sound) override;
    void Stop(VoiceId voice, double time) override;
    // Whether the voice is being heard now.
    bool IsSounding(VoiceId voice) const;

private:
    struct ChannelUse {
        VoiceId voice = 0;
        Mix_Chunk* part = nullptr;  // the tail of a clip resumed past its start; ours to free
    };

    explicit MixerOutput(std::vector<std::filesystem::path> folders);
    Mix_Chunk* Clip(const std::string& path);
    Mix_Chunk* From(Mix_Chunk* whole, float offset) const;
    int ChannelOf(VoiceId voice) const;

    std::vector<std::filesystem::path> m_folders;
    std::map<std::string, Mix_Chunk*> m_clips;  // nullptr: no file, silent
    std::vector<ChannelUse> m_channels;
};

}  // namespace platform
