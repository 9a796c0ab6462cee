#pragma once
// What "kestrune play" runs: the scenes and templates to register and the scene to start in.
// The game's own content is one such set; the runner's tests bring a small one of their own.

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Engine;
}  // namespace platform

struct GameContent {
    std::function<void(platform::Engine&)> registerAll;  // the statics the game needs, then scenes and templates
    std::string firstScene;
    // Once registered, why the game cannot start (settings or tables that did not load); none
    // when it can, or when the content has no such condition.
    std::function<std::optional<std::string>()> whyItCannotStart = {};
};
