/*
 * Switches a toggle and clears its group across every root object, inactive children included.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/Engine.h"

namespace platform {

void Toggle::SetValue(bool value, bool notify) {
    if (value == m_value) return;
    m_value = value;
    // The others change, and notify, before this toggle's own callback. Passing false keeps the
    // recursion one level deep.
    if (value && m_group != 0) TurnOffOthersInGroup(notify);
    if (notify && m_onChange) m_onChange(GetGameObject());
}

void Toggle::TurnOffOthersInGroup(bool notify) {
    for (GameObject* root : GetEngine().GetRootObjects()) {
        for (Toggle* other : root->GetComponentsInChildren<Toggle>(true)) {
            if (other != this && other->m_group == m_group) other->SetValue(false, notify);
        }
    }
}

}  // namespace platform
