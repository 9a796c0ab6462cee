/*
 * Burns a fuse and replaces the grenade with its explosion object. Three triggers lead to Explode:
 * the fuse running out, an impact if that is switched on, and a "Damage" message of any amount.
 * Explode acts once, whichever comes first.
 */
#include "battle/weapons/Grenade.h"

#include "battle/enemy/BattleMessages.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

platform::ComponentType Grenade::ContentType() {
    return platform::ComponentTypeOf<Grenade>("Grenade")
        .Property<float>("fuse", [](Grenade& grenade, const float& seconds) { grenade.fuse = seconds; })
        .Property<std::string>("explosion", [](Grenade& grenade, const std::string& path) { grenade.explosion = path; })
        .Property<bool>("explodeOnImpact", [](Grenade& grenade, const bool& bOnImpact) { grenade.explodeOnImpact = bOnImpact; })
        .Done();
}

void Grenade::Awake() {
    AnswerMessage(Damage, [this](const float&) { Explode(); });
}

void Grenade::Update() {
    m_fBurnt += GetEngine().GetTime().DeltaTime();
    if (m_fBurnt >= fuse || (explodeOnImpact && Struck())) Explode();
}

// The physics has no contact reports for bodies, so an impact shows as a change of velocity
// that gravity over the frame's steps cannot explain. A body at rest (not yet launched) has none.
bool Grenade::Struck() {
    const auto* body = GetGameObject().GetComponent<platform::Rigidbody>();
    if (body == nullptr) return false;
    platform::Engine& engine = GetEngine();
    // A frame can contain one physics step more than its own length accounts for, so one step is
    // added; otherwise that extra pull of gravity could pass for an impact.
    const float fSteppedTime = engine.GetTime().DeltaTime() + platform::Physics::kFixedDeltaTime;
    const float fPull = body->UsesGravity() ? engine.GetPhysics().GetGravity().Magnitude() * fSteppedTime : 0.0f;
    const platform::Vector3 velocity = body->GetVelocity();
    // Judged by the previous velocity, so the jump from rest to launch speed is not taken for a
    // hit.
    const bool bInFlight = m_lastVelocity.Magnitude() > IMPACT_SPEED_CHANGE;
    const bool bStruck = bInFlight && (velocity - m_lastVelocity).Magnitude() > IMPACT_SPEED_CHANGE + fPull;
    m_lastVelocity = velocity;
    return bStruck;
}

void Grenade::Explode() {
    if (m_bExploded) return;
    // Set before the explosion is made, so a second trigger in the same frame, such as another
    // bullet's "Damage", cannot make another.
    m_bExploded = true;
    GetEngine().Instantiate(explosion, GetTransform().GetPosition(), platform::Quaternion::Identity());
    GetEngine().Destroy(GetGameObject());
}
