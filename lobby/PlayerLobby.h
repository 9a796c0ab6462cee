#pragma once
// The idle of a lobby character's model: each idle cross-fades the model's animator to its state
// and holds it for a base time plus a random part; when the hold is over the timer restarts and
// the same idle goes on. The model starts in the default idle. There is no animator yet, so the
// state asked for is kept here, where the model's drawing and the tests read it.

#include <string>

#include "platform/content/ComponentType.h"
#include "platform/scene/Component.h"

class PlayerLobby : public platform::Component {
public:
    static constexpr float TRANSITION = 0.3f;  // of the state's length, a normalized cross-fade

    static platform::ComponentType ContentType();

    void Start() override;
    void Update() override;

    // The ten idles, free to be bound to interface or animation events.
    void PlayIdleDefault();
    void PlayIdleCheckWatch();
    void PlayIdleWipeMouth();
    void PlayIdleHandOnHips();
    void PlayIdleCrossedArms();
    void PlayIdleCH_Dance();
    void PlayIdleCH_Bye();
    void PlayIdleCH_Idle();
    void PlayIdleFight();
    void PlayIdleDefend();

    std::string m_strAnimatorState;  // the state the animator was last cross-faded to
    float m_fNextAniTime = 1;        // how long the current idle holds, in seconds
    float m_fAniTime = 0;            // how long it has held

private:
    void PlayIdle(const char* state, float base, float spread);
};
