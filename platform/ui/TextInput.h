#pragma once
// A text entry (the name-change field). Its value is what was typed; the label it shows the
// value in, when it has one, follows. Typing calls the change callback; finishing the entry
// (the keyboard's done key) calls the submit callback. Both receive the input's object.

#include <functional>
#include <string>
#include <utility>

#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace platform {

class TextInput : public Widget {
public:
    using Handler = std::function<void(GameObject& input)>;

    const std::string& GetValue() const { return m_value; }
    void SetValue(std::string value, bool notify = true);
    // The label that shows the text (usually a child); nullptr for none.
    void SetLabel(Label* label);
    Label* GetLabel() const { return m_label.Get(); }
    void SetOnChange(Handler handler) { m_onChange = std::move(handler); }
    void SetOnSubmit(Handler handler) { m_onSubmit = std::move(handler); }
    void Submit() {
        if (m_onSubmit) m_onSubmit(GetGameObject());
    }

    std::optional<WidgetState> GetState() const override {
        return WidgetState{.kind = "input", .text = m_value, .enabled = IsEnabled()};
    }

private:
    std::string m_value;
    Ref<Label> m_label;  // may live on another object that goes first
    Handler m_onChange;
    Handler m_onSubmit;
};

}  // namespace platform
