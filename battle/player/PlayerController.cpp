#include "battle/player/PlayerController.h"

#include "battle/PlayManager.h"
#include "battle/enemy/BattleMessages.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"

platform::ComponentType playercontroller::ContentType() { return platform::ComponentTypeOf<playercontroller>("playercontroller").Done(); }

float playercontroller::MaxHitPointsFor(int nLevel) {
    return BASE_HIT_POINTS + HIT_POINTS_PER_LEVEL * static_cast<float>(nLevel - 1);
}

void playercontroller::Awake() {
    AnswerMessage(::Damage, [this](const float& damage) { Damage(damage); });
}

void playercontroller::Start() {
    maxhitpoints = MaxHitPointsFor(DataManager::Instance().GetAccount().GetPlayer().GetLevel());
    hitpoints = maxhitpoints;
}

void playercontroller::Damage(float damage) {
    if (DataManager::Instance().m_bResultScreen) return;
    hitpoints -= damage;
}

void playercontroller::Update() {
    if (PlayManager* manager = PlayManager::Find(GetEngine())) manager->SetPlayerHP(hitpoints / maxhitpoints);
    if (hitpoints <= 0) Die();
}

void playercontroller::Die() {
    GetGameObject().SetActive(false);
    DataManager& data = DataManager::Instance();
    data.m_bPlayerDead = true;
    data.m_bResultScreen = true;
}
