/*
 * Plays a clip on a source at a chosen pitch, and does nothing without a source.
 */
#include "battle/weapons/WeaponSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

void PlayVaried(platform::Engine& engine, platform::AudioSource* source, std::string_view clipPath, float pitch) {
    if (source == nullptr) return;
    // Clip and pitch are set before Play so that this playback uses them.
    source->SetClip(engine.GetAudio().LoadClip(clipPath));
    source->SetPitch(pitch);
    source->Play();
}
