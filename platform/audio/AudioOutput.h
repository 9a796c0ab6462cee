#pragma once
// Where the sounds the game starts go: the headless recording (AudioRecording.h) always, and a
// device output when a front end with speakers sets one. Each sound is a voice, named by the
// number it got when it started, until it is stopped or has played its length.

#include <cstdint>
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace platform {

using VoiceId = uint64_t;

struct SoundStart {
    VoiceId voice = 0;
    std::string clip;         // its resource path
    float length = 0;         // seconds at normal pitch
    float offset = 0;         // seconds into the clip where it begins: past 0 when resumed from a pause
    double time = 0;          // game time since start when it began
    std::string source;       // the path of the source's object from its root ("Player/Voice")
    bool oneShot = false;     // laid over the source's clip rather than the clip itself
    float volume = 1;         // 0 to 1: the source's volume, times a one-shot's scale
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;   // 0 heard flat, 1 fully from its position
    Vector3 position;         // the source's place in the world
    Vector3 listener;         // the listener's place then; the origin without a listener
    Quaternion listenerRotation = Quaternion::Identity();  // which way it faced then (a device output pans by it)
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Start(const SoundStart& sound) = 0;
    // The voice is silenced at game time `time`; a voice already over is never stopped.
    virtual void Stop(VoiceId voice, double time) = 0;
};

}  // namespace platform
