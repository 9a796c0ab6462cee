#pragma once
// A walking capsule the game moves itself: Move(motion) goes as far as the level lets it,
// sliding along walls, climbing steps up to the step height and slopes up to the slope limit,
// and says afterwards whether it stands on walkable ground. It applies no gravity: the game
// adds its own fall to the motion. Other queries see it as a capsule collider.

#include <limits>
#include <optional>

#include "platform/physics/Colliders.h"

namespace platform {

class CharacterController : public CapsuleShape {
public:
    float GetStepOffset() const { return m_stepOffset; }
    void SetStepOffset(float stepOffset) { m_stepOffset = stepOffset; }
    float GetSlopeLimit() const { return m_slopeLimit; }  // degrees from level
    void SetSlopeLimit(float degrees) { m_slopeLimit = degrees; }
    float GetSkinWidth() const { return m_skinWidth; }  // the gap kept to whatever it touches
    void SetSkinWidth(float skinWidth) { m_skinWidth = skinWidth; }

    // Moves the object by motion, world space, as far as the level allows.
    void Move(Vector3 motion);
    // It ended the last Move standing on ground no steeper than the slope limit.
    bool IsGrounded() const { return m_grounded; }
    // The velocity of the last Move: the distance it really went over the frame's time.
    Vector3 GetVelocity() const { return m_velocity; }

private:
    enum class Slide {
        Walking,  // climbs walkable slopes, stops against steeper ones
        Falling,  // lands on walkable ground, slides down steeper ground
    };
    struct SlideResult {
        Vector3 position;
        bool landed = false;
        float steepTop = -std::numeric_limits<float>::infinity();  // its highest touch on ground too steep to stand on
    };
    // Moves the capsule's centre from `from` by motion, sliding along what it meets.
    SlideResult SlideAlong(Vector3 from, Vector3 motion, Slide slide) const;
    // Up by the step height, across, and down again: climbs steps, slides along walls.
    SlideResult StepAcross(Vector3 start, Vector3 motion) const;
    enum class Walls {
        Refuse,      // none when something is met on the way across
        SlideAlong,  // slides along what it meets
    };
    // A walk without the lift: across at the feet's height and down onto walkable ground within
    // a step; none when no ground is found. Refusing walls, it is the common walk on open ground
    // in two sweeps instead of StepAcross' three; sliding along them, it is the way past a step
    // too high to stand on.
    std::optional<SlideResult> WalkOnGround(Vector3 start, Vector3 motion, Walls walls) const;
    // Sweeps straight, stopping a skin's width short of what it meets.
    Vector3 SweepStraight(Vector3 from, Vector3 motion, Vector3* hitNormal = nullptr, Vector3* hitPoint = nullptr) const;
    // From the capsule's centre to its feet, in the world.
    float HalfHeight() const;
    bool Walkable(Vector3 normal) const;

    float m_stepOffset = 0.3f;
    float m_slopeLimit = 45.0f;
    float m_skinWidth = 0.02f;
    bool m_grounded = false;
    Vector3 m_velocity;
};

}  // namespace platform
