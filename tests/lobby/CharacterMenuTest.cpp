// The character menu and level-ups as a player meets them: the arrows alternate between the two
// playable characters with their models and weapons, a locked one is unlocked for 30,000 gems
// (free ones first, each change reported) and selected by a second press, pending experience
// turns into one level a visit with its popup, and the models hold their idles.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lobby/LobbyCharacter.h"
#include "lobby/PlayerLobby.h"
#include "state/Character.h"
#include "state/GameState.h"
#include "tests/lobby/StoreFixture.h"
#include "tests/lobby/WornWeapon.h"

namespace {

// Opens the lobby on a shaped account, presses its widgets by name and compares what the player
// sees with the live and the saved account. OpenCharacterMenu leads each character test into the
// menu, and LevelUp builds on the same helpers but stops at the opened lobby, where pending
// experience is settled. Browsing and selecting are kept apart throughout: the arrows move
// m_nCharSelect, while the account's slot changes only through the select button. Tests that loop
// over a case table call Reopen at the end of each case, before the next one shapes its account.
class CharacterMenu : public StoreFixture {
protected:
    // The lobby opened on the shaped account, then the character menu.
    Lobby& OpenCharacterMenu(const std::function<void(Account&)>& shape = {}) {
        Lobby& lobby = OpenLobby(shape);
        Tap("btn_Character");
        return lobby;
    }
    // The component pointer is dereferenced unchecked, so the slot must name an object that
    // carries a LobbyCharacter.
    const LobbyCharacter& Model(int slot) const {
        return *Object("m_objCharacter_" + std::to_string(slot)).GetComponent<LobbyCharacter>();
    }
    // Returns a mutable reference, unlike Model, because the idle tests call the play methods on
    // the component themselves.
    PlayerLobby& Idle(int slot) const {
        return *Object("m_objCharacter_" + std::to_string(slot)).GetComponent<PlayerLobby>();
    }
    std::vector<int> ShownModels() const {
        std::vector<int> shown;
        // Walks every slot up to MAX_CHARACTER instead of the two playable ones, so comparing with
        // a one-element list also proves that no other model is visible.
        for (int slot = 0; slot < Character::MAX_CHARACTER; ++slot) {
            if (Shows("m_objCharacter_" + std::to_string(slot))) shown.push_back(slot);
        }
        return shown;
    }
};

TEST_F(CharacterMenu, TheArrowsAlternateBetweenTheTwoPlayableCharacters) {
    // With two characters either arrow flips the slot, so an odd number of presses lands on the
    // other character and an even number returns: from slot 1, three presses end on 0 whichever
    // arrows they use.
    const struct {
        int current;
        std::vector<const char*> presses;
        int browsed;
    } cases[] = {
        {0, {"btn_CharSelectRT"}, 1},
        {0, {"btn_CharSelectLF"}, 1},
        {0, {"btn_CharSelectRT", "btn_CharSelectRT"}, 0},
        {0, {"btn_CharSelectLF", "btn_CharSelectLF"}, 0},
        {1, {"btn_CharSelectRT"}, 0},
        {1, {"btn_CharSelectLF"}, 0},
        {1, {"btn_CharSelectRT", "btn_CharSelectLF", "btn_CharSelectLF"}, 0},
    };
    for (const auto& c : cases) {
        const std::string what = "from slot " + std::to_string(c.current) + " after " + std::to_string(c.presses.size());
        const Lobby& lobby = OpenCharacterMenu([&](Account& account) {
            // Slot 1 is opened in every case, so the cases that start on it have an unlocked
            // current character.
            account.m_bOpenCharacter[1] = true;
            account.SetCharSlot(c.current);
        });
        EXPECT_EQ(ShownModels(), std::vector<int>{c.current}) << what << ": the menu opens on the current character";
        for (const char* press : c.presses) Tap(press);
        EXPECT_EQ(lobby.m_nCharSelect, c.browsed) << what;
        EXPECT_EQ(ShownModels(), std::vector<int>{c.browsed}) << what;
        EXPECT_EQ(DataManager::Instance().GetAccount().GetCharSlot(), c.current) << what << ": browsing selects nothing";
        Reopen();
    }
}

TEST_F(CharacterMenu, TheBrowsedCharacterShowsItsOwnWeaponsAndNothingForAnEmptySlot) {
    OpenCharacterMenu([](Account& account) {
        Player& second = account.GetPlayer(1);
        // Fills slots 0 and 1 of the second character and empties slot 2 with id 0. Slot 3 is left
        // alone and is expected to show nothing as well.
        Wear(second, 0, 4005);
        Wear(second, 1, 5002);
        Wear(second, 2, 0);
    });
    EXPECT_EQ(Model(0).GetPrimaryModel(), 0) << "2001 in the first character's hands";
    EXPECT_EQ(Model(0).GetSecondaryModel(), LobbyCharacter::NO_MODEL);
    Tap("btn_CharSelectRT");
    // The model numbers follow from the worn ids: 4005 gives model 11 and 5002 gives 13, whichever
    // hand holds them.
    EXPECT_EQ(Model(1).GetPrimaryModel(), 11);
    EXPECT_EQ(Model(1).GetSecondaryModel(), 13);
    const struct {
        int slot;
        const char* picture;  // nullptr: nothing shown
        const char* name;
    } slots[] = {{0, "Shotgun_05", "Dragon S12"}, {1, "Sniper_02", "Reaper .50"}, {2, nullptr, nullptr}, {3, nullptr, nullptr}};
    for (const auto& s : slots) {
        const std::string pic = "m_sprCharWeaponPic_" + std::to_string(s.slot);
        const std::string name = "m_lbCharWeaponName_" + std::to_string(s.slot);
        EXPECT_EQ(Shows(pic), s.picture != nullptr) << pic;
        EXPECT_EQ(Shows(name), s.name != nullptr) << name;
        // An empty slot has no expected strings; the comparisons below need real ones, so a null
        // pointer must not reach them.
        if (s.picture == nullptr) continue;
        EXPECT_EQ(SpriteOf(pic), s.picture);
        EXPECT_EQ(TextOf(name), s.name);
    }
    EXPECT_EQ(Current().GetEquipWeapon(0).nID, 2001) << "the current character's weapons are untouched";
}

TEST_F(CharacterMenu, EachGunHasItsModelAndEveryOtherIdShowsNone) {
    // Model indices run on without gaps through the ids in ascending order: 2001 to 2004 give 0 to
    // 3, 3001 to 3003 give 4 to 6, 4001 to 4005 give 7 to 11, and 5001 and 5002 give 12 and 13.
    // The -1 rows include 5003, one past the last gun, so a lookup that merely counts upward would
    // fail.
    const struct {
        int id, model;
    } cases[] = {{2001, 0},  {2002, 1},  {2003, 2},  {2004, 3},  {3001, 4},  {3002, 5},  {3003, 6},
                 {4001, 7},  {4002, 8},  {4003, 9},  {4004, 10}, {4005, 11}, {5001, 12}, {5002, 13},
                 {0, -1},    {-1, -1},   {1001, -1}, {6001, -1}, {7001, -1}, {5003, -1}, {9999, -1}};
    for (const auto& c : cases) EXPECT_EQ(LobbyCharacter::WeaponModelIndex(c.id), c.model) << c.id;
}

TEST_F(CharacterMenu, ALockedCharacterShowsItsPriceAndAnUnlockedOneTheSelectText) {
    OpenCharacterMenu();
    Tap("btn_CharSelectRT");
    EXPECT_EQ(TextOf("m_lbCharSelectButtonText"), "30,000");
    EXPECT_TRUE(Shows("m_sprCharBuyGemIcon"));
    // The second press returns to the first character, which is open, so the price and its icon
    // must both give way.
    Tap("btn_CharSelectRT");
    EXPECT_EQ(TextOf("m_lbCharSelectButtonText"), "CHARACTER SELECT");
    EXPECT_FALSE(Shows("m_sprCharBuyGemIcon"));
}

TEST_F(CharacterMenu, UnlockingCosts30000GemsFreeOnesFirstAndASecondPressSelects) {
    // Free gems go first and paid ones cover the rest, and the reports keep that order. The free
    // report is sent even when it is 0, as in the first case, while the paid one is left out when
    // free gems cover the whole price. The last purse holds 19,999 + 10,000 = 29,999, one gem
    // short, so nothing is taken or reported.
    const struct {
        const char* what;
        int paid, free;
        bool unlocked;
        int paidAfter, freeAfter;
        std::vector<std::string> reports;
    } cases[] = {
        {"exactly 30,000 paid gems", 30000, 0, true, 0, 0, {"type=2&money=0", "type=1&money=-30000"}},
        {"10,000 free and 20,000 paid", 20000, 10000, true, 0, 0, {"type=2&money=-10000", "type=1&money=-20000"}},
        {"30,000 free and 5 paid", 5, 30000, true, 5, 0, {"type=2&money=-30000"}},
        {"29,999 gems", 19999, 10000, false, 19999, 10000, {}},
    };
    for (const auto& c : cases) {
        // Received reports pile up over the loop, so the count taken before the lobby opens
        // separates this case's reports from those of earlier cases.
        const size_t before = ReceivedMoneyReports().size();
        const Lobby& lobby = OpenCharacterMenu([&](Account& account) {
            account.AddCash(c.paid);
            account.AddFreeCash(c.free);
        });
        Tap("btn_CharSelectRT");
        Tap("btn_CharSelect");
        EXPECT_EQ(MoneyReportsAfter(before, c.reports.size()), c.reports) << c.what;
        EXPECT_EQ(Shows("m_lbMessage"), !c.unlocked) << c.what;
        if (!c.unlocked) {
            EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(1010)) << c.what;
        }
        // After an unlock the button reads in mixed case, whereas browsing to an open character
        // shows it in capitals. The comparison is case-sensitive, so the two expected texts are
        // not interchangeable.
        EXPECT_EQ(TextOf("m_lbCharSelectButtonText"), c.unlocked ? "Character Select" : "30,000") << c.what;
        EXPECT_EQ(Shows("m_sprCharBuyGemIcon"), !c.unlocked) << c.what;
        // Reads the save instead of the live account, which proves that an unlock was written and
        // that a refusal left both balances and the flag as they were.
        const Account saved = SavedAccount();
        EXPECT_EQ(saved.m_bOpenCharacter[1], c.unlocked) << c.what;
        EXPECT_EQ(saved.GetCash(), c.paidAfter) << c.what;
        EXPECT_EQ(saved.GetFreeCash(), c.freeAfter) << c.what;
        EXPECT_EQ(saved.GetCharSlot(), 0) << c.what << ": unlocking selects nothing";
        Reopen();
    }
}

