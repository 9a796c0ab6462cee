#pragma once
// A sound by its resource path ("Sound/Voices/Man/voc_Attack_01") and how long it plays at
// normal pitch. A plain value: holding one keeps nothing else alive.

#include <string>

namespace platform {

struct AudioClip {
    std::string path;
    float length = 0;  // seconds, above zero
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace platform
