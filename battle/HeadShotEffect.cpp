/*
 * Animates the head-shot pop-up by adding up frame time: the running total picks the phase, and
 * the object destroys itself once its lifetime is over.
 */
#include "battle/HeadShotEffect.h"

#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr float LIFETIME = 1.2f;
constexpr float RESTS_FROM = 0.8f;
constexpr float SWELLS_UNTIL = 0.4f;
constexpr float SWELL_RATE = 2.2f;   // of its size per second
constexpr float SHRINK_RATE = 2.3f;

}  // namespace

platform::ComponentType HeadShotEffect::ContentType() { return platform::ComponentTypeOf<HeadShotEffect>("HeadShotEffect").Done(); }

void HeadShotEffect::Start() {
    m_vecFirstPos = {0, 230, 0};
    GetTransform().SetLocalPosition(m_vecFirstPos);
}

void HeadShotEffect::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    m_fTime += dt;
    if (m_fTime > LIFETIME) {
        GetEngine().Destroy(GetGameObject());
        return;
    }
    if (m_fTime > RESTS_FROM) m_fScale = 1;
    else m_fScale += dt * (m_fTime <= SWELLS_UNTIL ? SWELL_RATE : -SHRINK_RATE);
    GetTransform().SetLocalScale({m_fScale, m_fScale, m_fScale});
    GetTransform().SetLocalPosition(m_vecFirstPos);
}
