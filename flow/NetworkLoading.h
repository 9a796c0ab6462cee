#pragma once
// The spinning waiting indicator that scenes show while they wait for the game server: it turns
// about its own Z axis at 300 degrees a second, clockwise as seen from the front.

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class NetworkLoading : public platform::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 300.0f;

    static platform::ComponentType ContentType();

    void Update() override;
};
