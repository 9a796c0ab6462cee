#pragma once
// An on/off switch. Changing the value calls the change callback with the toggle's object,
// whether a player or code changed it (pass notify = false to set it quietly). Toggles sharing
// a group number other than 0 act as one set of tabs: turning one on turns the others off.

#include <functional>
#include <utility>

#include "platform/ui/Widget.h"

namespace platform {

class Toggle : public Widget {
public:
    using ChangeHandler = std::function<void(GameObject& toggle)>;

    bool GetValue() const { return m_value; }
    void SetValue(bool value, bool notify = true);
    int GetGroup() const { return m_group; }
    void SetGroup(int group) { m_group = group; }
    void SetOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "toggle", .enabled = IsEnabled(), .value = m_value};
    }

private:
    void TurnOffOthersInGroup(bool notify);

    bool m_value = false;
    int m_group = 0;
    ChangeHandler m_onChange;
};

}  // namespace platform
