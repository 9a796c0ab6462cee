#pragma once
// A mouse on the canvas, as a finger would be: pressing reaches the topmost control under it
// that a finger could reach (an active object, an enabled widget, inside any scroll view that
// clips it, under no widget that blocks touches; see CanvasWalk.h), so hidden, disabled and
// covered buttons take nothing.
//   button      goes down on press (held buttons start), lifts on release, and clicks when the
//               release is still over it
//   toggle      flips on press; a toggle of a group that is on stays on, as tabs do
//   slider      takes the value under the pointer on press and while dragged
//   text input  takes the keyboard on press until its entry is finished or another press
// The wheel scrolls the scroll view under the pointer. Points are in canvas pixels.

#include <string_view>

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"

namespace platform {

class Engine;

class Pointer {
public:
    static constexpr float kWheelStep = 60;  // canvas pixels a wheel notch scrolls

    explicit Pointer(Engine& engine) : m_engine(engine) {}

    void Move(Vector2 point);
    void Press(Vector2 point);
    void Release(Vector2 point);
    // Notches away from the user (up) are positive.
    void Wheel(float notches);

    // The keyboard, into the text input that has it; false when none has.
    bool Type(std::string_view text);
    bool EraseLast();
    bool FinishEntry();
    bool HasKeyboard() const { return m_focus.Get() != nullptr; }

    // What a front end draws as hovered or pressed.
    Vector2 GetPoint() const { return m_point; }
    const Widget* Hovered() const;
    const TextInput* Focused() const { return m_focus.Get(); }

private:
    // The topmost control under the point; nullptr for none.
    Widget* ControlAt(Vector2 point) const;
    void DragTo(Vector2 point);

    Engine& m_engine;
    Vector2 m_point{-1, -1};
    Ref<Button> m_held;
    Ref<Slider> m_dragged;
    Ref<TextInput> m_focus;
};

}  // namespace platform
