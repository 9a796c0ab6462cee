#pragma once
// Small helpers for building UI objects under a parent, at a place on the 1280 x 720 canvas
// (from its centre, y up) and with a size in canvas pixels.

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace content {

struct Place {
    platform::Vector2 position;  // the widget's centre
    platform::Vector2 size;
};

inline constexpr Place FULL_SCREEN{{0, 0}, {platform::Widget::kCanvasWidth, platform::Widget::kCanvasHeight}};

platform::GameObject& AddObject(platform::Engine& engine, std::string name, platform::GameObject& parent,
                                platform::Vector2 position = {});
platform::Label& AddLabel(platform::Engine& engine, std::string name, platform::GameObject& parent, std::string text,
                          Place place, int fontSize = 24);
platform::Sprite& AddSprite(platform::Engine& engine, std::string name, platform::GameObject& parent,
                            std::string sprite, Place place);
platform::Texture& AddTexture(platform::Engine& engine, std::string name, platform::GameObject& parent,
                              std::string texture, Place place);
platform::Button& AddButton(platform::Engine& engine, std::string name, platform::GameObject& parent,
                            std::string sprite, Place place);

}  // namespace content