TEST_F(CharacterMenu, AnUnlockedCharacterBecomesCurrentWithoutAFurtherPayment) {
    // The purse holds the price exactly once, so the second press could not succeed if it charged
    // again.
    OpenCharacterMenu([](Account& account) { account.AddCash(30000); });
    Tap("btn_CharSelectRT");
    Tap("btn_CharSelect");
    EXPECT_EQ(DataManager::Instance().GetAccount().GetCharSlot(), 0) << "the first press pays";
    Tap("btn_CharSelect");
    EXPECT_EQ(SavedAccount().GetCharSlot(), 1);
    EXPECT_EQ(SpriteOf("m_sprCharPic"), "Char_02");
    // Both reports belong to the unlock: 0 free gems, then 30,000 paid. A third would mean that
    // selecting had charged something.
    EXPECT_EQ(MoneyReports(2).size(), 2U) << "the second press pays nothing";
}

TEST_F(CharacterMenu, ALockedCharacterCannotBeSelectedWithoutTheGems) {
    OpenCharacterMenu();
    Tap("btn_CharSelectLF");
    Tap("btn_CharSelect");
    // Should the text be absent, the expectation becomes "?" instead of an access to an empty
    // optional.
    EXPECT_EQ(TextOf("m_lbMessage"), DataManager::Instance().GetTextData().GetComment(1010).value_or("?"));
    // The message is closed before the retry, which checks that a refused first press has not left
    // the character half unlocked.
    Tap("btn_OK");
    Tap("btn_CharSelect");
    const Account saved = SavedAccount();
    EXPECT_EQ(saved.GetCharSlot(), 0);
    EXPECT_FALSE(saved.m_bOpenCharacter[1]);
    EXPECT_EQ(SpriteOf("m_sprCharPic"), "Char_01");
}

