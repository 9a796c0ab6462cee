/*
 * A hit is handled in two steps that share one RaycastHit: StrikeBody gives the push and the
 * message, then ApplyBulletHit sorts by tag into soldier or surface. Rewards go straight into
 * DataManager, while damage goes to the soldier's own components.
 */
#include "battle/weapons/BulletHit.h"

#include "battle/enemy/BattleMessages.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/enemy/HeadShot.h"
#include "battle/weapons/ImpactEffects.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "state/DataManager.h"
#include "state/GameMode.h"

namespace {

constexpr std::string_view ENEMY_TAG = "Enemy";
constexpr std::string_view HEAD_NAME = "Head 1";

void HitEnemy(platform::GameObject& part, float damage) {
    DataManager& data = DataManager::Instance();
    // Leaving before the rewards keeps score, gold and head count as they stood when the result
    // screen came up.
    if (data.m_bResultScreen) return;
    const bool campaign = data.m_nGameMode == GameMode::STORY;
    if (part.GetName() == HEAD_NAME) {
        if (campaign) {
            // Rewards count hits, not kills: three head hits add 150 score and 15 gold.
            data.m_nHeadCount += 1;
            data.m_nScore += HEAD_HIT_SCORE;
            data.m_nGold += HEAD_HIT_GOLD;
        }
        if (HeadShot* head = part.GetComponent<HeadShot>()) head->OnHit(damage, false);
        return;
    }
    if (campaign) {
        data.m_nScore += BODY_HIT_SCORE;
        data.m_nGold += BODY_HIT_GOLD;
    }
    // The health sits on the struck part or above it, so the search climbs the parents; HeadShot
    // is sought on the head itself.
    if (EnemyHealth* health = part.GetComponentInParent<EnemyHealth>()) health->BodyDamage(damage);
}

}  // namespace

void StrikeBody(const platform::RaycastHit& hit, platform::Vector3 direction, float force, float damage) {
    // The hit must hold an object, here and in ApplyBulletHit.
    platform::GameObject& target = *hit.object;
    // Normalizing leaves the strength of the push to force alone, whatever the length of
    // direction.
    if (auto* body = target.GetComponentInParent<platform::Rigidbody>()) body->AddForce(direction.Normalized() * force);
    target.SendMessageUpwards(Damage, damage);
}

void ApplyBulletHit(platform::Engine& engine, const platform::RaycastHit& hit, float damage) {
    platform::GameObject& target = *hit.object;
    if (target.CompareTag(ENEMY_TAG)) {
        HitEnemy(target, damage);
        return;
    }
    if (const auto effect = SurfaceImpactEffect(target.GetTag())) PlaceImpactEffect(engine, *effect, hit);
}
