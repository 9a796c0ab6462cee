// The battle menu as a player uses it: campaigns lock and unlock by progress, the board unfolds
// in half a second, missions lock beyond the next one, worn guns ask first, and a battle is
// charged once however many presses its interstitial needs.

#include <string>

#include "platform/ads/SimulatedAds.h"
#include "state/GameMode.h"
#include "state/SAVE.h"
#include "state/SaveData.h"
#include "state/GameState.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/lobby/WornWeapon.h"

namespace {

// Takes the battle menu from the choice of a campaign to the start of the loading scene.
// OpenBattleMenu sets the character's progress and equipment and opens the lobby in its play
// state; the tests tap campaigns, missions and the start button, then read the scene, the lobby's
// selection, the live player and the save. Progress counts missions across campaigns of 20, 20 and
// 10, so the second begins at 20 and the third at 40. A start costs the equipped gun 5 durability
// and uses one worn attachment. The ads' fill is set through m_beforeLobby, before the lobby
// opens.
class BattleMenu : public LobbyFixture {
protected:
    // The battle menu of a character with this progress (the next global mission to clear).
    Lobby& OpenBattleMenu(int progress, const std::function<void(Player&)>& shape = {}) {
        Lobby& lobby = OpenLobby(
            [&](Account& account) {
                account.GetPlayer().m_nMission = progress;
                // An empty std::function throws when called, hence the test. The shape runs after
                // the progress is set, so it can still replace it.
                if (shape) shape(account.GetPlayer());
            },
            GameState::PLAY);
        return lobby;
    }
    int ShownCount(const std::string& prefix, int count) const {
        int shown = 0;
        for (int i = 0; i < count; ++i) shown += Shows(prefix + std::to_string(i)) ? 1 : 0;
        return shown;
    }
    // Both signs have to agree: a start button that is enabled under a visible lock, or disabled
    // without one, counts as locked.
    bool StartUnlocked(const Lobby& lobby) const { return lobby.m_btnBattleStart->IsEnabled() && !Shows("m_sprBattleStartLock"); }
};

// Progress minus the campaign's first mission gives the checks, held between 0 and the campaign's
// size. At 45 the third campaign has 45 - 40 = 5 checks, selects index 5, shown as 3-6, and locks
// the other 10 - 5 - 1 = 4. At 50 the selection stays at index 9.
TEST_F(BattleMenu, ACampaignShowsItsMissionsChecksAndLockByProgress) {
    const struct {
        int progress;
        const char* campaign;
        int buttons, checks, selected;
        const char* comment;
        // Decided by the campaign too: at progress 0 the second campaign selects its first
        // mission, with no lock on that tile, yet the start is locked.
        bool unlocked;
        int locks;  // tiles marked locked: every one past the next to play
    } cases[] = {
        {0, "btn_Campaign_01", 20, 0, 0, "Mission 1-1\nExterminate all enemies.\nTime limit : 3Min", true, 19},
        {0, "btn_Campaign_02", 20, 0, 0, "Mission 2-1\nExterminate all enemies.\nTime limit : 5Min", false, 19},
        {0, "btn_Campaign_03", 10, 0, 0, "Mission 3-1\nExterminate all enemies.\nTime limit : 3Min", false, 9},
        // A finished campaign offers its last mission, never one past its end.
        {20, "btn_Campaign_01", 20, 20, 19, "Mission 1-20\nExterminate all enemies.\nTime limit : 3Min", true, 0},
        {20, "btn_Campaign_02", 20, 0, 0, "Mission 2-1\nExterminate all enemies.\nTime limit : 5Min", true, 19},
        {40, "btn_Campaign_03", 10, 0, 0, "Mission 3-1\nExterminate all enemies.\nTime limit : 3Min", true, 9},
        {45, "btn_Campaign_03", 10, 5, 5, "Mission 3-6\nExterminate all enemies.\nTime limit : 3Min", true, 4},
        {50, "btn_Campaign_03", 10, 10, 9, "Mission 3-10\nExterminate all enemies.\nTime limit : 3Min", true, 0},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.campaign) + " at progress " + std::to_string(c.progress);
        const Lobby& lobby = OpenBattleMenu(c.progress);
        Tap(c.campaign);
        EXPECT_TRUE(Shows("m_objMissionBoard")) << what;
        int buttons = 0;
        for (int i = 0; i < Lobby::MISSIONS_PER_CAMPAIGN; ++i) buttons += Shows(Lobby::MissionButtonName(i)) ? 1 : 0;
        EXPECT_EQ(buttons, c.buttons) << what;
        EXPECT_EQ(ShownCount("m_sprMissionCheck_", Lobby::MISSIONS_PER_CAMPAIGN), c.checks) << what;
        EXPECT_EQ(ShownCount("m_sprMissionLock_", Lobby::MISSIONS_PER_CAMPAIGN), c.locks) << what;
        for (int i = 0; i < c.buttons; ++i) {
            const platform::Transform* number = Object(Lobby::MissionButtonName(i)).GetTransform().Find("Number");
            EXPECT_EQ(number->GetGameObject().GetComponent<platform::Label>()->GetText(), std::to_string(i + 1)) << what;
        }
        EXPECT_EQ(lobby.m_nSelectMission, c.selected) << what;
        EXPECT_EQ(TextOf("m_lbMissionComment"), c.comment) << what;
        EXPECT_EQ(StartUnlocked(lobby), c.unlocked) << what;
        // The last character of the campaign's button name, '3' for btn_Campaign_03, which gives
        // ui_button_campaign_03.
        const char digit = c.campaign[std::string(c.campaign).size() - 1];
        EXPECT_EQ(Object("m_sprMissionIcon_0").GetComponent<platform::Sprite>()->GetSpriteName(),
                  std::string("ui_button_campaign_0") + digit)
            << what;
        // A row is a launch of its own: the engine goes first, then the statics that hold the
        // game's data. The lobby reference is dead from here on.
        m_engine.reset();
        ResetGameStatics();
    }
}

