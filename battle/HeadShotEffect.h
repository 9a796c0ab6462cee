#pragma once
// The head-shot pop-up ("UI/InGame/HeadShot"): it swells for 0.4 s, shrinks back, rests at its
// own size from 0.8 s and is gone after 1.2 s, always at the same place on the screen.

#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class HeadShotEffect : public platform::Component {
public:
    static platform::ComponentType ContentType();

    void Start() override;
    void Update() override;

    platform::Vector3 m_vecFirstPos;
    float m_fTime = 0;
    float m_fScale = 1;
};
