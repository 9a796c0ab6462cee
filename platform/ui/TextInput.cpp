/*
 * Keeps the value and its optional label in step, updating both before the change callback so a
 * handler finds the new text.
 */
#include "platform/ui/TextInput.h"

namespace platform {

void TextInput::SetValue(std::string value, bool notify) {
    if (value == m_value) return;
    m_value = std::move(value);
    if (Label* label = m_label.Get()) label->SetText(m_value);
    if (notify && m_onChange) m_onChange(GetGameObject());
}

void TextInput::SetLabel(Label* label) {
    m_label = label;
    if (label != nullptr) label->SetText(m_value);
}

}  // namespace platform
