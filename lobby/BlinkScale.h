#pragma once
// A lobby label that pulses: its font size goes from 18 to 22 and back, twice a second.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class BlinkScale : public platform::Component {
public:
    static constexpr int BASE_FONT_SIZE = 18;
    static constexpr float GROWTH_PER_SECOND = 16;
    static constexpr float MAX_ADD = 4;

    static platform::ComponentType ContentType();

    void Update() override;

    bool m_bBlink = false;  // growing
    float m_fAddFontSize = 0;
};