TEST_F(CharacterMenu, TheWeaponChangeButtonOpensTheInventory) {
    const Lobby& lobby = OpenCharacterMenu();
    Tap("btn_WeaponChange");
    EXPECT_EQ(lobby.m_eLobbyStatus, LOBBY_STATUS::e_INVENTORY);
    EXPECT_TRUE(Shows("m_menuInventory"));
}

TEST_F(CharacterMenu, TheModelsStartInTheDefaultIdleAndItsTimerRestartsWhenTheHoldIsOver) {
    OpenCharacterMenu();
    PlayerLobby& idle = Idle(0);
    EXPECT_EQ(idle.m_strAnimatorState, "Idle");
    // The default idle holds for 1 second plus at most 2, hence the bounds 1 and 3.
    EXPECT_GE(idle.m_fNextAniTime, 1.0f);
    EXPECT_LE(idle.m_fNextAniTime, 3.0f);
    EXPECT_EQ(Idle(1).m_strAnimatorState, "") << "a hidden model has not started";
    const float hold = idle.m_fNextAniTime;
    float longest = 0;
    int restarts = 0;
    // At 60 frames a second this is seven seconds, room for two restarts even with the longest
    // hold, since 2 x 3 = 6.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        const float before = idle.m_fAniTime;
        RunFrames(1);
        longest = std::max(longest, idle.m_fAniTime);
        // The timer otherwise only grows, so a value lower than the one before the frame marks a
        // restart.
        restarts += idle.m_fAniTime < before ? 1 : 0;
    }
    EXPECT_GE(restarts, 2);
    // The timer is read after each frame and must stay under the hold, so the restart has to
    // happen within the frame that reaches it.
    EXPECT_LT(longest, hold);
    EXPECT_EQ(idle.m_strAnimatorState, "Idle") << "the same idle goes on";
    // A restart keeps the hold first drawn; a newly drawn one would fail here.
    EXPECT_FLOAT_EQ(idle.m_fNextAniTime, hold);
}

