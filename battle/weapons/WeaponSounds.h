#pragma once
// Plays a weapon's clip by its resource path on one of its sources at a given pitch (strikes
// and blasts vary theirs so repeats do not sound alike). No source or an unknown clip is
// silence.

#include <string_view>

namespace platform {
class AudioSource;
class Engine;
}  // namespace platform

void PlayVaried(platform::Engine& engine, platform::AudioSource* source, std::string_view clipPath, float pitch);
