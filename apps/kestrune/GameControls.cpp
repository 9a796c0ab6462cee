/*
 * Turns window events into the game's touch controls. Handle sends keys and mouse events either to
 * the pointer, as a finger on a menu, or to the battle's buttons and axes. Movement keys and mouse
 * motion are only collected in members; BeforeFrame passes them on as axes once a frame and
 * decides whether the mouse is captured, which in turn decides how Mouse reads the next events.
 */
#include "apps/kestrune/GameControls.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Pointer.h"
#include "platform/ui/PlayerActions.h"

using platform::WindowEvent;
using platform::WindowKey;

namespace {

// The battle screen's objects the controls act on.
constexpr const char* kFire = "m_btnFire";
constexpr const char* kReload = "btn_Reload";
constexpr const char* kCrouch = "btn_Crouch";
constexpr const char* kRun = "m_tgRuning";
constexpr const char* kPause = "btn_Pause";
constexpr const char* kResume = "btn_Resume";
// While one of these is open the mouse is a finger on the menu.
constexpr std::array kMenus{"m_objPauseMenu", "m_objOptionMenu", "m_objExitGameMenu", "m_objResult"};

// Finding an object is not enough: a menu may be in the scene but inactive, and then it counts as
// closed.
bool AnyActive(const platform::Engine& engine, const char* name) {
    const std::vector<platform::GameObject*> found = platform::FindTargets(engine, name);
    return std::any_of(found.begin(), found.end(), [](const platform::GameObject* o) { return o->IsActiveInHierarchy(); });
}

// Opposite keys cancel out: left alone gives -1, right alone 1, both or neither 0.
float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

}  // namespace

// The fire button's presence marks the battle scene, whether or not the button is active at the
// moment.
bool GameControls::InBattle() const { return !platform::FindTargets(m_engine, kFire).empty(); }

bool GameControls::BattleMenuOpen() const {
    return std::any_of(kMenus.begin(), kMenus.end(), [this](const char* menu) { return AnyActive(m_engine, menu); });
}

void GameControls::Handle(const WindowEvent& event) {
    switch (event.kind) {
        case WindowEvent::Kind::KeyDown: Key(event.key, true); return;
        case WindowEvent::Kind::KeyUp: Key(event.key, false); return;
        case WindowEvent::Kind::Text: m_pointer.Type(event.text); return;
        case WindowEvent::Kind::Wheel: m_pointer.Wheel(event.wheel); return;
        case WindowEvent::Kind::MouseDown:
        case WindowEvent::Kind::MouseUp:
        case WindowEvent::Kind::MouseMove: Mouse(event); return;
        case WindowEvent::Kind::Quit: return;
    }
}

void GameControls::Mouse(const WindowEvent& event) {
    if (m_window.IsMouseCaptured()) {
        // Several moves can arrive within one frame, so their motion is summed until BeforeFrame
        // uses it.
        if (event.kind == WindowEvent::Kind::MouseMove) m_lookPixels = m_lookPixels + event.motion;
        if (event.button != WindowEvent::MouseButton::Left) return;
        const bool down = event.kind == WindowEvent::Kind::MouseDown;
        // Remembers only a press that reached the button, so a release is sent just for a press
        // that landed.
        if (down) m_firing = platform::Hold(m_engine, kFire) == platform::Reach::Reached;
        if (!down && std::exchange(m_firing, false)) platform::Release(m_engine, kFire);
        return;
    }
    if (event.kind == WindowEvent::Kind::MouseMove) {
        m_pointer.Move(event.point);
    } else if (event.button == WindowEvent::MouseButton::Left) {
        if (event.kind == WindowEvent::Kind::MouseDown) m_pointer.Press(event.point);
        else m_pointer.Release(event.point);
    }
}

