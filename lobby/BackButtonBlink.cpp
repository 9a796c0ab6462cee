/*
 * Runs m_fBlinkTime from 0 up to 1 and back down, and places the object according to the
 * direction, which m_bBlink holds; speed and object can come from content properties.
 */
#include "lobby/BackButtonBlink.h"

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"

platform::ComponentType BackButtonBlink::ContentType() {
    return platform::ComponentTypeOf<BackButtonBlink>("BackButtonBlink")
        .Property<float>("speed", [](BackButtonBlink& blink, float speed) { blink.m_fSpeed = speed; })
        .ObjectProperty("ui", [](BackButtonBlink& blink, platform::GameObject& ui) { blink.m_objUI = &ui; })
        .ObjectProperty("label", [](BackButtonBlink& blink, platform::GameObject& label) {
            blink.m_lbLabel = label.GetComponent<platform::Label>();
        })
        .Done();
}

void BackButtonBlink::Update() {
    platform::GameObject* ui = m_objUI.Get();
    if (ui == nullptr) return;
    const float step = GetEngine().GetTime().DeltaTime() * m_fSpeed;
    if (!m_bBlink) {
        m_fBlinkTime += step;
        ui->GetTransform().SetLocalPosition({0, 0, 0});
        if (m_fBlinkTime > 1) {
            // The overshoot is dropped: from 0.98 a step of 0.05 gives 1, and the block below
            // takes it to 0.95 and overwrites the position with x = -2.
            m_fBlinkTime = 1;
            m_bBlink = true;
        }
    }
    if (m_bBlink) {  // the same frame that reached 1 starts the way back
        m_fBlinkTime -= step;
        ui->GetTransform().SetLocalPosition({-2, 0, 0});
        if (m_fBlinkTime < 0) {
            m_fBlinkTime = 0;
            m_bBlink = false;
        }
    }
}
