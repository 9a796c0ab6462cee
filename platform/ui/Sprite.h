#pragma once
// A picture from the UI atlas by sprite name, drawn in part when its fill amount is below 1
// (health and experience bars).

#include <string>

#include "platform/math/Scalar.h"
#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace platform {

class Sprite : public Widget {
public:
    const std::string& GetSpriteName() const { return m_spriteName; }
    void SetSpriteName(std::string name) { m_spriteName = std::move(name); }
    float GetFillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float fill) { m_fillAmount = Clamp01(fill); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{
            .kind = "sprite", .sprite = m_spriteName, .fill = m_fillAmount, .alpha = m_color.a, .enabled = IsEnabled()};
    }

private:
    std::string m_spriteName;
    float m_fillAmount = 1;
    Color m_color = Color::White();
};

}  // namespace platform
