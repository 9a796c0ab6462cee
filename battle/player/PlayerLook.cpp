/*
 * Turns touch-pad movement into rotation: each Update scales its axis through the shared Step and
 * writes one Euler angle back, keeping the other two. Yaw is stored only in the body's transform;
 * the player's pitch is rebuilt from the eye's transform plus the kick last shown, so recoil wears
 * off without moving the player's own aim.
 */
#include "battle/player/PlayerLook.h"

#include <algorithm>
#include <cmath>

#include "battle/PlayManager.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/math/Scalar.h"
#include "state/DataManager.h"

namespace {

constexpr float SENSITIVITY_SCALE = 5;
constexpr float SENSITIVITY_FLOOR = 0.1f;

template <typename T>
platform::ComponentTypeOf<T> LookType(std::string name) {
    platform::ComponentTypeOf<T> type(std::move(name));
    type.Property("sensitivity", &T::SetSensitivity).Property("aimSensitivity", &T::SetAimSensitivity);
    return type;
}

const Account& CurrentAccount() { return DataManager::Instance().GetAccount(); }

platform::Vector2 Touchpad(const platform::Engine& engine) { return engine.GetInput().GetAxis("Touchpad"); }

}  // namespace

float LookAxis::LookStep(float axis, float baseSensitivity, float accountSensitivity) {
    // The floor keeps the look turning at account sensitivity 0. Axis 1, base 2 and account 0.5
    // give 1 x 2 x 2.6 = 5.2 degrees.
    return axis * baseSensitivity * (SENSITIVITY_SCALE * accountSensitivity + SENSITIVITY_FLOOR);
}

float LookAxis::Step(float axis, float accountSensitivity) {
    if (!m_manager) m_manager = PlayManager::Find(GetEngine());
    const bool bAim = m_manager && m_manager->m_bAim;
    return LookStep(axis, bAim ? m_fAimSensitivity : m_fSensitivity, accountSensitivity);
}

platform::ComponentType LookYaw::ContentType() { return LookType<LookYaw>("LookYaw").Done(); }

void LookYaw::Update() {
    platform::Transform& body = GetTransform();
    float fYaw = body.GetEulerAngles().y + Step(Touchpad(GetEngine()).x, CurrentAccount().m_fControlSensitiveX);
    // Clamping the signed difference, not the angle, works across 0/360: ladder 350, yaw 60 differ
    // by 70, cut to 60, giving 410, which is 50.
    if (m_bClimbing) fYaw = m_fLadderYaw + std::clamp(platform::DeltaAngle(m_fLadderYaw, fYaw), -CLIMB_YAW_LIMIT, CLIMB_YAW_LIMIT);
    const platform::Vector3 angles = body.GetEulerAngles();
    body.SetEulerAngles({angles.x, fYaw, angles.z});
}

void LookYaw::SetClimbing(bool bClimbing, platform::Vector3 forward) {
    m_bClimbing = bClimbing;
    if (bClimbing) m_fLadderYaw = std::atan2(forward.x, forward.z) * platform::kRadToDeg;
}

platform::ComponentType LookPitch::ContentType() {
    return LookType<LookPitch>("LookPitch").Property("minimum", &LookPitch::SetMinimum).Property("maximum", &LookPitch::SetMaximum).Done();
}

// The touch pad pushed up looks up: the pitch about x grows downward.
void LookPitch::Update() {
    m_fKick = std::max(0.0f, m_fKick - m_fRecoveryRate * GetEngine().GetTime().DeltaTime());
    Show(OwnPitch() - Step(Touchpad(GetEngine()).y, CurrentAccount().m_fControlSensitiveY));
}

void LookPitch::Kick(float degrees) {
    m_fKick += degrees;
    // The rate comes from the whole remaining kick: 2 left plus 3 new wear off at 20 degrees a
    // second.
    m_fRecoveryRate = m_fKick / RECOIL_RECOVERY;
    Show(OwnPitch());
}

float LookPitch::OwnPitch() const { return platform::DeltaAngle(0, GetTransform().GetLocalEulerAngles().x) + m_fKickShown; }

void LookPitch::Show(float fOwnPitch) {
    const float fOwn = std::clamp(fOwnPitch, m_fMinimum, m_fMaximum);
    const float fShown = std::clamp(fOwn - m_fKick, m_fMinimum, m_fMaximum);
    // Only the kick that survived the limits is kept, so OwnPitch adds back exactly that: own -58,
    // kick 5, minimum -60 shows -60 and stores 2.
    m_fKickShown = fOwn - fShown;
    platform::Transform& eye = GetTransform();
    const platform::Vector3 angles = eye.GetLocalEulerAngles();
    eye.SetLocalEulerAngles({fShown, angles.y, angles.z});
}
