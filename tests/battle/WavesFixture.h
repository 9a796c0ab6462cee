#pragma once
// A battle map of the game's content with the battle chosen as the lobby would leave it (mode,
// campaign, mission, the character's progress, the graphics level), its controller on
// "UI Root" asleep: these tests drive the wave fields of the state root themselves. Soldiers
// are found by their health and named after their type ("Enemy_23").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enemy/EnemyHealth.h"
#include "platform/engine/Engine.h"
#include "state/DataManager.h"
#include "state/GameMode.h"
#include "state/GameState.h"
#include "tests/flow/FlowFixture.h"

struct BattleChoice {
    int mode = GameMode::STORY;
    int campaign = 1;
    int mission = 0;   // the global mission number the lobby chose
    int progress = 0;  // the character's campaign progress, Player::m_nMission
    int graphics = 2;
    int charSlot = 0;
};

class WavesFixture : public FlowFixture {
protected:
    // A test may start several battles, each in an engine of its own.
    platform::Engine& StartBattle(const std::string& map, const BattleChoice& choice) {
        m_engine.reset();
        platform::Engine& engine = MakeEngine();
        DataManager& data = DataManager::Instance();
        data.m_nEnemyCount = 0;  // as the loading scene leaves it
        data.m_nGameState = GameState::PLAY;
        data.m_nGameMode = choice.mode;
        data.m_nSelectCampaign = choice.campaign;
        data.m_nSelectMission = choice.mission;
        data.GetAccount().SetCharSlot(choice.charSlot);
        data.GetAccount().GetPlayer().m_nMission = choice.progress;
        data.GetAccount().m_nGraphics = choice.graphics;
        EXPECT_TRUE(engine.StartScene(map));
        if (platform::GameObject* controller = engine.Find("UI Root")) controller->SetActive(false);
        return engine;
    }

    // A soldier of that type made where the test says, counted once its first frame has run.
    EnemyHealth& Spawn(int type, platform::Vector3 at = {0, 0, 5}) {
        platform::GameObject* enemy =
            m_engine->Instantiate("Enemy/Enemy_" + std::to_string(type), at, platform::Quaternion::Identity());
        EXPECT_NE(enemy, nullptr) << type;
        RunFrames(1);
        return *enemy->GetComponent<EnemyHealth>();
    }

    // Every soldier in the scene, oldest first.
    std::vector<EnemyHealth*> Enemies() const {
        std::vector<EnemyHealth*> found;
        for (platform::GameObject* root : m_engine->GetRootObjects()) {
            if (auto* health = root->GetComponent<EnemyHealth>(); health != nullptr && !root->IsDestroyed()) found.push_back(health);
        }
        return found;
    }

    // 23 for "Enemy_23".
    static int TypeOf(const EnemyHealth& enemy) { return std::stoi(enemy.GetGameObject().GetName().substr(6)); }
    static DataManager& Data() { return DataManager::Instance(); }
};