TEST_F(CharacterMenu, EachIdleHoldsForItsBasePlusAtMostItsSpread) {
    OpenCharacterMenu();
    PlayerLobby& idle = Idle(0);
    // Each row pairs a play method with the animator state it must set and the range of its hold.
    // A spread of 0 pins the hold: "bye" must give 2.7 seconds every time, as both bounds are
    // equal.
    const struct {
        void (PlayerLobby::*play)();
        const char* state;
        float base, spread;
    } idles[] = {
        {&PlayerLobby::PlayIdleDefault, "Idle", 1, 2},
        {&PlayerLobby::PlayIdleCheckWatch, "Idle_CheckWatch", 1.3f, 1.5f},
        {&PlayerLobby::PlayIdleWipeMouth, "Idle_WipeMouth", 1.3f, 1.5f},
        {&PlayerLobby::PlayIdleHandOnHips, "Idle_HandOnHips", 1, 2},
        {&PlayerLobby::PlayIdleCrossedArms, "Idle_CrossedArms", 1.3f, 1.5f},
        {&PlayerLobby::PlayIdleCH_Dance, "403_CH_Dance", 2, 2},
        {&PlayerLobby::PlayIdleCH_Bye, "bye", 2.7f, 0},
        {&PlayerLobby::PlayIdleCH_Idle, "402_CH_Idle", 2.4f, 2.4f},
        {&PlayerLobby::PlayIdleFight, "Idle_Fight", 2, 2},
        {&PlayerLobby::PlayIdleDefend, "Idle_Defend", 1, 2},
    };
    for (const auto& i : idles) {
        // The hold can differ from call to call, so one call would say little about the range;
        // twenty are each held to both bounds.
        for (int draw = 0; draw < 20; ++draw) {
            (idle.*i.play)();
            EXPECT_EQ(idle.m_strAnimatorState, i.state);
            EXPECT_GE(idle.m_fNextAniTime, i.base) << i.state;
            EXPECT_LE(idle.m_fNextAniTime, i.base + i.spread) << i.state;
        }
    }
}

