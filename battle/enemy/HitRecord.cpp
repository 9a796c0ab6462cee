/*
 * Passes a hit to the player only when the struck object itself carries the tag; the controller
 * may sit higher up.
 */
#include "battle/enemy/HitRecord.h"

#include "battle/player/PlayerController.h"

namespace {

constexpr const char* PLAYER_TAG = "Player";

}  // namespace

void DeliverHit(const HitRecord& hit) {
    platform::GameObject* target = hit.target.Get();
    if (target == nullptr || !target->CompareTag(PLAYER_TAG)) return;
    if (auto* player = target->GetComponentInParent<playercontroller>()) player->OnEnemyHit(hit.damage);
}
