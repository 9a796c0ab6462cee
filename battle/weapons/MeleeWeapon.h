#pragma once
// The quick melee attack a firearm makes on demand (`meleeWeapon`, on the firearm's melee
// child): on "melee", unless a strike is still playing, the attack sound at a slightly varied
// pitch, one of its attack animations, and after firedelay one strike of its melee ray. The
// strike hurts what answers "Damage" (props, the player), never a soldier.

#include <string>
#include <vector>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Message.h"
#include "platform/scene/Task.h"

namespace platform {
class Animation;
class AudioSource;
}  // namespace platform
class RayFirer;

inline constexpr platform::Message<> meleeMessage{"melee"};

class MeleeWeapon : public platform::Component {
public:
    static platform::ComponentType ContentType();

    void Awake() override;
    void melee();
    int GetStrikeCount() const { return m_nStrikes; }

    float firedelay = 0.2f;
    std::vector<std::string> attackAnims;
    std::string attackSound;

private:
    platform::Task StrikeAfterDelay();

    platform::AudioSource* myAudioSource = nullptr;
    platform::Animation* myanimation = nullptr;
    RayFirer* weaponfirer = nullptr;
    int m_nStrikes = 0;  // melee rays fired
};
