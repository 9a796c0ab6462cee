#pragma once
// SDL's events in the window's own words (WindowEvent.h); nullopt for those the game ignores
// (key repeats, focus changes, ...). Private to platform/render.

#include <SDL.h>

#include <optional>

#include "platform/render/WindowEvent.h"

namespace platform {

std::optional<WindowEvent> Translate(const SDL_Event& event);

}  // namespace platform
