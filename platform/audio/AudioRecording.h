#pragma once
// The headless audio output: every sound that started, in order, with when it was stopped, so
// tests and the runner can hear a run after the fact.

#include <optional>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform {

struct RecordedSound {
    SoundStart start;
    std::optional<double> stoppedAt;  // game time; unset while it plays on, or ran its length
};

class AudioRecording final : public AudioOutput {
public:
    void Start(const SoundStart& sound) override { m_sounds.push_back({sound, std::nullopt}); }
    void Stop(VoiceId voice, double time) override;

    const std::vector<RecordedSound>& Sounds() const { return m_sounds; }
    void Clear() { m_sounds.clear(); }

private:
    std::vector<RecordedSound> m_sounds;
};

}  // namespace platform
