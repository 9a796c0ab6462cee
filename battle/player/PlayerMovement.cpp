// The player's movement: the view frame, climbing a ladder, walking, jumping and falling, the
// movement sounds, the camera height and the animators' parameters.

#include "battle/PlayManager.h"
#include "battle/player/PlayerController.h"
#include "battle/player/PlayerLook.h"
#include "battle/weapons/WeaponSelector.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Scalar.h"
#include "platform/physics/CharacterController.h"

namespace {

constexpr float MOVING_SHARE = 0.1f;         // of the speed: slower is standing still for the sounds
constexpr float RUN_FORWARD_SPEED = 0.5f;     // running needs this much forward speed
constexpr float LADDER_PULL_DISTANCE = 0.05f;  // closer to the ladder is on it
constexpr float CAMERA_APPROACH = 4;           // the camera height's interpolation factor per second
constexpr float LANDING_SOUND_GAP = 0.8f;

}  // namespace

// The view frame is the camera's yaw; the local velocity is taken in it too, which is the
// body's own frame while the look components turn the body, and stays right when something
// turns the camera alone.
playercontroller::ViewInput playercontroller::ReadInput() const {
    const platform::Transform& eye = mycamera ? mycamera->GetTransform() : GetTransform();
    const platform::Quaternion view = platform::Quaternion::Euler(0, eye.GetEulerAngles().y, 0);
    ViewInput input;
    input.forward = view * platform::Vector3::Forward();
    input.right = {input.forward.z, 0, -input.forward.x};
    const platform::Vector2 joystick = GetEngine().GetInput().GetAxis("Joystick");
    input.x = GetDir(joystick.x);
    input.y = GetDir(joystick.y);
    if (controller != nullptr) input.localVelocity = platform::Quaternion::Inverse(view) * controller->GetVelocity();
    return input;
}

bool playercontroller::IsGrounded() const { return controller != nullptr && controller->IsGrounded(); }

bool playercontroller::IsClimbing() const { return climbladder && !IsGrounded() && canclimb; }

void playercontroller::Climb(const ViewInput& input) {
    ShowWeapons(false);
    airTime = 0;
    if (input.localVelocity.Magnitude() >= MOVING_SHARE * speed) {
        PlayLoop(climbloop);
    } else {
        StopLoop();
    }
    const platform::Vector3 toLadder = ladderposition - GetTransform().GetPosition();
    const platform::Vector3 pull = toLadder.Magnitude() > LADDER_PULL_DISTANCE ? toLadder.Normalized() : platform::Vector3::Zero();
    if (m_pYaw != nullptr) m_pYaw->SetClimbing(true, ladderforward);
    // Only the joystick's y climbs; its x is ignored on a ladder.
    m_vMove = (climbdirection.Normalized() * input.y + pull) * climbspeed;
}

void playercontroller::Walk(const ViewInput& input) {
    ShowWeapons(true);
    if (m_pYaw != nullptr) m_pYaw->SetClimbing(false, {});
    const platform::Vector3 target = (input.right * input.x + input.forward * input.y).Normalized();
    if (IsGrounded()) {
        WalkGrounded(input);
    } else {
        const platform::Time& time = GetEngine().GetTime();
        airTime += time.DeltaTime();
        m_vMove.y -= gravity * time.DeltaTime();
        // The next jump only an interval after the last airborne frame.
        nextjump = time.TimeSinceStart() + jumpinterval;
        PauseLoop();
    }
    UpdateSpeed(input);
    const platform::Vector3 horizontal = respondstoInput ? target * speed : platform::Vector3::Zero();
    m_vMove.x = horizontal.x;
    m_vMove.z = horizontal.z;
}

void playercontroller::WalkGrounded(const ViewInput& input) {
    airTime = 0;
    SetPosture(m_pPlayManager != nullptr && m_pPlayManager->m_bCrouch);
    m_vMove.y = 0;
    if (!TryJump()) SetAnimators("jump", false);
    if (input.localVelocity.Magnitude() >= MOVING_SHARE * speed) {
        PlayLoop(running ? runloop : walkloop);
    } else {
        PauseLoop();
    }
}

