#pragma once
// Showing, hiding, enabling and writing the widgets a screen's controller holds by reference; a
// reference the scene left empty is skipped, as the game's screens tolerate a missing decoration.

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace widgets {

inline void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

// Shows or hides the object a widget sits on.
template <typename W>
void ShowWidget(const platform::Ref<W>& widget, bool shown) {
    if (W* target = widget.Get()) target->GetGameObject().SetActive(shown);
}

inline void Enable(const platform::Ref<platform::Button>& button, bool enabled) {
    if (platform::Button* target = button.Get()) target->SetEnabled(enabled);
}

inline void SetText(const platform::Ref<platform::Label>& label, const std::string& text) {
    if (platform::Label* target = label.Get()) target->SetText(text);
}

// "07" for 7: a number of at least two digits, as the game's timers and resource names write it.
inline std::string TwoDigits(int number) { return (number >= 0 && number < 10 ? "0" : "") + std::to_string(number); }

}  // namespace widgets
