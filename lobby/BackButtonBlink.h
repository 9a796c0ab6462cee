#pragma once
// A lobby button's nudge: its object m_objUI stands at x = 0, then at x = -2, for 1/m_fSpeed
// seconds each, over and over.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Label.h"

class BackButtonBlink : public platform::Component {
public:
    static platform::ComponentType ContentType();

    void Update() override;

    float m_fSpeed = 3;
    platform::Ref<platform::Label> m_lbLabel;
    float m_fBlinkTime = 0;
    bool m_bBlink = false;  // in the second phase, at x = -2
    platform::Ref<platform::GameObject> m_objUI;
};