void GameControls::Key(WindowKey key, bool down) {
    // While a text field has the keyboard, keys edit the text and go no further, so typing a W
    // does not walk. The characters themselves come as Text events.
    if (m_pointer.HasKeyboard()) {
        if (down && key == WindowKey::Backspace) m_pointer.EraseLast();
        if (down && key == WindowKey::Return) m_pointer.FinishEntry();
        return;
    }
    if (InBattle()) {
        BattleKey(key, down);
    } else if (down && key == WindowKey::Escape) {
        // Outside the battle Escape acts as the device's back key.
        m_engine.GetInput().PressKey(platform::Key::Back);
    }
}

// Runs in two passes. The first handles keys that matter while held, on both press and release;
// the second handles keys that act once, and so ignores releases.
void GameControls::BattleKey(WindowKey key, bool down) {
    platform::Input& input = m_engine.GetInput();
    switch (key) {
        case WindowKey::W: m_up = down; return;
        case WindowKey::A: m_left = down; return;
        case WindowKey::S: m_down = down; return;
        case WindowKey::D: m_right = down; return;
        case WindowKey::Space: input.SetButton("Jump", down); return;
        case WindowKey::G: input.SetButton("ThrowGrenade", down); return;
        case WindowKey::F: input.SetButton("Melee", down); return;
        case WindowKey::R: down ? platform::Hold(m_engine, kReload) : platform::Release(m_engine, kReload); return;
        // Running lasts as long as Shift is held, since the toggle is set to the key's state and
        // not flipped.
        case WindowKey::Shift: platform::SetToggle(m_engine, kRun, down); return;
        default: break;
    }
    if (!down) return;
    switch (key) {
        case WindowKey::C: platform::Tap(m_engine, kCrouch); return;
        case WindowKey::Digit1:
        case WindowKey::Digit2:
        case WindowKey::Digit3:
        case WindowKey::Digit4:
            // Subtracting Digit1 makes the slot number independent of the enum's values, as long
            // as the four digits stay consecutive: Digit3 gives 2 + 1, so "btn_WeaponSlot_3".
            platform::Tap(m_engine, "btn_WeaponSlot_" + std::to_string(static_cast<int>(key) - static_cast<int>(WindowKey::Digit1) + 1));
            return;
        case WindowKey::Escape:
            // One key for both directions: if the resume button can be reached the game is paused
            // and goes on, otherwise the pause button is tapped.
            if (platform::Tap(m_engine, kResume) != platform::Reach::Reached) platform::Tap(m_engine, kPause);
            return;
        default: return;
    }
}

void GameControls::BeforeFrame() {
    const bool battle = InBattle();
    // The mouse steers the view only in a battle with no menu open; otherwise it is left free to
    // click.
    const bool capture = battle && !BattleMenuOpen();
    if (capture != m_window.IsMouseCaptured()) {
        m_window.CaptureMouse(capture);
        // Motion gathered before the switch belongs to the other mode and would make the view
        // jump.
        m_lookPixels = {};
        // Once the mouse is free, the button's release goes to the pointer and no longer to the
        // fire button, so a held shot has to be let go here.
        if (!capture && std::exchange(m_firing, false)) platform::Release(m_engine, kFire);
    }
    platform::Input& input = m_engine.GetInput();
    if (!battle) return;
    // Sent on every battle frame, also with no key down, so that letting go of the keys brings the
    // stick back to zero.
    input.SetAxis("Joystick", {Axis(m_left, m_right), Axis(m_down, m_up)});
    // Mouse down the screen looks down: the touch pad's y grows upward.
    const platform::Vector2 look{m_lookPixels.x * kTouchpadPerPixel, -m_lookPixels.y * kTouchpadPerPixel};
    // A fast flick is cut to the pad's range of -1 to 1, and what exceeds it is not carried over
    // to the next frame.
    input.SetAxis("Touchpad", {std::clamp(look.x, -1.0f, 1.0f), std::clamp(look.y, -1.0f, 1.0f)});
    // The motion has been used; without the reset the view would keep turning after the mouse
    // stops.
    m_lookPixels = {};
}
