#pragma once
// A button: a normal sprite and a click callback that receives the pressed object, so one
// handler can serve several buttons and decide by the object's name. Buttons held down (fire,
// jump) also tell when the finger goes down and when it lifts. Taps reach a button only while
// its object is active and it is enabled (see PlayerActions.h).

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
    void SetOnPress(ClickHandler handler) { m_onPress = std::move(handler); }
    void SetOnRelease(ClickHandler handler) { m_onRelease = std::move(handler); }

    // Runs the click callback as a finger's tap would (taps check activity and enabled first).
    void Click() {
        if (m_onClick) m_onClick(GetGameObject());
    }
    // The finger goes down on the button, and lifts again (a lift without a press does nothing).
    void PressDown() {
        m_held = true;
        if (m_onPress) m_onPress(GetGameObject());
    }
    void PressUp() {
        if (!std::exchange(m_held, false)) return;
        if (m_onRelease) m_onRelease(GetGameObject());
    }
    bool IsHeld() const { return m_held; }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "button", .sprite = m_normalSprite, .enabled = IsEnabled()};
    }

private:
    std::string m_normalSprite;
    ClickHandler m_onClick;
    ClickHandler m_onPress;
    ClickHandler m_onRelease;
    bool m_held = false;
};

}  // namespace platform
