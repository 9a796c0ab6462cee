#pragma once
// The player's look, two small rotation components: LookYaw on the body turns it by the
// "Touchpad" axis's x, LookPitch on the eye camera pitches it by the axis's y. Each frame the
// angle changes by axis x base sensitivity x (5 s + 0.1), s the account's turn or pitch
// sensitivity; the base is the aiming value while the battle's aim is on, the normal one
// otherwise. The pitch stays within its limits; on a ladder the body keeps facing it, within
// CLIMB_YAW_LIMIT either way. A shot's recoil kicks the pitch up at once, and the kick wears
// off evenly over RECOIL_RECOVERY seconds from the last shot.

#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class PlayManager;

class LookAxis : public platform::Component {
public:
    // The angle change of one frame.
    static float LookStep(float axis, float baseSensitivity, float accountSensitivity);

    void SetSensitivity(float value) { m_fSensitivity = value; }
    void SetAimSensitivity(float value) { m_fAimSensitivity = value; }

protected:
    // This frame's step for the axis value, with the account's sensitivity s.
    float Step(float axis, float accountSensitivity);

private:
    float m_fSensitivity = 2;
    float m_fAimSensitivity = 1;
    platform::Ref<PlayManager> m_manager;
};

class LookYaw : public LookAxis {
public:
    static constexpr float CLIMB_YAW_LIMIT = 60;  // degrees either side of the ladder's facing

    static platform::ComponentType ContentType();

    void Update() override;
    // On a ladder facing forward, or off it.
    void SetClimbing(bool bClimbing, platform::Vector3 forward);

private:
    bool m_bClimbing = false;
    float m_fLadderYaw = 0;
};

class LookPitch : public LookAxis {
public:
    static constexpr float RECOIL_RECOVERY = 0.25f;  // seconds

    static platform::ComponentType ContentType();

    void Update() override;
    void SetMinimum(float degrees) { m_fMinimum = degrees; }  // up is negative
    void SetMaximum(float degrees) { m_fMaximum = degrees; }
    // Raises the view by this many degrees, on top of any kick not yet worn off.
    void Kick(float degrees);

private:
    // The pitch the player has turned to, without the kick on the view.
    float OwnPitch() const;
    // Turns the eye to that pitch less the kick, each within the limits.
    void Show(float fOwnPitch);

    float m_fMinimum = -60;
    float m_fMaximum = 60;
    float m_fKick = 0;          // degrees up, wearing off
    float m_fKickShown = 0;     // what of it the eye shows, after the limits
    float m_fRecoveryRate = 0;  // degrees a second
};
