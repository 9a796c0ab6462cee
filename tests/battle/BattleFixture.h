#pragma once
// A battle map of the game's content with its controller running, played as a thumb would: taps,
// held buttons and frames of game time. The character's weapons are equipped as the test lists
// them, in place of the new account's.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "battle/PlayManager.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/PlayerActions.h"
#include "state/SAVE.h"
#include "state/SaveData.h"
#include "tests/battle/WavesFixture.h"

// An equipped weapon: its table id in a slot (1 to 4), with its durability.
struct Equipped {
    int id;
    int slot;
    int durability = 100;
};

class BattleFixture : public WavesFixture {
protected:
    // The state root is made for this test's device and folder before a test shapes the account.
    BattleFixture() { MakeEngine(); }

    PlayManager& Play(const std::string& map, const BattleChoice& choice, const std::vector<Equipped>& weapons = {}) {
        Player& player = DataManager::Instance().GetAccount().GetPlayer(choice.charSlot);
        if (!weapons.empty()) player.m_InventoryWeapons.clear();  // the test's weapons only
        for (const Equipped& weapon : weapons) {
            InventoryWeapons record;
            record.nID = weapon.id;
            record.nLevel = 1;
            record.bEquiped = true;
            record.nSlot = weapon.slot;
            record.nDurability = weapon.durability;
            record.nWeaponIndex = DataManager::Instance().m_WeaponData.GetWeaponIndex(weapon.id);
            player.m_InventoryWeapons.push_back(record);
        }
        DataManager::Instance().SetIdentifier("device-under-test");  // as the lobby leaves it
        platform::Engine& engine = StartBattle(map, choice);
        engine.FindAllNamed("UI Root").front()->SetActive(true);
        RunFrames(1);
        return *PlayManager::Find(engine);
    }
    void Tap(const std::string& target) {
        EXPECT_EQ(platform::Tap(*m_engine, target), platform::Reach::Reached) << target;
        RunFrames(1);
    }
    std::string TextOf(const std::string& name) const {
        const std::vector<platform::GameObject*> objects = m_engine->FindAllNamed(name);
        const auto* label = objects.empty() ? nullptr : objects.front()->GetComponent<platform::Label>();
        return label != nullptr ? label->GetText() : "(no label " + name + ")";
    }
    // The paths and queries the game server has received, once every transfer has arrived.
    std::vector<std::string> ServerTargets() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_engine->GetHttp().Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            m_engine->GetHttp().WaitForActivity(std::chrono::milliseconds(20));
        }
        std::vector<std::string> targets;
        for (const LoopbackHttpServer::Received& request : m_server.Requests()) targets.push_back(request.target);
        return targets;
    }
    Account SavedAccount() const {
        const platform::Result<SaveData> saved = SaveData::LoadGameData(SAVE::FILE, DataManager::Instance().GetSaveSettings().location);
        EXPECT_TRUE(saved) << saved.error();
        return saved ? saved.value().GetAccount() : Account();
    }
    // Runs frames for that many seconds of game time from now.
    void RunFor(double seconds) { RunUntil(m_engine->GetTime().PreciseTimeSinceStart() + seconds); }
};
