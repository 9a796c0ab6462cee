#pragma once
// A player of sounds on a scene object: its clip played (looping or once), one-shots laid over
// it, its volume, pitch and how positional it sounds, heard from its object's place in the world.
// A source without a clip, or given a clip the manifest lacks, plays silence: nothing is
// recorded and it is not playing. Only an active, enabled source plays.
//
// Sounds play at the device's pace, so whether one is still playing follows the unscaled time;
// the recording gives the game time each began.

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    // Content names the clip by its resource path; it is looked up when the object wakes.
    void SetClipPath(std::string path) { m_clipPath = std::move(path); }
    void SetClip(std::optional<AudioClip> clip) { m_clip = std::move(clip); }
    const std::optional<AudioClip>& GetClip() const { return m_clip; }
    void SetVolume(float volume);  // kept within 0 to 1
    float GetVolume() const { return m_volume; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    float GetPitch() const { return m_pitch; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool GetLoop() const { return m_loop; }
    void SetSpatialBlend(float blend);  // kept within 0 (flat) to 1 (positional)
    float GetSpatialBlend() const { return m_spatialBlend; }
    // Whether the clip starts as the object wakes; on unless set off, as on any engine's source.
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }
    bool GetPlayOnAwake() const { return m_playOnAwake; }

    // The clip from its start; the clip's earlier sound, if still playing, is cut off.
    void Play();
    // The clip once at the source's volume times volumeScale, over whatever plays already.
    void PlayOneShot(const std::optional<AudioClip>& clip, float volumeScale = 1);
    // Silences the clip and every one-shot.
    void Stop();
    // Holds whatever sounds where it is: nothing is heard, and the source is not playing, until
    // UnPause goes on from the same place. Play starts the clip afresh and Stop drops it all.
    void Pause();
    void UnPause();
    // The clip or a one-shot is still sounding (a paused one is not).
    bool IsPlaying() const;

    void Awake() override;
    void OnDestroy() override { Stop(); }

private:
    struct Sounding {
        AudioClip clip;
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        float offset = 0;       // clip seconds where this stretch of it began
        double rate = 1;        // clip seconds per unscaled second, from the pitch
        double startedAt = 0;   // unscaled seconds since start
        VoiceId voice = 0;      // none while paused
    };

    Sounding Begin(Sounding sound);
    bool StillSounding(const Sounding& sound) const;
    double EndsAt(const Sounding& sound) const;  // never reached by a loop
    float Position(const Sounding& sound) const;
    void Silence(const Sounding& sound);
    // Holds a sounding sound at its place; false for one that is over, to be dropped.
    bool HoldAt(Sounding& sound);
    double Now() const;
    std::string ObjectPath() const;

    std::string m_clipPath;
    std::optional<AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    float m_spatialBlend = 0;
    bool m_loop = false;
    bool m_playOnAwake = true;
    std::optional<Sounding> m_clipSound;
    std::vector<Sounding> m_oneShots;  // those over are dropped at the next one-shot or pause
};

}  // namespace platform
