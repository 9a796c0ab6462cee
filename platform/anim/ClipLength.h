#pragma once
// A named stretch of animation and how long it runs at normal speed: a legacy clip, or the clip
// an animator state plays. Content lists them as "Idle:1.2;Run:0.8" (see PropertyText.h).

#include <string>
#include <vector>

namespace platform {

struct ClipLength {
    std::string name;
    float seconds = 0;  // always above zero when read from content
};

using ClipLengths = std::vector<ClipLength>;

}  // namespace platform
