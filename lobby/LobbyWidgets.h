#pragma once
// Showing, hiding and enabling the widgets a lobby screen holds by reference; a reference the
// scene left empty is skipped, as the game's screens tolerate a missing decoration.

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace lobby_widgets {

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

}  // namespace lobby_widgets
