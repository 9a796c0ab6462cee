/*
 * The fuse burns by frame time in Update, and a "Damage" message can cut it short; both ways meet
 * in Explode, which puts the explosion in the grenade's place.
 */
#include "battle/weapons/Grenade.h"

#include "battle/enemy/BattleMessages.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"

platform::ComponentType Grenade::ContentType() {
    return platform::ComponentTypeOf<Grenade>("Grenade")
        .Property<float>("fuse", [](Grenade& grenade, const float& seconds) { grenade.fuse = seconds; })
        .Property<std::string>("explosion", [](Grenade& grenade, const std::string& path) { grenade.explosion = path; })
        .Done();
}

void Grenade::Awake() {
    // The amount is ignored: any damage sets the grenade off.
    AnswerMessage(Damage, [this](const float&) { Explode(); });
}

void Grenade::Update() {
    m_fBurnt += GetEngine().GetTime().DeltaTime();
    if (m_fBurnt >= fuse) Explode();
}

void Grenade::Explode() {
    // Damage and the fuse may both call this before the object is gone, and the flag holds it to
    // one explosion.
    if (m_bExploded) return;
    m_bExploded = true;
    GetEngine().Instantiate(explosion, GetTransform().GetPosition(), platform::Quaternion::Identity());
    GetEngine().Destroy(GetGameObject());
}
