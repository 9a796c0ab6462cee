#pragma once
// A text label. The text keeps the toolkit's colour markup as set (see ColorMarkup.h).

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace platform {

class Label : public Widget {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float GetAlpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "label", .text = m_text, .alpha = m_color.a, .enabled = IsEnabled()};
    }

private:
    std::string m_text;
    int m_fontSize = 18;
    Color m_color = Color::White();
};

}  // namespace platform
