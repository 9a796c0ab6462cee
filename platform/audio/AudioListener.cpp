/*
 * Registers the listener with the engine's audio system as it wakes.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace platform {

void AudioListener::Awake() { GetEngine().GetAudio().AddListener(*this); }

}  // namespace platform
