/*
 * Numbers each sound, stamps it with the current listener's place and rotation, and passes it to
 * the recording and then to the device if one is set. Stops take the same route under the same
 * number, so both outputs agree on which voice is meant.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/scene/GameObject.h"

namespace platform {

void AudioSystem::AddListener(AudioListener& listener) {
    // Listeners that are gone are cleared out at each addition, so the list does not keep growing
    // as they come and go.
    std::erase_if(m_listeners, [](const Ref<AudioListener>& kept) { return !kept; });
    m_listeners.emplace_back(&listener);
}

const AudioListener* AudioSystem::CurrentListener() const {
    for (const Ref<AudioListener>& listener : m_listeners) {
        if (listener && listener->IsActiveAndEnabled()) return listener.Get();
    }
    return nullptr;
}

std::optional<Vector3> AudioSystem::ListenerPosition() const {
    const AudioListener* listener = CurrentListener();
    if (listener == nullptr) return std::nullopt;
    return listener->GetTransform().GetPosition();
}

std::optional<Quaternion> AudioSystem::ListenerRotation() const {
    const AudioListener* listener = CurrentListener();
    if (listener == nullptr) return std::nullopt;
    return listener->GetTransform().GetRotation();
}

VoiceId AudioSystem::Start(SoundStart sound) {
    // Incremented before use, so the first voice is 1; audio sources rely on 0 never being given
    // out.
    sound.voice = ++m_lastVoice;
    sound.listener = ListenerPosition().value_or(Vector3::Zero());
    sound.listenerRotation = ListenerRotation().value_or(Quaternion::Identity());
    m_recording.Start(sound);
    if (m_device) m_device->Start(sound);
    return sound.voice;
}

void AudioSystem::Stop(VoiceId voice, double time) {
    m_recording.Stop(voice, time);
    if (m_device) m_device->Stop(voice, time);
}

}  // namespace platform
