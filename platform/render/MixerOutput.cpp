/*
 * Plays each started voice on one of a fixed number of mixer channels and remembers which channel
 * has it. Start fetches the clip through a cache, cuts off the part already heard when there is an
 * offset, and records the voice in the channel's slot, where Stop and IsSounding look it up.
 * Cached clips live until the destructor; a cut tail belongs to its slot until the slot is reused
 * or the output is destroyed.
 */
#include "platform/render/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/GameClips.h"
#include "platform/log/DebugLog.h"
#include "platform/render/SoundPlace.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// Clamping first keeps the result within a byte; 0.5 gives 128.
Uint8 Ear(float gain) { return static_cast<Uint8>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 255)); }

// ALSA's library prints a screen of its own errors while SDL looks for a device on a machine that
// has none; the one line the caller logs says what matters.
void QuietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/, ...) {}

}  // namespace

std::vector<std::filesystem::path> DefaultSoundFolders() {
    const ClipFolders folders = ClipFolders::Default();
    return {folders.voices, folders.content / "audio"};
}

Result<std::unique_ptr<MixerOutput>> MixerOutput::Open(std::vector<std::filesystem::path> folders) {
    using Opened = Result<std::unique_ptr<MixerOutput>>;
    // Set before SDL starts audio, since the search for a device is what prints.
    snd_lib_error_set_handler(QuietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Opened::Fail(std::string("no sound device: ") + SDL_GetError());
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        // No object exists yet whose destructor would undo the SDL start, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Opened::Fail(std::string("no sound device: ") + Mix_GetError());
    }
    // Makes the mixer's channel numbers match the indices of m_channels.
    Mix_AllocateChannels(kChannels);
    return Opened::Ok(std::unique_ptr<MixerOutput>(new MixerOutput(std::move(folders))));
}

MixerOutput::MixerOutput(std::vector<std::filesystem::path> folders)
    : m_folders(std::move(folders)), m_channels(kChannels) {}

MixerOutput::~MixerOutput() {
    // The order matters: silence first, then the tails, which point into the clips' samples, then
    // the clips, and the device last.
    Mix_HaltChannel(-1);
    for (const ChannelUse& use : m_channels) {
        if (use.part != nullptr) Mix_FreeChunk(use.part);
    }
    for (const auto& [path, chunk] : m_clips) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::Clip(const std::string& path) {
    const auto known = m_clips.find(path);
    // A null entry counts as known, so a missing or unreadable file is looked for and logged only
    // once.
    if (known != m_clips.end()) return known->second;
    Mix_Chunk* chunk = nullptr;
    for (const std::filesystem::path& folder : m_folders) {
        const std::filesystem::path file = folder / (path + ".wav");
        if (!std::filesystem::exists(file)) continue;
        chunk = Mix_LoadWAV(file.c_str());
        if (chunk == nullptr) DebugLog::Write("sound: cannot play " + file.string() + ": " + Mix_GetError());
        // The first folder with the file settles it, even when loading failed.
        break;
    }
    return m_clips[path] = chunk;
}

Mix_Chunk* MixerOutput::From(Mix_Chunk* whole, float offset) const {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const Uint32 frame = static_cast<Uint32>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    // Whole frames keep left and right samples aligned: 0.5 s at 44100 Hz in 16-bit stereo is
    // 22050 frames, 88200 bytes.
    const auto frames = static_cast<Uint32>(std::max(0.0, std::floor(static_cast<double>(offset) * frequency)));
    const Uint32 skip = frames * frame;
    // Also keeps the unsigned subtraction below from wrapping.
    if (skip >= whole->alen) return nullptr;
    // A chunk over the cached clip's own samples: freeing it leaves them to the clip.
    return Mix_QuickLoad_RAW(whole->abuf + skip, whole->alen - skip);
}

void MixerOutput::Start(const SoundStart& sound) {
    Mix_Chunk* whole = Clip(sound.clip);
    if (whole == nullptr) return;
    Mix_Chunk* part = sound.offset > 0 ? From(whole, sound.offset) : nullptr;
    if (sound.offset > 0 && part == nullptr) return;  // resumed at its very end
    const int channel = Mix_PlayChannel(-1, part != nullptr ? part : whole, sound.loop ? -1 : 0);
    // With every channel busy the mixer returns -1, and the tail, having no slot to own it, is
    // freed here.
    if (channel < 0 || channel >= kChannels) {
        if (part != nullptr) Mix_FreeChunk(part);
        return;
    }
    ChannelUse& use = m_channels[static_cast<size_t>(channel)];
    // The channel was free, so whatever it played before is done with.
    if (use.part != nullptr) Mix_FreeChunk(use.part);
    use = {sound.voice, part};
    const EarGains gains = SoundPlace(sound);
    // Full channel volume leaves loudness to the two ear gains.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_SetPanning(channel, Ear(gains.left), Ear(gains.right));
}

int MixerOutput::ChannelOf(VoiceId voice) const {
    const auto found = std::find_if(m_channels.begin(), m_channels.end(), [voice](const ChannelUse& use) { return use.voice == voice; });
    return found == m_channels.end() ? -1 : static_cast<int>(found - m_channels.begin());
}

void MixerOutput::Stop(VoiceId voice, double) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Only the voice is cleared; a tail stays in the slot for Start or the destructor to free.
    m_channels[static_cast<size_t>(channel)].voice = 0;
}

bool MixerOutput::IsSounding(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A slot keeps its voice after the sound ends by itself, so the mixer must be asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace platform
