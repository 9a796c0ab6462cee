#pragma once
// What "kestrune play" runs: the scenes and templates to register and the scene to start in.
// The game's own content is one such set; the runner's tests bring a small one of their own.

#include <functional>
#include <string>

namespace platform {
class Engine;
}  // namespace platform

struct GameContent {
    std::function<void(platform::Engine&)> registerAll;  // the statics the game needs, then scenes and templates
    std::string firstScene;
};
