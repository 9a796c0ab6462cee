/*
 * Plays one main clip and any number of one-shots, each kept as a Sounding that Begin starts
 * through the audio system. No callback tells when a sound ends: whether it still plays is worked
 * out from the unscaled clock, its offset and its rate. Pausing stops the voice and remembers the
 * place; resuming starts a new voice from there. Times sent to the outputs are game time, while
 * the bookkeeping here is unscaled.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

constexpr float kSlowestPitch = 0.01f;  // a pitch of 0 would hold a sound for ever

// The audio system numbers voices from 1, which leaves 0 free to mark a paused sound.
bool IsPaused(const auto& sound) { return sound.voice == 0; }

}  // namespace

void AudioSource::SetVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetSpatialBlend(float blend) { m_spatialBlend = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::Awake() {
    // The lookup comes before Play, which needs the clip. A path that is not found clears any clip
    // set earlier.
    if (!m_clipPath.empty()) m_clip = GetEngine().GetAudio().LoadClip(m_clipPath);
    if (m_playOnAwake) Play();
}

double AudioSource::Now() const { return GetEngine().GetTime().PreciseUnscaledTimeSinceStart(); }

double AudioSource::EndsAt(const Sounding& sound) const {
    if (sound.loop) return std::numeric_limits<double>::infinity();
    // A 2 second clip begun at offset 0.5 with rate 1.5 has 1.5 clip seconds left, so it ends 1
    // unscaled second after startedAt.
    return sound.startedAt + (sound.clip.length - sound.offset) / sound.rate;
}

bool AudioSource::StillSounding(const Sounding& sound) const { return !IsPaused(sound) && !Time::HasReached(Now(), EndsAt(sound)); }

float AudioSource::Position(const Sounding& sound) const {
    const double at = sound.offset + (Now() - sound.startedAt) * sound.rate;
    // A loop wraps round: 2.5 seconds into a 2 second clip is position 0.5. A clip played once
    // stops at its length.
    return static_cast<float>(sound.loop ? std::fmod(at, sound.clip.length) : std::min<double>(at, sound.clip.length));
}

void AudioSource::Silence(const Sounding& sound) {
    // A paused or finished sound sends no stop, so callers need not check first.
    if (StillSounding(sound)) GetEngine().GetAudio().Stop(sound.voice, GetEngine().GetTime().PreciseTimeSinceStart());
}

std::string AudioSource::ObjectPath() const {
    std::string path = GetGameObject().GetName();
    for (const GameObject* parent = GetGameObject().GetParent(); parent != nullptr; parent = parent->GetParent()) {
        path = parent->GetName() + "/" + path;
    }
    return path;
}

AudioSource::Sounding AudioSource::Begin(Sounding sound) {
    Engine& engine = GetEngine();
    // The rate uses the pitch's size without its sign, so a negative pitch still reaches an end;
    // the outputs get the pitch as set.
    sound.rate = std::max(std::fabs(m_pitch), kSlowestPitch);
    sound.startedAt = Now();
    SoundStart start{.clip = sound.clip.path,
                     .length = sound.clip.length,
                     .offset = sound.offset,
                     .time = engine.GetTime().PreciseTimeSinceStart(),
                     .source = ObjectPath(),
                     .oneShot = sound.oneShot,
                     .volume = sound.volume,
                     .pitch = m_pitch,
                     .loop = sound.loop,
                     .spatialBlend = m_spatialBlend,
                     .position = GetTransform().GetPosition(),
                     .listener = Vector3::Zero()};  // the audio system puts the listener's place here
    sound.voice = engine.GetAudio().Start(std::move(start));
    return sound;
}

void AudioSource::Play() {
    if (m_clipSound) Silence(*m_clipSound);
    // Cleared before the checks, so a call without a clip, or on an inactive source, still ends
    // the earlier sound and leaves nothing to resume.
    m_clipSound.reset();
    if (!m_clip || !IsActiveAndEnabled()) return;
    m_clipSound = Begin({.clip = *m_clip, .volume = m_volume, .loop = m_loop});
}

void AudioSource::PlayOneShot(const std::optional<AudioClip>& clip, float volumeScale) {
    // StillSounding is false for paused sounds as well, so they are excepted here; otherwise
    // UnPause would find them gone.
    std::erase_if(m_oneShots, [this](const Sounding& sound) { return !IsPaused(sound) && !StillSounding(sound); });
    if (!clip || !IsActiveAndEnabled()) return;
    m_oneShots.push_back(Begin({.clip = *clip, .volume = std::clamp(m_volume * volumeScale, 0.0f, 1.0f), .oneShot = true}));
}

void AudioSource::Stop() {
    if (m_clipSound) Silence(*m_clipSound);
    m_clipSound.reset();
    for (const Sounding& sound : m_oneShots) Silence(sound);
    m_oneShots.clear();
}

bool AudioSource::HoldAt(Sounding& sound) {
    if (IsPaused(sound)) return true;
    if (!StillSounding(sound)) return false;
    const float position = Position(sound);
    Silence(sound);
    // The offset and voice change only after Silence, which needs the voice to stop and works out
    // the end from the old offset. With voice 0 it would take the sound as paused and stop
    // nothing.
    sound.offset = position;
    sound.voice = 0;
    return true;
}

void AudioSource::Pause() {
    if (m_clipSound && !HoldAt(*m_clipSound)) m_clipSound.reset();
    std::erase_if(m_oneShots, [this](Sounding& sound) { return !HoldAt(sound); });
}

void AudioSource::UnPause() {
    if (!IsActiveAndEnabled()) return;
    // Begin keeps the held offset, volume and loop, but takes the pitch, spatial blend and
    // position as they are now, and gets a new voice.
    if (m_clipSound && IsPaused(*m_clipSound)) m_clipSound = Begin(*m_clipSound);
    for (Sounding& sound : m_oneShots) {
        if (IsPaused(sound)) sound = Begin(sound);
    }
}

bool AudioSource::IsPlaying() const {
    if (m_clipSound && StillSounding(*m_clipSound)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [this](const Sounding& sound) { return StillSounding(sound); });
}

}  // namespace platform
