/*
 * Gives a lobby model its idle poses and times how long each one holds. Content reaches the ten
 * idles through the handler names registered in ContentType, and each idle passes its state name
 * and timing to PlayIdle, which records the state and draws the hold. Start chooses the default
 * idle. Update counts frame time against that hold and touches neither the state nor its length,
 * so an idle goes on until another one is called.
 */
#include "lobby/PlayerLobby.h"

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

// The strings are the names that content binds to, so renaming a method must leave its string
// alone.
platform::ComponentType PlayerLobby::ContentType() {
    return platform::ComponentTypeOf<PlayerLobby>("PlayerLobby")
        .Handler("PlayIdleDefault", &PlayerLobby::PlayIdleDefault)
        .Handler("PlayIdleCheckWatch", &PlayerLobby::PlayIdleCheckWatch)
        .Handler("PlayIdleWipeMouth", &PlayerLobby::PlayIdleWipeMouth)
        .Handler("PlayIdleHandOnHips", &PlayerLobby::PlayIdleHandOnHips)
        .Handler("PlayIdleCrossedArms", &PlayerLobby::PlayIdleCrossedArms)
        .Handler("PlayIdleCH_Dance", &PlayerLobby::PlayIdleCH_Dance)
        .Handler("PlayIdleCH_Bye", &PlayerLobby::PlayIdleCH_Bye)
        .Handler("PlayIdleCH_Idle", &PlayerLobby::PlayIdleCH_Idle)
        .Handler("PlayIdleFight", &PlayerLobby::PlayIdleFight)
        .Handler("PlayIdleDefend", &PlayerLobby::PlayIdleDefend)
        .Done();
}

void PlayerLobby::Start() { PlayIdleDefault(); }

void PlayerLobby::Update() {
    m_fAniTime += GetEngine().GetTime().DeltaTime();
    // The timer goes back to zero and not to the remainder: with a hold of 1.5, a count of 1.52
    // becomes 0.
    if (m_fAniTime >= m_fNextAniTime) m_fAniTime = 0;
}

// The hold is drawn once per call: base 2 with spread 2 lasts between 2 and 4 seconds.
void PlayerLobby::PlayIdle(const char* state, float base, float spread) {
    m_strAnimatorState = state;  // cross-faded over TRANSITION of its length
    m_fNextAniTime = base + GetEngine().GetRandom().Range(0.0f, spread);
}

void PlayerLobby::PlayIdleDefault() { PlayIdle("Idle", 1, 2); }
void PlayerLobby::PlayIdleCheckWatch() { PlayIdle("Idle_CheckWatch", 1.3f, 1.5f); }
void PlayerLobby::PlayIdleWipeMouth() { PlayIdle("Idle_WipeMouth", 1.3f, 1.5f); }
void PlayerLobby::PlayIdleHandOnHips() { PlayIdle("Idle_HandOnHips", 1, 2); }
void PlayerLobby::PlayIdleCrossedArms() { PlayIdle("Idle_CrossedArms", 1.3f, 1.5f); }
void PlayerLobby::PlayIdleCH_Dance() { PlayIdle("403_CH_Dance", 2, 2); }
// A spread of 0 leaves nothing to chance, so the hold is exactly 2.7 seconds.
void PlayerLobby::PlayIdleCH_Bye() { PlayIdle("bye", 2.7f, 0); }
void PlayerLobby::PlayIdleCH_Idle() { PlayIdle("402_CH_Idle", 2.4f, 2.4f); }
void PlayerLobby::PlayIdleFight() { PlayIdle("Idle_Fight", 2, 2); }
void PlayerLobby::PlayIdleDefend() { PlayIdle("Idle_Defend", 1, 2); }
