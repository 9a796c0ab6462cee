#pragma once
// How loud a started sound is in each ear, from where it is against the listener: its volume,
// fainter with distance beyond a metre (as 1 / distance), and panned by the side it is on,
// both as far as its spatial blend says (0 heard flat in both ears). Private to platform/render.

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioOutput.h"

namespace platform {

struct EarGains {
    float left = 1;   // 0 to 1
    float right = 1;
};

inline EarGains SoundPlace(const SoundStart& sound) {
    constexpr float kFullWithin = 1;  // metres heard at full volume
    const Vector3 away = Quaternion::Inverse(sound.listenerRotation) * (sound.position - sound.listener);
    const float distance = away.Magnitude();
    const float blend = std::clamp(sound.spatialBlend, 0.0f, 1.0f);
    const float fading = distance > kFullWithin ? kFullWithin / distance : 1;
    const float loudness = std::clamp(sound.volume, 0.0f, 1.0f) * (1 - blend + blend * fading);
    const float side = distance > 0 ? blend * away.x / distance : 0;  // -1 fully left, 1 fully right
    return {loudness * std::min(1.0f, 1 - side), loudness * std::min(1.0f, 1 + side)};
}

}  // namespace platform