class LevelUp : public CharacterMenu {
protected:
    // Level and experience are set before the lobby opens, because opening it is what grants a
    // pending level. A gameState of PLAY lands in the battle menu, the default 0 in the top menu.
    Lobby& OpenWith(int level, int exp, int gameState = 0) {
        return OpenLobby(
            [&](Account& account) {
                account.GetPlayer().SetLevel(level);
                account.GetPlayer().SetExp(exp);
            },
            gameState);
    }
    // Reads the live account's table, so call it once the lobby is open.
    static int Threshold(int level) { return DataManager::Instance().GetAccount().GetMaxExp(level); }
};

TEST_F(LevelUp, PendingExperienceGivesOneLevelAVisitAndTheTopLevelStaysPinned) {
    // The case table needs the thresholds before any lobby is open, so a separate account supplies
    // them.
    Account table;
    table.InitMaxExp();
    const auto max = [&table](int level) { return table.GetMaxExp(level); };
    // A level-up sets experience to the threshold of the level just left and drops the surplus:
    // level 5 with max(9) becomes level 6 with max(5), not level 10. At level 18 experience is set
    // to max(18) from below as well as from above, without a popup.
    const struct {
        const char* what;
        int level, exp;
        int levelAfter, expAfter;
        bool popup;
    } cases[] = {
        {"below the threshold", 1, max(1) - 1, 1, max(1) - 1, false},
        {"at the threshold", 1, max(1), 2, max(1), true},
        {"10,000 above the threshold", 1, max(1) + 10000, 2, max(1), true},
        {"far past several thresholds", 5, max(9), 6, max(5), true},
        {"the last level-up", 17, max(17), 18, max(17), true},
        {"the top level below its threshold", 18, 5, 18, max(18), false},
        {"the top level far above it", 18, 999999, 18, max(18), false},
        {"a level a save put beyond the top reads as the top", 19, 7, 18, max(18), false},
    };
    for (const auto& c : cases) {
        OpenWith(c.level, c.exp);
        EXPECT_EQ(Shows("m_objLevelUpPopup"), c.popup) << c.what;
        if (c.popup) {
            EXPECT_EQ(TextOf("m_lbLevelUp"), "LEVEL " + std::to_string(c.levelAfter)) << c.what;
        }
        const Player saved = SavedPlayer();
        EXPECT_EQ(saved.GetLevel(), c.levelAfter) << c.what;
        EXPECT_EQ(saved.GetExp(), c.expAfter) << c.what;
        Reopen();
    }
}

TEST_F(LevelUp, TheNextVisitGrantsNoFurtherLevelUntilNewExperienceArrives) {
    OpenWith(1, 50000);  // past the thresholds of levels 1 to 5
    EXPECT_EQ(Current().GetLevel(), 2);
    EXPECT_EQ(Current().GetExp(), Threshold(1));
    // Experience is not reset to zero by a level-up, so the bar starts at the old threshold
    // divided by the new one.
    EXPECT_FLOAT_EQ(FillOf("m_sprExp"), static_cast<float>(Threshold(1)) / static_cast<float>(Threshold(2)));
    // The popup is closed first, so that its absence at the end shows that no later visit opened
    // it again.
    Tap("btn_LevelUpClose");
    for (const char* menu : {"btn_Battle", "btn_BackMenu", "btn_Character", "btn_BackMenu"}) Tap(menu);
    EXPECT_EQ(Current().GetLevel(), 2);
    EXPECT_FALSE(Shows("m_objLevelUpPopup"));
}

TEST_F(LevelUp, ThePopupHidesTheCampaignEffectsInTheBattleMenuUntilItCloses) {
    // Counts route and selection effects over all campaigns: 0 means all are hidden, 2 is one of
    // each for the selected campaign.
    const auto effects = [this] {
        int shown = 0;
        for (int i = 0; i < Lobby::CAMPAIGN_COUNT; ++i) {
            shown += Shows("m_objCampaignRouteVFX_" + std::to_string(i)) ? 1 : 0;
            shown += Shows("m_objCampaignSelectVFX_" + std::to_string(i)) ? 1 : 0;
        }
        return shown;
    };
    OpenWith(3, 1000000, GameState::PLAY);
    EXPECT_TRUE(Shows("m_menuBattle"));
    EXPECT_TRUE(Shows("m_objLevelUpPopup"));
    EXPECT_EQ(TextOf("m_lbLevelUp"), "LEVEL 4");
    EXPECT_EQ(SpriteOf("m_lbLevelUpCharacter"), "Mission_End_Char_01");
    EXPECT_EQ(effects(), 0);
    Tap("btn_LevelUpClose");
    EXPECT_FALSE(Shows("m_objLevelUpPopup"));
    EXPECT_EQ(effects(), 2) << "the route and the selection of campaign 1";

    // The second half closes the popup in the top menu instead, and the effects must still appear
    // when the battle menu is entered afterwards.
    Reopen();
    OpenWith(3, 1000000);
    EXPECT_TRUE(Shows("m_menuTop"));
    EXPECT_TRUE(Shows("m_objLevelUpPopup"));
    Tap("btn_LevelUpClose");
    EXPECT_FALSE(Shows("m_objLevelUpPopup"));
    Tap("btn_Battle");
    EXPECT_EQ(effects(), 2);
}

