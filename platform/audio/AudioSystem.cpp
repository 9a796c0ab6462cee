#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/scene/GameObject.h"

namespace platform {

void AudioSystem::AddListener(AudioListener& listener) {
    std::erase_if(m_listeners, [](const Ref<AudioListener>& kept) { return !kept; });
    m_listeners.emplace_back(&listener);
}

std::optional<Vector3> AudioSystem::ListenerPosition() const {
    for (const Ref<AudioListener>& listener : m_listeners) {
        if (listener && listener->IsActiveAndEnabled()) return listener->GetTransform().GetPosition();
    }
    return std::nullopt;
}

VoiceId AudioSystem::Start(SoundStart sound) {
    sound.voice = ++m_lastVoice;
    sound.listener = ListenerPosition().value_or(Vector3::Zero());
    m_recording.Start(sound);
    if (m_device) m_device->Start(sound);
    return sound.voice;
}

void AudioSystem::Stop(VoiceId voice, double time) {
    m_recording.Stop(voice, time);
    if (m_device) m_device->Stop(voice, time);
}

}  // namespace platform
