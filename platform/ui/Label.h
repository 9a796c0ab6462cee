#pragma once
// A text label. The text keeps the toolkit's colour markup as set (see ColorMarkup.h).

#include <string>

#include "platform/ui/Widget.h"

namespace platform {

class Label : public Widget {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    int GetFontSize() const { return m_fontSize; }
    void SetFontSize(int size) { m_fontSize = size; }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "label", .text = m_text, .alpha = GetAlpha(), .enabled = IsEnabled()};
    }

private:
    std::string m_text;
    int m_fontSize = 18;
};

}  // namespace platform
