#pragma once
// The desktop window the game is played in: the 1280 x 720 canvas scaled to the window with
// its aspect kept (bars fill the rest), presented at the display's refresh rate. Each frame
// it draws its render passes (RenderPass.h) from the engine as it stands: the 3D view of a
// scene with a main camera (ScenePass.h; left out, and said in the log, where OpenGL is not
// there) and the widget canvas over it. It also hands on
// what the player does (WindowEvent.h) and saves what it shows as PNG. SDL stays behind this
// header.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/math/Vector.h"
#include "platform/render/SceneStyle.h"
#include "platform/render/WindowEvent.h"

namespace platform {

class Engine;
class Pointer;

struct WindowOptions {
    int width = 1280;   // the window's first size, in screen pixels; the player may resize it
    int height = 720;
    bool vsync = true;  // present at the display's refresh rate
    std::filesystem::path artDir;    // the build's PNGs, one per sprite or texture name
    std::filesystem::path fontFile;  // the labels' font; it must cover Hangul
    SceneStyle sceneStyle;           // how the 3D view under the canvas colours a scene
};

// The build's own art folder and font (cmake/KestruneArt.cmake).
WindowOptions DefaultWindowOptions();

class GameWindow {
public:
    // Fails with SDL's reason when there is no display or no renderer.
    static Result<std::unique_ptr<GameWindow>> Open(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Everything the player did since the last call.
    std::vector<WindowEvent> PollEvents();
    // Draws the engine's screen and shows it (waiting for the display's refresh when vsync).
    void Present(const Engine& engine, const Pointer* pointer);
    // Draws the engine's screen, saves the canvas as PNG at the size the window shows it and shows it; the error
    // when the file cannot be written.
    std::optional<std::string> SavePng(const std::filesystem::path& file, const Engine& engine, const Pointer* pointer);

    // A captured mouse has no pointer on screen and reports motion only (the battle's look).
    void CaptureMouse(bool captured);
    bool IsMouseCaptured() const;

    // The display's refresh rate in Hz (0 when it does not say).
    int RefreshRate() const;
    // For tests that act as the player: the window's SDL id and where a canvas point lies in
    // the window's own pixels.
    uint32_t Id() const;
    Vector2 CanvasToWindow(Vector2 canvas) const;

private:
    struct Parts;
    explicit GameWindow(std::unique_ptr<Parts> parts);
    void Draw(const Engine& engine, const Pointer* pointer);

    std::unique_ptr<Parts> m_parts;
};

}  // namespace platform
