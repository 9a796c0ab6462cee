#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/math/Scalar.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsImpl.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

constexpr int kSlides = 4;         // a corner takes two; more is a capsule wedged in place
constexpr float kTiny = 1e-5f;     // shorter motions are no motion
constexpr float kTinySqr = kTiny * kTiny;

// The motion's part along the plane of normal.
Vector3 AlongPlane(Vector3 motion, Vector3 normal) { return motion - normal * Vector3::Dot(motion, normal); }

}  // namespace

float CharacterController::HalfHeight() const {
    const auto& capsule = static_cast<const btCapsuleShape&>(*m_body->shape);
    return capsule.getHalfHeight() + capsule.getRadius();
}

bool CharacterController::Walkable(Vector3 normal) const { return normal.y >= std::cos(m_slopeLimit * kDegToRad) - kTiny; }

Vector3 CharacterController::SweepStraight(Vector3 from, Vector3 motion, Vector3* hitNormal, Vector3* hitPoint) const {
    const float length = motion.Magnitude();
    if (length < kTiny) return from;
    const Vector3 direction = motion / length;
    // Sweeping a skin further and stopping a skin short keeps the gap on every side.
    const auto hit = m_physics->GetImpl().Sweep(*this, from, from + direction * (length + m_skinWidth));
    if (!hit) return from + motion;
    if (hitNormal != nullptr) *hitNormal = hit->normal;
    if (hitPoint != nullptr) *hitPoint = hit->point;
    return from + direction * std::max(hit->fraction * (length + m_skinWidth) - m_skinWidth, 0.0f);
}

CharacterController::SlideResult CharacterController::SlideAlong(Vector3 from, Vector3 motion, Slide slide) const {
    SlideResult result{from};
    for (int i = 0; i < kSlides && motion.SqrMagnitude() > kTinySqr; ++i) {
        Vector3 normal;
        Vector3 touch;
        const Vector3 reached = SweepStraight(result.position, motion, &normal, &touch);
        if (normal == Vector3::Zero()) {
            result.position = reached;
            return result;
        }
        const Vector3 left = motion - (reached - result.position);
        result.position = reached;
        if (slide == Slide::Falling && Walkable(normal)) {
            result.landed = true;
            return result;
        }
        if (!Walkable(normal)) result.steepTop = std::max(result.steepTop, touch.y);
        // Walking, a wall or a slope too steep stops the motion into it but never lifts it.
        Vector3 plane = normal;
        if (slide == Slide::Walking && !Walkable(normal)) {
            const Vector3 level = Vector3{normal.x, 0.0f, normal.z}.Normalized();
            if (level != Vector3::Zero()) plane = level;
        }
        motion = AlongPlane(left, plane);
    }
    return result;
}

CharacterController::SlideResult CharacterController::StepAcross(Vector3 start, Vector3 motion) const {
    // Up by the step height (and any rise), across, then down again by as much plus any fall:
    // a step lower than the lift is climbed, a wall higher is slid along.
    const Vector3 lifted = SweepStraight(start, Vector3::Up() * (m_stepOffset + std::max(motion.y, 0.0f)));
    const SlideResult across = SlideAlong(lifted, {motion.x, 0.0f, motion.z}, Slide::Walking);
    const float drop = std::max(lifted.y - start.y - motion.y, 0.0f);
    return SlideAlong(across.position, Vector3::Up() * -drop, Slide::Falling);
}

std::optional<CharacterController::SlideResult> CharacterController::WalkOnGround(Vector3 start, Vector3 motion, Walls walls) const {
    if (!m_grounded || motion.y > 0.0f) return std::nullopt;
    const Vector3 level{motion.x, 0.0f, motion.z};
    Vector3 across = start;
    if (walls == Walls::Refuse) {
        Vector3 met;
        across = SweepStraight(start, level, &met);
        if (met != Vector3::Zero()) return std::nullopt;
    } else {
        across = SlideAlong(start, level, Slide::Walking).position;
    }
    // Down by as much as StepAcross would drop: steps down are walked, not fallen from.
    const SlideResult down = SlideAlong(across, Vector3::Up() * (motion.y - m_stepOffset), Slide::Falling);
    if (!down.landed) return std::nullopt;  // off a ledge: it falls by the motion's fall alone
    return down;
}

void CharacterController::Move(Vector3 motion) {
    Transform& transform = GetTransform();
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    const Vector3 objectStart = transform.GetPosition();
    if (!IsFinite(motion)) return;  // no place to go
    if (!m_body) {  // not in a world (inactive): nothing to meet
        transform.SetPosition(objectStart + motion);
        return;
    }
    const btTransform place = BodyPlace(*this);
    const Vector3 start = FromBullet(place.getOrigin());
    const bool onTheSpot = Vector3{motion.x, 0.0f, motion.z}.SqrMagnitude() <= kTinySqr;
    SlideResult down;
    if (onTheSpot && motion.y < -kTiny) {
        down = SlideAlong(start, {0.0f, motion.y, 0.0f}, Slide::Falling);  // a fall straight down meets no step
    } else if (const std::optional<SlideResult> walked = WalkOnGround(start, motion, Walls::Refuse)) {
        down = *walked;
    } else {
        down = StepAcross(start, motion);
        // Left higher than it started on ground too steep to stand on, higher above its feet
        // than a step, it was lifted onto an edge it cannot climb: it walks against that as a
        // wall instead.
        if (!down.landed && down.position.y > start.y + kTiny && down.steepTop > start.y - HalfHeight() + m_stepOffset) {
            down = WalkOnGround(start, motion, Walls::SlideAlong).value_or(down);
        }
    }
    m_grounded = down.landed;

    const btTransform end(place.getRotation(), ToBullet(down.position));
    PlaceObject(*this, end);
    m_physics->GetImpl().Place(*this, end);
    m_velocity = deltaTime > 0.0f ? (transform.GetPosition() - objectStart) / deltaTime : Vector3::Zero();
}

}  // namespace platform
