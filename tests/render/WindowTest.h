#pragma once
// What the window tests share: a window of the build's own art and font and the game's 3D
// view (without vsync, so frames do not wait for a display that is not there), its screenshots
// read back as pixels, and the player's mouse and keys sent through SDL's own event queue, as a real mouse's
// would arrive.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/kestrune/GameSceneStyle.h"
#include "platform/render/GameWindow.h"
#include "platform/ui/Widget.h"

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};

// A PNG as pixels.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        EXPECT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
        if (loaded == nullptr) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        m_width = rgba->w;
        m_height = rgba->h;
        const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const uint8_t* p = bytes + y * rgba->pitch + x * 4;
                m_pixels.push_back({p[0], p[1], p[2], p[3]});
            }
        }
        SDL_FreeSurface(rgba);
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgba At(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_width + x)]; }
    // The pixel at a point given as a share of the picture's width and height.
    Rgba AtShare(float x, float y) const {
        return At(static_cast<int>(x * static_cast<float>(m_width - 1)), static_cast<int>(y * static_cast<float>(m_height - 1)));
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_pixels;
};

inline int Distance(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class WindowTest {
protected:
    void OpenWindow(int width = 1280, int height = 720) {
        platform::WindowOptions options = platform::DefaultWindowOptions();
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.sceneStyle = GameSceneStyle();
        auto opened = platform::GameWindow::Open(options);
        ASSERT_TRUE(opened.ok()) << opened.error();
        m_window = std::move(opened).value();
    }

    // The window's picture of the engine as it stands.
    Picture Shot(const platform::Engine& engine, const std::string& name, const platform::Pointer* pointer = nullptr) {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("kestrune-window-" + std::to_string(getpid()) + "-" + name + ".png");
        const std::optional<std::string> failure = m_window->SavePng(file, engine, pointer);
        EXPECT_FALSE(failure) << *failure;
        Picture picture(file);
        std::filesystem::remove(file);
        return picture;
    }

    // The mouse pressed and released at a canvas point (the window scales it as it shows the canvas).
    void Click(platform::Vector2 canvas) {
        const platform::Vector2 at = m_window->CanvasToWindow(canvas);
        const auto x = static_cast<Sint32>(at.x);
        const auto y = static_cast<Sint32>(at.y);
        SDL_Event move{};
        move.motion.type = SDL_MOUSEMOTION;
        move.motion.windowID = m_window->Id();
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
        for (const bool down : {true, false}) {
            SDL_Event press{};
            press.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            press.button.windowID = m_window->Id();
            press.button.button = SDL_BUTTON_LEFT;
            press.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            press.button.clicks = 1;
            press.button.x = x;
            press.button.y = y;
            SDL_PushEvent(&press);
        }
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = m_window->Id();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    void MouseMotion(int dx, int dy) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = m_window->Id();
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        SDL_PushEvent(&event);
    }

    static platform::Vector2 Centre(const platform::CanvasRect& rect) {
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    std::unique_ptr<platform::GameWindow> m_window;
};