TEST_F(BattleMenu, AMissionBeyondTheNextOneLocksTheStartAndACheckedOneUnlocksIt) {
    // 23 is index 3 of the second campaign, so 2-4 is the next to play. 2-5 is one too far but can
    // still be selected and described, and 2-1, cleared before, can be played again.
    const Lobby& lobby = OpenBattleMenu(23);
    Tap("btn_Campaign_02");
    EXPECT_EQ(TextOf("m_lbMissionName"), "Central town street");
    const struct {
        const char* button;
        bool unlocked;
        const char* comment;
    } presses[] = {
        {"btn_Mission_05", false, "Mission 2-5\nExterminate all enemies.\nTime limit : 5Min"},
        {"btn_Mission_04", true, "Mission 2-4\nExterminate all enemies.\nTime limit : 5Min"},
        {"btn_Mission_01", true, "Mission 2-1\nExterminate all enemies.\nTime limit : 5Min"},
    };
    for (const auto& press : presses) {
        Tap(press.button);
        EXPECT_EQ(StartUnlocked(lobby), press.unlocked) << press.button;
        EXPECT_EQ(TextOf("m_lbMissionComment"), press.comment) << press.button;
    }
}

TEST_F(BattleMenu, TheBoardUnfoldsAndFoldsInHalfASecondAndTheMapEffectsFollowTheProgress) {
    const Lobby& lobby = OpenBattleMenu(25);
    EXPECT_EQ(ShownCount("m_objCampaignRouteVFX_", 3), 2);
    EXPECT_TRUE(Shows("m_objCampaignSelectVFX_1"));
    Tap("btn_Campaign_02");
    EXPECT_EQ(ShownCount("m_objCampaignRouteVFX_", 3) + ShownCount("m_objCampaignSelectVFX_", 3), 0);
    RunUntil(m_engine->GetTime().PreciseTimeSinceStart() + 0.25);
    // The board grows by 2 a second: 0.25 s give 0.5, and one more frame adds 2 * kFrame.
    EXPECT_NEAR(Object("m_objMissionBoard").GetTransform().GetLocalScale().y, 0.5f + 2 * FlowFixture::kFrame, 0.05);
    // 0.55 s in total would give 1.1 without a limit, so this also shows that the scale stops at 1
    // and the unfolding ends.
    RunUntil(m_engine->GetTime().PreciseTimeSinceStart() + 0.3);
    EXPECT_FLOAT_EQ(lobby.m_fMissionBoardScale, 1);
    EXPECT_FALSE(lobby.m_bMissionBoardScale);

    Tap("btn_CampaignClose");
    // The board stays active while it folds, still there after 0.4 s and gone after 0.55.
    RunUntil(m_engine->GetTime().PreciseTimeSinceStart() + 0.4);
    EXPECT_TRUE(Shows("m_objMissionBoard"));
    RunUntil(m_engine->GetTime().PreciseTimeSinceStart() + 0.15);
    EXPECT_FALSE(Shows("m_objMissionBoard"));
    EXPECT_EQ(ShownCount("m_objCampaignRouteVFX_", 3), 2) << "the map effects come back once the board is away";
}