void playercontroller::SetPosture(bool bCrouched) {
    const float fHeight = bCrouched ? crouchHeight : normalHeight;
    if (controller != nullptr && controller->GetHeight() != fHeight) {
        controller->SetHeight(fHeight);
        controller->SetCenter({0, m_fFeet + fHeight / 2, 0});  // the feet stay where they are
    }
    cameranextposition = bCrouched ? cameralowposition : camerahighposition;
    canrun = !bCrouched;
    canclimb = !bCrouched;
}

bool playercontroller::TryJump() {
    m_bJumped = false;
    const bool bPressed = GetEngine().GetInput().GetButton("Jump") || (m_pPlayManager != nullptr && m_pPlayManager->m_bJump);
    const float now = GetEngine().GetTime().TimeSinceStart();
    if (!bPressed || now <= nextjump) return false;
    nextjump = now + jumpinterval;
    m_vMove.y = jumpHeight;
    if (myAudioSource2) myAudioSource2->PlayOneShot(jumpclip);
    SetAnimators("jump", true);
    if (m_pPlayManager != nullptr) m_pPlayManager->m_bCrouch = false;  // a jump always ends the crouch
    m_bJumped = true;
    return true;
}

void playercontroller::UpdateSpeed(const ViewInput& input) {
    running = m_pPlayManager != nullptr && m_pPlayManager->IsRunnig() && canrun && input.localVelocity.z > RUN_FORWARD_SPEED;
    speed = running ? runspeed : normalspeed;
}

// The footstep source loops the clip, going on where it was paused when it is the same one.
void playercontroller::PlayLoop(const Clip& clip) {
    platform::AudioSource* steps = myAudioSource.Get();
    if (steps == nullptr) return;
    steps->SetLoop(true);
    if (steps->GetClip() != clip) {
        steps->SetClip(clip);
        steps->Play();
    } else if (!steps->IsPlaying()) {
        if (m_bStepsPaused) {
            steps->UnPause();
        } else {
            steps->Play();
        }
    }
    m_bStepsPaused = false;
}

void playercontroller::PauseLoop() {
    platform::AudioSource* steps = myAudioSource.Get();
    if (steps == nullptr || !steps->IsPlaying()) return;
    steps->Pause();
    m_bStepsPaused = true;
}

void playercontroller::StopLoop() {
    if (myAudioSource) myAudioSource->Stop();
    m_bStepsPaused = false;
}

void playercontroller::UpdateCamera(const ViewInput& input) {
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    if (mycamera) {
        platform::Transform& eye = mycamera->GetTransform();
        platform::Vector3 place = eye.GetLocalPosition();
        place.y = platform::Lerp(place.y, m_fFeet + cameranextposition, CAMERA_APPROACH * deltaTime);
        eye.SetLocalPosition(place);
    }
    for (platform::Animator* animator : m_animators) {
        animator->SetBool("grounded", IsGrounded());
        animator->SetFloat("speed", input.localVelocity.Magnitude(), dampTime, deltaTime);
    }
}

// Leaving the ground sounds the jump clip (once per take-off: a jump has sounded it already);
// landing after a long fall hurts, and sounds unless footsteps cover it.
void playercontroller::UpdateGroundContact() {
    const bool bGrounded = IsGrounded();
    const float now = GetEngine().GetTime().TimeSinceStart();
    if (prevGrounded && !bGrounded && !m_bJumped && myAudioSource2) myAudioSource2->PlayOneShot(jumpclip);
    if (!prevGrounded && bGrounded) {
        if (airTime > falltreshold) Damage(airTime * falldamage * 2);
        const bool bStepsSounding = myAudioSource && myAudioSource->IsPlaying();
        if (!bStepsSounding && now > nextcheck && myAudioSource2) myAudioSource2->PlayOneShot(landclip);
        nextcheck = now + LANDING_SOUND_GAP;
    }
    prevGrounded = bGrounded;
}

void playercontroller::SetAnimators(std::string_view parameter, bool value) {
    for (platform::Animator* animator : m_animators) animator->SetBool(parameter, value);
}

// The selector hears of a change only: between climbs the weapons are its own to show or hide.
void playercontroller::ShowWeapons(bool bShow) {
    if (bShow == m_bWeaponsShown) return;
    m_bWeaponsShown = bShow;
    if (inventory != nullptr) inventory->HideWeapons(!bShow);
}
