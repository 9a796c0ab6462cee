/*
 * Turns a "throwstuff" message into a flying grenade. Awake binds the message to Throw, which
 * draws on the WeaponSelector above it in the hierarchy for both the grenade count and the view
 * direction. ThrowLength reads the same clip that Throw plays, so callers can time the throw.
 */
#include "battle/weapons/GrenadeThrower.h"

#include "battle/weapons/WeaponSelector.h"
#include "platform/anim/Animation.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"

platform::ComponentType GrenadeThrower::ContentType() {
    return platform::ComponentTypeOf<GrenadeThrower>("grenadethrower")
        .Property<float>("throwSpeed", [](GrenadeThrower& thrower, const float& speed) { thrower.throwSpeed = speed; })
        .Done();
}

void GrenadeThrower::Awake() {
    AnswerMessage(throwstuff, [this] { Throw(); });
}

float GrenadeThrower::ThrowLength() const {
    const auto* animation = GetGameObject().GetComponent<platform::Animation>();
    return animation != nullptr ? animation->GetClipLength(THROW_ANIMATION).value_or(0.0f) : 0.0f;
}

void GrenadeThrower::Throw() {
    WeaponSelector* selector = GetGameObject().GetComponentInParent<WeaponSelector>();
    // UseGrenade already takes the grenade when it returns true, so nothing before this point may
    // count or play a throw.
    if (selector == nullptr || !selector->UseGrenade()) return;
    ++m_nThrows;
    if (auto* animation = GetGameObject().GetComponent<platform::Animation>()) animation->Play(THROW_ANIMATION);
    // From the hand, along the view (the hand hangs level under the body; only the eye pitches).
    const platform::Transform& aim = selector->ViewOr(GetTransform());
    const platform::Vector3 from = GetTransform().GetPosition() + aim.Forward() * 0.5f;
    platform::GameObject* grenade = GetEngine().Instantiate(GRENADE_TEMPLATE, from, aim.GetRotation());
    if (grenade == nullptr) return;
    // The 0.3 of up lifts the path about 17 degrees above the view; at throwSpeed 15 the launch
    // speed is about 15.7.
    if (auto* body = grenade->GetComponent<platform::Rigidbody>()) body->SetVelocity((aim.Forward() + aim.Up() * 0.3f) * throwSpeed);
}