// A gun counts as worn below 10: 9 in either slot asks, 10 in both does not, and an empty second
// slot is not judged.
TEST_F(BattleMenu, WornGunsAskFirstAndNoStartsWithThem) {
    const struct {
        int slot0Durability;
        int slot1Id;  // 0: empty
        int slot1Durability;
        bool asks;
    } cases[] = {
        {10, 0, 0, false},
        {10, 2002, 10, false},
        {9, 2002, 10, true},
        {10, 2002, 9, true},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.slot0Durability) + "/" + std::to_string(c.slot1Durability);
        OpenBattleMenu(0, [&c](Player& player) {
            player.SetInvenWeaponDur(2001, c.slot0Durability);
            if (c.slot1Id > 0) {
                Wear(player, 1, c.slot1Id);
                player.SetInvenWeaponDur(c.slot1Id, c.slot1Durability);
            }
        });
        Tap("btn_Campaign_01");
        Tap("btn_CampaignStart");
        EXPECT_EQ(Shows("m_objMessageBox"), c.asks) << what;
        if (c.asks) {
            Tap("btn_No");
            // No turns down the question, not the battle: 9 goes to 4 and 10 goes to 5, the usual
            // charge.
            EXPECT_EQ(Current().GetInvenWeaponDur(2001), c.slot0Durability - 5) << what << ": started with the worn gun";
        }
        EXPECT_EQ(DataManager::Instance().m_nGameMode, GameMode::STORY) << what;
        m_engine.reset();
        ResetGameStatics();
    }
}

TEST_F(BattleMenu, ABattleIsChargedOnceHoweverManyPressesItsInterstitialNeeds) {
    const struct {
        const char* location;
        platform::SimulatedAdKind kind;
        int pressesToLeave;
    } cases[] = {
        {"kr", platform::SimulatedAdKind::Interstitial, 2},
        {"cn", platform::SimulatedAdKind::Video, 3},
    };
    for (const auto& c : cases) {
        int stack = 0;
        // An empty fill keeps the ad from being ready, so the first press cannot leave the lobby
        // and the later ones put the single charge to the test.
        m_beforeLobby = [&c](platform::Engine& engine) { engine.GetSimulatedAds().SetFill(c.kind, platform::AdFill::Empty); };
        OpenBattleMenu(0, [&](Player& player) {
            player.SetInvenWeaponDur(2001, 40);
            player.SetEquipWeaponID(3, 7001);
            player.AddInvenAttachment(7001);
            player.AddInvenAttachment(7001);
            stack = player.GetInvenWeapon(7001).nStack;
        });
        // Set before the first press, since the location decides which kind of ad the start waits
        // for and so how many presses it takes: 2 for kr, 3 for cn.
        DataManager::Instance().GetAccount().SetLocation(c.location);
        Tap("btn_Campaign_01");
        for (int press = 1; press <= c.pressesToLeave; ++press) {
            EXPECT_EQ(m_engine->GetSceneName(), "Lobby") << c.location << " before press " << press;
            Tap("btn_CampaignStart");
            RunFrames(1);
        }
        EXPECT_EQ(m_engine->GetSceneName(), "Loading") << c.location;
        const platform::Result<SaveData> saved = SaveData::LoadGameData(SAVE::FILE, SaveLocation::Desktop(m_folder.Path().string()));
        ASSERT_TRUE(saved) << saved.error();
        const Player& saved0 = saved.value().GetAccount().GetPlayer();
        // The cast gives both pointers one type, which the braced list needs. 40 has to read 35
        // after two or three presses; a charge per press would leave 30 or 25.
        for (const Player* player : {static_cast<const Player*>(&Current()), &saved0}) {
            EXPECT_EQ(player->GetInvenWeaponDur(2001), 35) << c.location << ": durability charged once, and saved";
            EXPECT_EQ(player->GetInvenWeapon(7001).nStack, stack - 1) << c.location << ": one attachment used";
        }
        DataManager& data = DataManager::Instance();
        // The campaign is stored counting from 1, the mission from 0.
        EXPECT_EQ(data.m_nSelectCampaign, 1);
        EXPECT_EQ(data.m_nSelectMission, 0);
        EXPECT_EQ(data.m_nGameMode, GameMode::STORY);
        m_engine.reset();
        ResetGameStatics();
    }
}

