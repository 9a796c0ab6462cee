#pragma once
// A slider with a value from 0 to 1 (sensitivities, health bars). Changing the value calls the
// change callback with the slider's object, unless set with notify = false.

#include <functional>
#include <utility>

#include "platform/ui/Widget.h"

namespace platform {

class Slider : public Widget {
public:
    using ChangeHandler = std::function<void(GameObject& slider)>;

    float GetValue() const { return m_value; }
    // Clamped to 0..1; a value that is not a number is ignored.
    void SetValue(float value, bool notify = true);
    void SetOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "slider", .enabled = IsEnabled(), .value = m_value};
    }

private:
    float m_value = 0;
    ChangeHandler m_onChange;
};

}  // namespace platform
