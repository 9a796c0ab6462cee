#pragma once
// A whole picture (a loading background, a portrait) by its resource name.

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace platform {

class Texture : public Widget {
public:
    const std::string& GetTextureName() const { return m_textureName; }
    void SetTextureName(std::string name) { m_textureName = std::move(name); }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "texture", .sprite = m_textureName, .alpha = m_color.a, .enabled = IsEnabled()};
    }

private:
    std::string m_textureName;
    Color m_color = Color::White();
};

}  // namespace platform
