#pragma once
// The lobby's inventory menu and weapon store as a player reaches them, with the money reports
// the game server received, in the order it received them.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Sprite.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/RequestNumber.h"

class StoreFixture : public LobbyFixture {
protected:
    // The lobby opened on an account shaped by the test, then the inventory menu.
    Lobby& OpenInventory(const std::function<void(Account&)>& shape = {}) {
        Lobby& lobby = OpenLobby(shape);
        Tap("btn_Inventory");
        return lobby;
    }
    // The inventory button that stands for the weapon: its hidden label "id" holds the id.
    static const platform::GameObject* ButtonFor(const Lobby& lobby, int nID) {
        for (const auto& button : lobby.m_btnInventory) {
            const platform::Transform* id = button->GetGameObject().GetTransform().Find("id");
            if (id->GetGameObject().GetComponent<platform::Label>()->GetText() == std::to_string(nID)) {
                return &button->GetGameObject();
            }
        }
        return nullptr;
    }
    static std::string ButtonOf(const Lobby& lobby, int nID) {
        const platform::GameObject* button = ButtonFor(lobby, nID);
        return button != nullptr ? button->GetName() : "(no button for " + std::to_string(nID) + ")";
    }
    // Whether that button shows its "equipped" marker.
    static bool MarkedEquipped(const Lobby& lobby, int nID) {
        const platform::GameObject* button = ButtonFor(lobby, nID);
        return button != nullptr && button->GetTransform().Find("Equiped")->GetGameObject().IsActiveSelf();
    }
    // "type=T&money=M" of each money report the server has received so far.
    std::vector<std::string> ReceivedMoneyReports() const {
        std::vector<std::string> reports;
        for (const auto& request : m_server.Requests()) {
            const size_t query = request.target.find("updateMoney.php?");
            if (query != std::string::npos) reports.push_back(WithoutRequestNumber(request.target.substr(request.target.find("type=", query))));
        }
        return reports;
    }
    // The same once there are at least that many; frames run while the requests travel.
    std::vector<std::string> MoneyReports(size_t atLeast) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            RunFrames(1);
            if (attempt >= 10 && ReceivedMoneyReports().size() >= atLeast) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ReceivedMoneyReports();
    }
    // The reports after the first `from` of them, once there are `count` more.
    std::vector<std::string> MoneyReportsAfter(size_t from, size_t count) {
        const std::vector<std::string> all = MoneyReports(from + count);
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    std::string SpriteOf(const std::string& name) const {
        const auto* sprite = Object(name).GetComponent<platform::Sprite>();
        return sprite != nullptr ? sprite->GetSpriteName() : "(no sprite " + name + ")";
    }
    float FillOf(const std::string& name) const { return Object(name).GetComponent<platform::Sprite>()->GetFillAmount(); }
    // The account as the save file holds it.
    static Account SavedAccount() {
        DataManager& data = DataManager::Instance();
        EXPECT_TRUE(data.LoadGame());
        return data.GetAccount();
    }
    static Player SavedPlayer() { return SavedAccount().GetPlayer(); }
    // As the next launch of the game finds the device.
    void Reopen() {
        m_engine.reset();
        ResetGameStatics();
    }
};
