#pragma once
// The lobby scene of the game's content on a described device, driven as a player would: taps
// by object name, frames of game time. A test may save the account the lobby then loads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lobby/Lobby.h"
#include "platform/ui/PlayerActions.h"
#include "state/DataManager.h"
#include "tests/flow/FlowFixture.h"

class LobbyFixture : public FlowFixture {
protected:
    // Saves the account as the test shapes it (a new default account otherwise), opens the
    // lobby and runs its first frame.
    Lobby& OpenLobby(const std::function<void(Account&)>& shape = {}, int gameState = 0) {
        platform::Engine& engine = MakeEngine();
        DataManager& data = DataManager::Instance();
        if (shape) {
            shape(data.GetAccount());
            EXPECT_TRUE(data.SaveGame());
        }
        data.m_nGameState = gameState;
        if (m_beforeLobby) m_beforeLobby(engine);
        EXPECT_TRUE(engine.StartScene("Lobby"));
        RunFrames(1);
        return *engine.Find("UI Root")->GetComponent<Lobby>();
    }
    void Tap(const std::string& target) {
        EXPECT_EQ(platform::Tap(*m_engine, target), platform::Reach::Reached) << target;
        RunFrames(1);
    }
    std::string TextOf(const std::string& name) const {
        const platform::GameObject* object = m_engine->Find(name);
        const auto* label = object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
        return label != nullptr ? label->GetText() : "(no label " + name + ")";
    }
    platform::GameObject& Object(const std::string& name) const { return *m_engine->FindAllNamed(name).front(); }
    static Player& Current() { return DataManager::Instance().GetAccount().GetPlayer(); }

    std::function<void(platform::Engine&)> m_beforeLobby;  // the device as the lobby will find it
};
