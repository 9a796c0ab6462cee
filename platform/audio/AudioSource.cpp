#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace platform {

namespace {

constexpr float kSlowestPitch = 0.01f;  // a pitch of 0 would hold a sound for ever

}  // namespace

void AudioSource::SetVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetSpatialBlend(float blend) { m_spatialBlend = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::Awake() {
    if (!m_clipPath.empty()) m_clip = GetEngine().GetAudio().LoadClip(m_clipPath);
    if (m_playOnAwake) Play();
}

double AudioSource::Now() const { return GetEngine().GetTime().PreciseUnscaledTimeSinceStart(); }

bool AudioSource::StillSounding(const Sounding& sound) const { return !Time::HasReached(Now(), sound.endsAt); }

void AudioSource::Silence(const Sounding& sound) {
    if (StillSounding(sound)) GetEngine().GetAudio().Stop(sound.voice, GetEngine().GetTime().PreciseTimeSinceStart());
}

AudioSource::Sounding AudioSource::Begin(const AudioClip& clip, float volume, bool loop) {
    Engine& engine = GetEngine();
    SoundStart start{.clip = clip.path,
                     .length = clip.length,
                     .time = engine.GetTime().PreciseTimeSinceStart(),
                     .volume = volume,
                     .pitch = m_pitch,
                     .loop = loop,
                     .spatialBlend = m_spatialBlend,
                     .position = GetTransform().GetPosition(),
                     .listener = Vector3::Zero()};  // the audio system puts the listener's place here
    const double lasts = loop ? std::numeric_limits<double>::infinity() : clip.length / std::max(std::fabs(m_pitch), kSlowestPitch);
    return Sounding{engine.GetAudio().Start(std::move(start)), Now() + lasts};
}

void AudioSource::Play() {
    if (m_clipSound) Silence(*m_clipSound);
    m_clipSound.reset();
    if (!m_clip || !IsActiveAndEnabled()) return;
    m_clipSound = Begin(*m_clip, m_volume, m_loop);
}

void AudioSource::PlayOneShot(const std::optional<AudioClip>& clip, float volumeScale) {
    std::erase_if(m_oneShots, [this](const Sounding& sound) { return !StillSounding(sound); });
    if (!clip || !IsActiveAndEnabled()) return;
    m_oneShots.push_back(Begin(*clip, std::clamp(m_volume * volumeScale, 0.0f, 1.0f), false));
}

void AudioSource::Stop() {
    if (m_clipSound) Silence(*m_clipSound);
    m_clipSound.reset();
    for (const Sounding& sound : m_oneShots) Silence(sound);
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (m_clipSound && StillSounding(*m_clipSound)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [this](const Sounding& sound) { return StillSounding(sound); });
}

}  // namespace platform
