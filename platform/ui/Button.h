#pragma once
// A button: a normal sprite and a click callback that receives the pressed object, so one
// handler can serve several buttons and decide by the object's name. Taps reach a button only
// while its object is active and it is enabled (see PlayerActions.h).

#include <functional>
#include <string>
#include <utility>

#include "platform/ui/Widget.h"

namespace platform {

class Button : public Widget {
public:
    using ClickHandler = std::function<void(GameObject& pressed)>;

    const std::string& GetNormalSprite() const { return m_normalSprite; }
    void SetNormalSprite(std::string sprite) { m_normalSprite = std::move(sprite); }
    void SetOnClick(ClickHandler handler) { m_onClick = std::move(handler); }

    // Runs the click callback as a finger's tap would (taps check activity and enabled first).
    void Click() {
        if (m_onClick) m_onClick(GetGameObject());
    }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "button", .sprite = m_normalSprite, .enabled = IsEnabled()};
    }

private:
    std::string m_normalSprite;
    ClickHandler m_onClick;
};

}  // namespace platform
