#pragma once
// A whole picture (a loading background, a portrait) by its resource name.

#include <string>

#include "platform/ui/Widget.h"

namespace platform {

class Texture : public Widget {
public:
    const std::string& GetTextureName() const { return m_textureName; }
    void SetTextureName(std::string name) { m_textureName = std::move(name); }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "texture", .sprite = m_textureName, .alpha = GetAlpha(), .enabled = IsEnabled()};
    }

private:
    std::string m_textureName;
};

}  // namespace platform
