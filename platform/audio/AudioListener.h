#pragma once
// Where the game hears from: normally on the main camera. Sounds record its position as they
// start; with no listener they are heard from the world's origin.

#include "platform/scene/Component.h"

namespace platform {

class AudioListener : public Component {
public:
    void Awake() override;
};

}  // namespace platform
