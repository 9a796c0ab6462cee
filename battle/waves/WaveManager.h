#pragma once
// Chooses the wave battle's spawn point: once a second (the first time on the first frame) it
// wakes the one of its two points farther from the player and puts the other to sleep, so the
// soldiers always come from the far side. At equal distances point 0 is chosen.

#include <array>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class WaveManager : public platform::Component {
public:
    static constexpr float CHECK_SECONDS = 1.0f;

    static platform::ComponentType ContentType();

    void Update() override;

    std::array<platform::Ref<platform::GameObject>, 2> m_objWaveSpanner;
    platform::Ref<platform::GameObject> m_objPlayer;  // the player's moving body, "playerController"
    float m_fDistCheckTime = CHECK_SECONDS;
    std::array<float, 2> m_fSpawnnerDist{};

private:
    void ChooseSpawnPoint();
};
