/*
 * Turns one SDL event into at most one window event, keeping no state between calls. Translate
 * picks the kind by the SDL type, and small helpers map key and button codes through fixed
 * choices. A key or button without a mapping still yields an event, marked Other, while an
 * unhandled event type yields nothing.
 */
#include "platform/render/SdlEvents.h"

#include <utility>

namespace platform {

namespace {

// Keycodes follow the keyboard layout, not the key's place on the board. Both Shift keys share one
// entry value, as do both Return keys, and each physical key sends its own down and up.
constexpr std::pair<SDL_Keycode, WindowKey> kKeys[] = {
    {SDLK_w, WindowKey::W},           {SDLK_a, WindowKey::A},           {SDLK_s, WindowKey::S},
    {SDLK_d, WindowKey::D},           {SDLK_r, WindowKey::R},           {SDLK_c, WindowKey::C},
    {SDLK_g, WindowKey::G},           {SDLK_f, WindowKey::F},           {SDLK_SPACE, WindowKey::Space},
    {SDLK_LSHIFT, WindowKey::Shift},  {SDLK_RSHIFT, WindowKey::Shift},  {SDLK_ESCAPE, WindowKey::Escape},
    {SDLK_1, WindowKey::Digit1},      {SDLK_2, WindowKey::Digit2},      {SDLK_3, WindowKey::Digit3},
    {SDLK_4, WindowKey::Digit4},      {SDLK_RETURN, WindowKey::Return}, {SDLK_KP_ENTER, WindowKey::Return},
    {SDLK_BACKSPACE, WindowKey::Backspace},
};

WindowKey KeyOf(SDL_Keycode code) {
    for (const auto& [sdl, key] : kKeys) {
        if (sdl == code) return key;
    }
    return WindowKey::Other;
}

WindowEvent::MouseButton ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return WindowEvent::MouseButton::Left;
    if (button == SDL_BUTTON_RIGHT) return WindowEvent::MouseButton::Right;
    return WindowEvent::MouseButton::Other;
}

WindowEvent Key(WindowEvent::Kind kind, const SDL_KeyboardEvent& key) {
    return {.kind = kind, .key = KeyOf(key.keysym.sym)};
}

// SDL gives whole-number positions; the casts are needed because braces do not allow an int
// variable to narrow to float.
WindowEvent Mouse(WindowEvent::Kind kind, const SDL_MouseButtonEvent& mouse) {
    return {.kind = kind, .button = ButtonOf(mouse.button), .point = {static_cast<float>(mouse.x), static_cast<float>(mouse.y)}};
}

}  // namespace

std::optional<WindowEvent> Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return WindowEvent{.kind = WindowEvent::Kind::Quit};
        case SDL_KEYDOWN:
            // A held key thus gives one KeyDown, then one KeyUp on release.
            if (event.key.repeat != 0) return std::nullopt;
            return Key(WindowEvent::Kind::KeyDown, event.key);
        case SDL_KEYUP: return Key(WindowEvent::Kind::KeyUp, event.key);
        case SDL_MOUSEBUTTONDOWN: return Mouse(WindowEvent::Kind::MouseDown, event.button);
        case SDL_MOUSEBUTTONUP: return Mouse(WindowEvent::Kind::MouseUp, event.button);
        case SDL_MOUSEMOTION:
            // The relative motion is SDL's own, not a difference of points, so it still tells
            // movement when the pointer is captured and its position stands still.
            return WindowEvent{.kind = WindowEvent::Kind::MouseMove,
                               .point = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                               .motion = {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)}};
        // The precise value keeps fractions of a notch, which smooth wheels and touchpads send.
        case SDL_MOUSEWHEEL: return WindowEvent{.kind = WindowEvent::Kind::Wheel, .wheel = event.wheel.preciseY};
        // Copied into the event's string, so the text does not depend on the SDL event's buffer
        // afterwards.
        case SDL_TEXTINPUT: return WindowEvent{.kind = WindowEvent::Kind::Text, .text = event.text.text};
        default: return std::nullopt;
    }
}

}  // namespace platform
