/*
 * Swings m_fAddFontSize between 0 and MAX_ADD, a quarter of a second each way, and writes the base
 * size plus that amount to the label on its own object.
 */
#include "lobby/BlinkScale.h"

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"

platform::ComponentType BlinkScale::ContentType() { return platform::ComponentTypeOf<BlinkScale>("BlinkScale").Done(); }

void BlinkScale::Update() {
    const float step = GROWTH_PER_SECOND * GetEngine().GetTime().DeltaTime();
    if (m_bBlink) {
        m_fAddFontSize += step;
        if (m_fAddFontSize >= MAX_ADD) {
            m_fAddFontSize = MAX_ADD;
            m_bBlink = false;
        }
    } else {
        m_fAddFontSize -= step;
        if (m_fAddFontSize <= 0) {
            m_fAddFontSize = 0;
            m_bBlink = true;
        }
    }
    if (auto* label = GetGameObject().GetComponent<platform::Label>()) {
        // The cast drops the fraction: 3.9 still gives 21, and 22 shows only at the clamped end.
        label->SetFontSize(BASE_FONT_SIZE + static_cast<int>(m_fAddFontSize));
    }
}
