// The lobby on saves holding what the format allows but the game never writes: it loads them
// sound, every menu opens and works through without a crash, and what it saves stays sound and
// keeps what the player had.

#include <algorithm>
#include <string>
#include <vector>

#include "state/SAVE.h"
#include "tests/lobby/LobbyTour.h"
#include "tests/lobby/StoreFixture.h"
#include "tests/state/HostileAccounts.h"
#include "tests/state/SoundAccount.h"

namespace {

using hostile_accounts::HostileCase;

// Some of the state tests' hostile saves: those a screen indexes, counts or pays by.
constexpr const char* kToured[] = {
    "selected slot -1",
    "selected slot 4",
    "no experience table",
    "0 unlock flags, the first locked",
    "attendance count -1",
    "attendance count 2147483647",
    "language 43",
    "graphics -1",
    "graphics 2147483647",
    "sensitivity nan",
    "gold 2^31 - 1",
    "free gems 100,001",
    "character level 0",
    "character level 19",
    "character experience -2147483648",
    "character mission progress 2147483647",
    "weapon level 2147483647",
    "durability -1",
    "stack 100",
    "a record of a negative id",
    "a pistol in slot 0",
    "a rifle in the attachment slot",
    "a worn weapon's record in another slot",
    "a second record of a worn weapon",
    "no equip slots",
    "no weapon records",
    "only the model records",
};

class HostileSaveLobby : public StoreFixture {
protected:
    HostileSaveLobby() {
        // The save written, the process starts afresh: the state root holds a new account until
        // the lobby loads the file.
        m_beforeLobby = [](platform::Engine&) {
            DataManager& data = DataManager::Instance();
            data.SetAccount(Account(data.GetWeaponData(), hostile_accounts::kDeviceLanguage));
        };
    }
    // The lobby opened on a save holding this account.
    Lobby& OpenOnSave(const Account& saved) {
        return OpenLobby([&](Account& account) { account = saved; });
    }
    static std::string Unsoundness() {
        DataManager& data = DataManager::Instance();
        return sound_account::FirstUnsoundness(data.GetAccount(), data.GetWeaponData());
    }
};

const HostileCase* CaseNamed(const std::vector<HostileCase>& cases, const std::string& what) {
    const auto found = std::find_if(cases.begin(), cases.end(), [&](const HostileCase& c) { return c.what == what; });
    return found != cases.end() ? &*found : nullptr;
}

}  // namespace

TEST_F(HostileSaveLobby, EveryMenuOpensAndWorksOnWhatAHostileSaveLoadsAs) {
    const std::vector<HostileCase> cases = hostile_accounts::HostileCases();
    for (const char* what : kToured) {
        const HostileCase* c = CaseNamed(cases, what);
        ASSERT_NE(c, nullptr) << what;
        OpenOnSave(hostile_accounts::Shaped(c->hostile));
        EXPECT_EQ(Unsoundness(), "") << what << ", as loaded";
        for (const TourTap& tap : TourTheLobby(*m_engine, kFrame)) {
            if (tap.always) {
                EXPECT_EQ(tap.reach, platform::Reach::Reached) << what << ": " << tap.target;
            }
        }
        EXPECT_EQ(Unsoundness(), "") << what << ", after every menu";
        const Account shown = DataManager::Instance().GetAccount();
        EXPECT_TRUE(SavedAccount() == shown) << what << ": the save holds the account";
        Reopen();
    }
}

TEST_F(HostileSaveLobby, ASaveOfSlotMinusOneSelectsTheFirstCharacterAndAnUnlockKeepsEveryOther) {
    OpenOnSave([] {
        Account account(GameWeapons(), hostile_accounts::kDeviceLanguage);
        account.SetCharSlot(-1);
        account.m_bOpenCharacter = {true, false, false, true};
        account.AddCash(30000);
        return account;
    }());
    Tap("btn_Character");
    Tap("btn_CharSelect");
    EXPECT_EQ(SavedAccount().GetCash(), 30000) << "the first character is open: selecting it costs nothing";
    Tap("btn_CharSelectRT");
    Tap("btn_CharSelect");
    const Account saved = SavedAccount();
    EXPECT_EQ(saved.m_bOpenCharacter, (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(saved.GetCash(), 0);
    EXPECT_EQ(saved.GetCharSlot(), 0);
}

TEST_F(HostileSaveLobby, ASaveWithoutAnExperienceTableGrantsNoLevel) {
    OpenOnSave([] {
        Account account(GameWeapons(), hostile_accounts::kDeviceLanguage);
        account.m_nMaxExp.clear();
        account.GetPlayer().SetLevel(5);
        account.GetPlayer().SetExp(100);
        return account;
    }());
    for (const char* menu : {"btn_Battle", "btn_BackMenu"}) Tap(menu);
    EXPECT_FALSE(Shows("m_objLevelUpPopup"));
    EXPECT_EQ(SavedPlayer().GetLevel(), 5);
    EXPECT_EQ(SavedPlayer().GetExp(), 100);
}
