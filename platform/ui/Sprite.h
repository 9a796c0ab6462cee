#pragma once
// A picture from the UI atlas by sprite name, drawn in part when its fill amount is below 1
// (health and experience bars).

#include <string>

#include "platform/math/Scalar.h"
#include "platform/ui/Widget.h"

namespace platform {

class Sprite : public Widget {
public:
    const std::string& GetSpriteName() const { return m_spriteName; }
    void SetSpriteName(std::string name) { m_spriteName = std::move(name); }
    float GetFillAmount() const { return m_fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float fill) { m_fillAmount = Clamp01(fill); }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{
            .kind = "sprite", .sprite = m_spriteName, .fill = m_fillAmount, .alpha = GetAlpha(), .enabled = IsEnabled()};
    }

private:
    std::string m_spriteName;
    float m_fillAmount = 1;
};

}  // namespace platform
