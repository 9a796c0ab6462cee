/*
 * Runs the held knife: Update eases view and pose each frame, then turns player input into grenade
 * throws, grip switches and strikes. A playing animation is the shared gate, since all three
 * actions wait until it ends. Strikes and throws continue as tasks, so the ray is cast after the
 * swing starts, and the retract flag holds the knife away while the thrower is shown. onstart
 * resets sound, animation and that flag at each take-up, and must run while the knife is the
 * selector's current weapon because it writes the current ammunition.
 */
#include "battle/weapons/Knife.h"

#include "battle/PlayManager.h"
#include "battle/weapons/GrenadeThrower.h"
#include "battle/weapons/RayFirer.h"
#include "battle/weapons/WeaponSelector.h"
#include "battle/weapons/WeaponSounds.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"

namespace {

// Needs a non-empty list, which the callers check first. The upper bound is exclusive, so three
// entries give index 0, 1 or 2.
template <typename T>
const T& PickAny(platform::Random& random, const std::vector<T>& from) {
    return from[static_cast<size_t>(random.Range(0, static_cast<int>(from.size())))];
}

}  // namespace

void knife::Awake() {
    weaponfirer = GetGameObject().GetComponent<RayFirer>();
    myanimation = GetGameObject().GetComponent<platform::Animation>();
    const std::vector<platform::AudioSource*> sources = GetGameObject().GetComponents<platform::AudioSource>();
    m_readySource = sources.empty() ? nullptr : sources.front();
    // With a single source both roles share it; with none both are null and PlayVaried does
    // nothing.
    m_strikeSource = sources.size() > 1 ? sources[1] : m_readySource;
    if (platform::Transform* thrower = GetTransform().Find("GrenadeThrower")) grenadethrower = &thrower->GetGameObject();
    AnswerMessage(::doRetract, [this] { doRetract(); });
    AnswerMessage(::doNormal, [this] { doNormal(); });
}

void knife::Start() {
    m_pPlayManager = PlayManager::Find(GetEngine());
    onstart();
}

void knife::onstart() {
    for (platform::AudioSource* source : {m_readySource, m_strikeSource}) {
        if (source != nullptr) source->Stop();
    }
    if (myanimation != nullptr) myanimation->Stop();
    retract = false;
    // Melee() takes only the force from these values; its reach and damage are fixed in RayFirer.
    if (weaponfirer != nullptr) weaponfirer->SetShot({damage, range, force, 1, inaccuracy});
    // Only the first take-up that finds the selector marks the ammunition uncounted; the pointer
    // is kept afterwards.
    if (inventory == nullptr) {
        inventory = GetGameObject().GetComponentInParent<WeaponSelector>();
        if (inventory != nullptr) inventory->InitAmmo(WeaponSelector::UNCOUNTED);
    }
    // Reported at every take-up, so the HUD never keeps the last firearm's rounds.
    if (inventory != nullptr) inventory->ReportAmmo();
    PlayVaried(GetEngine(), m_readySource, readySound, 1);
    if (myanimation != nullptr) myanimation->Play(readytoA);
    isA = true;
}

void knife::doRetract() {
    if (myanimation != nullptr) myanimation->Play(isA ? hideA : hideB);
}

bool knife::Animating() const { return myanimation != nullptr && myanimation->IsPlaying(); }

void knife::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (inventory != nullptr) inventory->CurrentAmmo().clip = 0;
    EaseFieldsOfView(dt);
    UpdateGrenade();
    UpdatePose(dt);
    if (m_pPlayManager == nullptr) return;
    // Switching comes first, so when aim and fire are both on, the switch animation holds the
    // strike back.
    if (m_pPlayManager->IsAim()) doswitch();
    if (m_pPlayManager->IsFire()) fire();
}

// The weapon camera is the eye's own here, so only the main camera's view eases.
void knife::EaseFieldsOfView(float dt) {
    if (platform::Camera* main = platform::Camera::Main(GetEngine())) {
        const float fov = main->GetFieldOfView();
        // Closes a share of the gap: in a frame of 0.02 s a view of 75 goes to 74.6 on its way to
        // 65. The cap of 1 prevents overshoot in frames longer than half a second.
        main->SetFieldOfView(fov + (normalFOV - fov) * std::min(1.0f, 2 * dt));
    }
}

void knife::UpdateGrenade() {
    if (inventory == nullptr || grenadethrower == nullptr) return;
    const float now = GetEngine().GetTime().TimeSinceSceneLoad();
    if (!GetEngine().GetInput().GetButton("ThrowGrenade") || Animating() || inventory->GetGrenadeCount() <= 0) return;
    // The last throw starts out at -2, so a throw right at scene load passes: 0 - (-2) is more
    // than 1.
    if (now - m_fLastGrenade <= GRENADE_INTERVAL) return;
    m_fLastGrenade = now;
    StartTask(ThrowGrenade());
}

void knife::UpdatePose(float dt) {
    platform::Transform& self = GetTransform();
    const bool running = m_pPlayManager != nullptr && m_pPlayManager->IsRunnig();
    platform::Vector3 target = normalposition;
    float step = speed;
    wantedrotation = platform::Vector3::Zero();
    // Putting away wins over running, keeps the rotation target at zero and moves at double speed,
    // 4 units a second by default.
    if (retract) {
        target = retractPos;
        step = 2 * speed;
    } else if (running) {
        target = runposition;
        wantedrotation = {runXrotation, runYrotation, 0};
    }
    self.SetLocalPosition(platform::Vector3::MoveTowards(self.GetLocalPosition(), target, step * dt));
    self.SetLocalRotation(platform::Quaternion::Slerp(self.GetLocalRotation(), platform::Quaternion::Euler(wantedrotation),
                                                      std::min(1.0f, 3 * speed * dt)));
}

void knife::doswitch() {
    if (Animating()) return;
    if (myanimation != nullptr) myanimation->Play(isA ? switchB : switchA);
    isA = !isA;
    PlayVaried(GetEngine(), m_readySource, readySound, 1);
}

void knife::fire() {
    if (Animating()) return;
    platform::Random& random = GetEngine().GetRandom();
    if (!fireSounds.empty()) PlayVaried(GetEngine(), m_strikeSource, PickAny(random, fireSounds), 0.98f + 0.1f * random.Value());
    const std::vector<std::string>& strikes = isA ? fireAnimsA : fireAnimsB;
    if (myanimation != nullptr && !strikes.empty()) {
        const std::string& strike = PickAny(random, strikes);
        myanimation->SetSpeed(strike, fireAnimSpeed);
        myanimation->Play(strike);
    }
    StartTask(StrikeAfterDelay());
}

platform::Task knife::StrikeAfterDelay() {
    co_await platform::WaitForSeconds{STRIKE_DELAY};
    // Counted even when the ray then meets nothing.
    ++m_nStrikes;
    if (weaponfirer != nullptr) weaponfirer->Melee();
}

// UpdateGrenade has checked that grenadethrower exists. The object is shown before the message is
// sent so that it can hear it, and stays shown for the length of the throw animation; without a
// GrenadeThrower the wait is zero seconds.
platform::Task knife::ThrowGrenade() {
    retract = true;
    grenadethrower->SetActive(true);
    grenadethrower->SendMessage(throwstuff);
    const auto* thrower = grenadethrower->GetComponent<GrenadeThrower>();
    co_await platform::WaitForSeconds{thrower != nullptr ? thrower->ThrowLength() : 0.0f};
    retract = false;
    grenadethrower->SetActive(false);
}
