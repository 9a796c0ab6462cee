#include "platform/audio/AudioRecording.h"

namespace platform {

void AudioRecording::Stop(VoiceId voice, double time) {
    // Recent voices are at the back: a stop nearly always finds its sound in a step or two.
    for (auto sound = m_sounds.rbegin(); sound != m_sounds.rend(); ++sound) {
        if (sound->start.voice != voice) continue;
        if (!sound->stoppedAt) sound->stoppedAt = time;
        return;
    }
}

}  // namespace platform
