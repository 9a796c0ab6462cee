#pragma once
// A scene's name as the game gives it ("Lobby"). Game code loads scenes only through named
// constants of this type, one per scene, so a misspelt name does not compile while a search
// for the given word still lands on the constant.

#include <string_view>

namespace platform {

struct SceneName {
    explicit constexpr SceneName(std::string_view name) : value(name) {}
    std::string_view value;
    friend constexpr bool operator==(SceneName, SceneName) = default;
};

}  // namespace platform
