/*
 * Answers the melee message with a sound, a random animation and, after a delay, one ray from the
 * RayFirer on the same object. A playing animation makes melee return early, so repeated messages
 * do not pile up strikes while it runs. Each partner component may be absent; its step is then
 * skipped and the others still run.
 */
#include "battle/weapons/MeleeWeapon.h"

#include "battle/weapons/NameList.h"
#include "battle/weapons/RayFirer.h"
#include "battle/weapons/WeaponSounds.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "platform/random/Random.h"

platform::ComponentType MeleeWeapon::ContentType() {
    return platform::ComponentTypeOf<MeleeWeapon>("meleeWeapon")
        .Property<float>("firedelay", [](MeleeWeapon& melee, const float& delay) { melee.firedelay = delay; })
        .Property<std::string>("attackAnims", [](MeleeWeapon& melee, const std::string& names) { melee.attackAnims = SplitNames(names); })
        .Property<std::string>("attackSound", [](MeleeWeapon& melee, const std::string& path) { melee.attackSound = path; })
        .Done();
}

void MeleeWeapon::Awake() {
    myAudioSource = GetGameObject().GetComponent<platform::AudioSource>();
    myanimation = GetGameObject().GetComponent<platform::Animation>();
    weaponfirer = GetGameObject().GetComponent<RayFirer>();
    AnswerMessage(meleeMessage, [this] { melee(); });
}

void MeleeWeapon::melee() {
    if (myanimation != nullptr && myanimation->IsPlaying()) return;
    platform::Random& random = GetEngine().GetRandom();
    PlayVaried(GetEngine(), myAudioSource, attackSound, 0.9f + 0.1f * random.Value());
    if (myanimation != nullptr && !attackAnims.empty()) {
        // The upper bound is exclusive, so size() itself is never drawn; the check above rules out
        // an empty list.
        myanimation->Play(attackAnims[static_cast<size_t>(random.Range(0, static_cast<int>(attackAnims.size())))]);
    }
    StartTask(StrikeAfterDelay());
}

platform::Task MeleeWeapon::StrikeAfterDelay() {
    co_await platform::WaitForSeconds{firedelay};
    // Counts the strike whether or not the ray meets something.
    ++m_nStrikes;
    if (weaponfirer != nullptr) weaponfirer->Melee();
}