TEST_F(LevelUp, TheCurrentCharactersPictureShowsInThePopup) {
    OpenLobby([](Account& account) {
        account.m_bOpenCharacter[1] = true;
        account.SetCharSlot(1);
        account.GetPlayer(1).SetExp(1000000);
    });
    // Picture numbers start at 1 and slots at 0, so slot 1 shows picture 02.
    EXPECT_EQ(SpriteOf("m_lbLevelUpCharacter"), "Mission_End_Char_02");
    EXPECT_EQ(SavedAccount().GetPlayer(1).GetLevel(), 2);
    EXPECT_EQ(SavedAccount().GetPlayer(0).GetLevel(), 1) << "only the current character levels up";
}

}  // namespace

namespace {

// The guns each model shows in its hands: the one shown model of each hand, -1 for none.
int ShownGun(const platform::GameObject& model, const std::string& hand) {
    // The result starts at -1, takes the index of the first visible gun and becomes -2 at any
    // further one: guns 0 and 3 together give -2. Two guns in one hand therefore match neither a
    // model index nor the -1 of an empty hand.
    int shown = -1;
    for (int i = 0; i < LobbyCharacter::WEAPON_MODELS; ++i) {
        const platform::Transform* gun = model.GetTransform().Find(hand + std::to_string(i));
        if (gun != nullptr && gun->GetGameObject().IsActiveSelf()) shown = shown == -1 ? i : -2;
    }
    return shown;
}

TEST_F(CharacterMenu, EachModelHoldsItsSavedGunsAndTheGemIconFollowsTheShownSlot) {
    OpenCharacterMenu([](Account& account) {
        // Each gun is unlocked in the character's inventory before it is put into an equip slot.
        account.GetPlayer(0).LockInvenWeapon(4001, false);
        account.GetPlayer(0).SetEquipWeaponID(1, 4001);
        account.GetPlayer(1).LockInvenWeapon(5002, false);
        account.GetPlayer(1).SetEquipWeaponID(0, 5002);
        account.GetPlayer(1).SetEquipWeaponID(1, 0);
    });
    const platform::GameObject& first = Object("m_objCharacter_0");
    EXPECT_EQ(ShownGun(first, "m_objPrimaryWeapons_"), LobbyCharacter::WeaponModelIndex(2001));
    // The prefix must match the object names letter for letter: ShownGun skips a child it cannot
    // find and would return -1 here instead of 7.
    EXPECT_EQ(ShownGun(first, "m_obSecondaryWeapons_"), LobbyCharacter::WeaponModelIndex(4001));
    Tap("btn_CharSelectRT");
    const platform::GameObject& second = Object("m_objCharacter_1");
    EXPECT_EQ(ShownGun(second, "m_objPrimaryWeapons_"), LobbyCharacter::WeaponModelIndex(5002));
    EXPECT_EQ(ShownGun(second, "m_obSecondaryWeapons_"), -1) << "an empty slot holds nothing";
    EXPECT_TRUE(Shows("m_sprCharBuyGemIcon")) << "the locked character's price";
    // Leaving the menu drops the browsed slot, so on return the icon must follow the current
    // character.
    Tap("btn_BackMenu");
    Tap("btn_Character");
    EXPECT_FALSE(Shows("m_sprCharBuyGemIcon")) << "the current character again, which is unlocked";
}

}  // namespace
