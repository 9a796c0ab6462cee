// The player's damage: hits and falls, the hurt cries and their pause, the hit effect, automatic
// fire at enemies, and death.

#include <cmath>
#include <utility>

#include "audio/SoundManager.h"
#include "battle/PlayManager.h"
#include "battle/player/DeadCharacter.h"
#include "battle/player/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "state/DataManager.h"

namespace {

constexpr float HURT_PAUSE_MIN = 0.5f, HURT_PAUSE_MAX = 1.0f;
constexpr float HURT_PITCH_BASE = 0.9f, HURT_PITCH_SPREAD = 0.1f;
constexpr int HIT_EFFECT_CHANCE = 25;  // of 100
constexpr int DAMAGE_VOICES = 4;
constexpr float HIT_EFFECT_SPREAD_X = 0.25f, HIT_EFFECT_SPREAD_Y = 0.2f;
constexpr float HIT_EFFECT_SECONDS = 1;
constexpr const char* ENEMY_TAG = "Enemy";

int CharSlot() { return DataManager::Instance().GetAccount().GetCharSlot(); }

}  // namespace

void playercontroller::Damage(float damage) {
    if (DataManager::Instance().m_bResultScreen) return;
    // No number is no damage: it would leave the player beyond death.
    if (!std::isfinite(damage)) return;
    PlayHurtCry();
    hitpoints -= damage;
}

void playercontroller::OnEnemyHit(float fDamage) {
    const DataManager& data = DataManager::Instance();
    if (data.m_bResultScreen) return;  // a shot still in flight at the end shows nothing either
    PlayerDamageEffect();
    Damage(EnemyHitDamage(fDamage, data.m_nSelectCampaign, data.m_nSelectMission));
}

void playercontroller::PlayerDamageEffect() {
    platform::Random& random = GetEngine().GetRandom();
    if (random.Range(0, 100) >= HIT_EFFECT_CHANCE) return;
    if (mycamera) {
        platform::Transform& eye = mycamera->GetTransform();
        if (platform::GameObject* effect = GetEngine().Instantiate(DAMAGE_EFFECT, eye.GetPosition(), eye.GetRotation(), &eye)) {
            effect->GetTransform().SetLocalPosition({random.Range(-HIT_EFFECT_SPREAD_X, HIT_EFFECT_SPREAD_X),
                                                     random.Range(-HIT_EFFECT_SPREAD_Y, HIT_EFFECT_SPREAD_Y), 0});
            GetEngine().Destroy(*effect, HIT_EFFECT_SECONDS);
        }
    }
    SoundManager::Instance(GetEngine()).PlayDamageSound(CharSlot(), random.Range(0, DAMAGE_VOICES));
}

void playercontroller::UpdateHurtSoundPause(float deltaTime) {
    if (!m_bHurtSound) return;
    m_fHurtSoundTime += deltaTime;
    if (m_fHurtSoundTime <= m_fHurtSoundRand) return;
    m_fHurtSoundRand = GetEngine().GetRandom().Range(HURT_PAUSE_MIN, HURT_PAUSE_MAX);
    m_fHurtSoundTime = 0;
    m_bHurtSound = false;
}

// One of the character's three cries, at a slightly varied pitch; the one played moves to the
// first place of the three, so each draw still picks among all of them.
void playercontroller::PlayHurtCry() {
    if (m_bHurtSound || hitpoints < 0 || !myAudioSource2) return;
    if (myAudioSource && myAudioSource->IsPlaying()) return;
    const size_t k = static_cast<size_t>(HURT_SOUNDS_PER_CHARACTER * CharSlot());
    if (k + HURT_SOUNDS_PER_CHARACTER > hurtsounds.size()) return;  // no cries for this character
    platform::Random& random = GetEngine().GetRandom();
    const size_t i = k + static_cast<size_t>(random.Range(0, HURT_SOUNDS_PER_CHARACTER));
    myAudioSource2->SetPitch(HURT_PITCH_BASE + HURT_PITCH_SPREAD * random.Value());
    myAudioSource2->PlayOneShot(hurtsounds[i]);
    std::swap(hurtsounds[i], hurtsounds[k]);
    m_bHurtSound = true;
}

void playercontroller::UpdateRay() {
    if (m_pPlayManager == nullptr || !m_pPlayManager->IsAutoShot() || !m_objRay) return;
    const platform::Transform& gun = m_objRay->GetTransform();
    const auto hit = GetEngine().GetPhysics().Raycast(gun.GetPosition(), gun.Forward(), AUTO_FIRE_RANGE);
    if (!hit) return;  // the open sky: the fire goes on as it was
    if (hit->object != nullptr && hit->object->CompareTag(ENEMY_TAG)) {
        m_pPlayManager->OnPressFire();
    } else {
        m_pPlayManager->m_bFire = false;
    }
}

void playercontroller::Die() {
    painflash.FadeTo(0, 0);
    const platform::Transform& body = GetTransform();
    platform::GameObject* figure = GetEngine().Instantiate(DeathFigure(CharSlot()), body.GetPosition(), body.GetRotation());
    if (figure != nullptr && m_pPlayManager != nullptr) {
        if (auto* dead = figure->GetComponent<DeadCharacter>()) dead->SetUsingWeapon(m_pPlayManager->GetUsingWeaponID());
    }
    GetGameObject().SetActive(false);
    DataManager& data = DataManager::Instance();
    data.m_bPlayerDead = true;
    data.m_bResultScreen = true;
}