TEST_F(BattleMenu, AStartPressedAgainWithOtherEquipmentChargesThatInsteadOfTheFirst) {
    // The first press finds no interstitial ready and stays; the player swaps the rifle first.
    m_beforeLobby = [](platform::Engine& engine) {
        engine.GetSimulatedAds().SetFill(platform::SimulatedAdKind::Interstitial, platform::AdFill::Empty);
    };
    OpenBattleMenu(0, [](Player& player) {
        player.LockInvenWeapon(2002, false);
        player.SetInvenWeaponDur(2002, 300);
        player.SetEquipWeaponID(3, 7001);
        player.AddInvenAttachment(7001);
        player.AddInvenAttachment(7001);
    });
    const int pieces = Current().GetInvenWeapon(7001).nStack;
    const int rifleBefore = Current().GetInvenWeaponDur(2001);
    Tap("btn_Campaign_01");
    Tap("btn_CampaignStart");
    ASSERT_EQ(m_engine->GetSceneName(), "Lobby");
    // Charged at once, although the lobby stays; this is the charge the second start has to give
    // back.
    EXPECT_EQ(Current().GetInvenWeaponDur(2001), rifleBefore - 5);
    Tap("btn_BackMenu");
    Tap("btn_Inventory");
    const Lobby& lobby = *m_engine->Find("UI Root")->GetComponent<Lobby>();
    // The button is found by the id in its child label, so the test does not depend on the order
    // of the inventory.
    for (const auto& button : lobby.m_btnInventory) {
        const platform::Transform* id = button->GetGameObject().GetTransform().Find("id");
        if (id->GetGameObject().GetComponent<platform::Label>()->GetText() == "2002") Tap(button->GetGameObject().GetName());
    }
    Tap("m_btnEquip");
    ASSERT_EQ(Current().GetEquipWeapon(0).nID, 2002);
    Tap("btn_BackMenu");
    Tap("btn_Battle");
    Tap("btn_Campaign_01");
    Tap("btn_CampaignStart");
    RunFrames(1);
    EXPECT_EQ(m_engine->GetSceneName(), "Loading");
    const platform::Result<SaveData> saved = SaveData::LoadGameData(SAVE::FILE, SaveLocation::Desktop(m_folder.Path().string()));
    ASSERT_TRUE(saved) << saved.error();
    const Player& player = saved.value().GetAccount().GetPlayer();
    EXPECT_EQ(player.GetInvenWeaponDur(2001), rifleBefore) << "the rifle left behind gets its durability back";
    EXPECT_EQ(player.GetInvenWeaponDur(2002), 295) << "the rifle that goes in is charged";
    // The attachment stays on through the swap; using it on both presses would leave pieces - 2.
    EXPECT_EQ(player.GetInvenWeapon(7001).nStack, pieces - 1) << "one attachment used for one battle";
}

}  // namespace
