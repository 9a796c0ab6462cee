#pragma once
// The mouse and keyboard as a player of the game expects them, turned into what the game
// hears from a phone's screen.
//
// Outside a battle the mouse is a finger on the canvas (platform/render/Pointer.h), a text
// input that was clicked takes the typed text (Backspace erases, Enter finishes the entry),
// and Escape is the device's back key.
//
// In a battle (its screen has the fire button) the mouse is caught by the window while no
// menu is open: its motion is the "Touchpad" axis and its left button holds the fire button.
// W A S D are the "Joystick" axis, R holds reload, space is "Jump", C crouches, shift holds
// the run toggle on, G is "ThrowGrenade", F "Melee", 1 to 4 pick the weapon slots and Escape
// pauses (or resumes from the pause menu). With a menu open the mouse is a finger again.

#include "platform/math/Vector.h"
#include "platform/render/WindowEvent.h"

namespace platform {
class Engine;
class GameWindow;
class Pointer;
}  // namespace platform

class GameControls {
public:
    // The "Touchpad" axis that one pixel of mouse motion in a frame makes.
    static constexpr float kTouchpadPerPixel = 0.03f;

    GameControls(platform::Engine& engine, platform::GameWindow& window, platform::Pointer& pointer)
        : m_engine(engine), m_window(window), m_pointer(pointer) {}

    void Handle(const platform::WindowEvent& event);
    // Before each frame: catches or frees the mouse for the screen as it is, and sets the axes.
    void BeforeFrame();

private:
    bool InBattle() const;
    bool BattleMenuOpen() const;
    void BattleKey(platform::WindowKey key, bool down);
    void Key(platform::WindowKey key, bool down);
    void Mouse(const platform::WindowEvent& event);

    platform::Engine& m_engine;
    platform::GameWindow& m_window;
    platform::Pointer& m_pointer;
    platform::Vector2 m_lookPixels;  // mouse motion caught since the last frame
    bool m_up = false;               // W A S D held
    bool m_left = false;
    bool m_down = false;
    bool m_right = false;
    bool m_firing = false;
};
