#pragma once
// A soldier's rifle, set by its tier's template: the damage D of a shot, the seconds between
// shots, how far a shot reaches and its spread (a shot's direction strays by up to that much of
// its length, up or down and left or right, drawn from the engine's dice). It fires when its
// soldier has aimed for a whole interval, at the player and the level only; a shot that strikes
// something is a hit record.

#include <optional>

#include "battle/enemy/HitRecord.h"
#include "platform/content/ComponentType.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

class SoldierWeapon : public platform::Component {
public:
    static platform::ComponentType ContentType();

    void SetDamage(float fDamage) { m_fDamage = fDamage; }
    void SetFireInterval(float fSeconds) { m_fFireInterval = fSeconds; }
    void SetRange(float fRange) { m_fRange = fRange; }
    void SetInaccuracy(float fInaccuracy) { m_fInaccuracy = fInaccuracy; }

    float GetDamage() const { return m_fDamage; }
    float GetFireInterval() const { return m_fFireInterval; }
    float GetRange() const { return m_fRange; }
    float GetInaccuracy() const { return m_fInaccuracy; }
    int GetShots() const { return m_nShots; }

    // Another frame of aiming; true when a whole interval of aim is due a shot. The time left
    // over is kept, so a soldier that keeps its aim fires once per interval.
    bool Aim(float fDeltaTime);
    // A shot from muzzle at the aim point; the hit record of what it struck, if anything.
    std::optional<HitRecord> Fire(platform::Vector3 muzzle, platform::Vector3 aim);

private:
    float m_fDamage = 5;
    float m_fFireInterval = 1.5f;
    float m_fRange = 25;
    float m_fInaccuracy = 0.05f;
    float m_fAimTime = 0;
    int m_nShots = 0;
};
