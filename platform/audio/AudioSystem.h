#pragma once
// The engine's audio service (Engine::GetAudio): the clips by resource path, the listener, and
// the outputs every sound goes to. Audio sources start and stop their sounds through it; what
// played is always recorded, and a device output, once set, hears the same.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioRecording.h"
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

namespace platform {

class AudioListener;

class AudioSystem {
public:
    void SetClips(AudioClipLibrary clips) { m_clips = std::move(clips); }
    const AudioClipLibrary& Clips() const { return m_clips; }
    // The clip at that resource path; nullopt for one the manifest lacks, which plays silence.
    std::optional<AudioClip> LoadClip(std::string_view path) const { return m_clips.Find(path); }

    // The listener is the first one added that is still there, active and enabled.
    void AddListener(AudioListener& listener);
    std::optional<Vector3> ListenerPosition() const;
    std::optional<Quaternion> ListenerRotation() const;

    // Starts a sound (its voice and listener are filled in here) and returns its voice.
    VoiceId Start(SoundStart sound);
    void Stop(VoiceId voice, double time);

    const AudioRecording& Recording() const { return m_recording; }
    AudioRecording& Recording() { return m_recording; }
    void SetDeviceOutput(std::unique_ptr<AudioOutput> output) { m_device = std::move(output); }

private:
    const AudioListener* CurrentListener() const;

    AudioClipLibrary m_clips;
    std::vector<Ref<AudioListener>> m_listeners;  // removed listeners read as null and are skipped
    AudioRecording m_recording;
    std::unique_ptr<AudioOutput> m_device;  // none headless
    VoiceId m_lastVoice = 0;
};

}  // namespace platform
