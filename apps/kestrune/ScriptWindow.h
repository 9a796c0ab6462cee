#pragma once
// What a script sees of the window when the game runs in one (see WindowPlay.h): the window
// shows each frame as the script plays it, and takes its screenshots.

#include <filesystem>
#include <optional>
#include <string>

class ScriptWindow {
public:
    virtual ~ScriptWindow() = default;
    // After each frame the script runs: the window shows it and hears the player.
    virtual void AfterFrame() = 0;
    // The window's picture saved as PNG; the error when it cannot be.
    virtual std::optional<std::string> Screenshot(const std::filesystem::path& file) = 0;
};
