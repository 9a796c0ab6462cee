// The lobby's frame around its screens: where it opens, the menu switch, the one message box,
// the account bar, the loading picture, the server's silence, and the account it starts from.

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "net/PHP.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/device/Device.h"
#include "state/GameState.h"
#include "state/SceneNames.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using LobbyMenu = LobbyFixture;

// The state left by the previous scene decides which menu opens. The fixture writes it before the
// scene starts; the lobby reads it and then overwrites it with its own, so the choice is made once
// per opening.
TEST_F(LobbyMenu, OpensOnTheTopMenuOrOnTheBattleMenuWhenEnteredFromABattle) {
    const struct {
        int gameState;
        // The hidden names matter as much as the shown ones, as a panel left active would lie over
        // the menu that was opened.
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {GameState::TITLE, {"m_menuTop", "btn_Battle"}, {"m_menuBattle", "m_TopInfo", "m_objMessageBox", "m_objCredit"}},
        {GameState::PLAY,
         {"m_menuBattle", "m_TopInfo", "m_objBattleTabCampaign", "m_objCampaignRouteVFX_0"},
         {"m_menuTop", "m_objMissionBoard", "m_objBattleTabInfinity", "m_objBattleTabRank", "m_objLoading"}},
    };
    for (const auto& c : cases) {
        const Lobby& lobby = OpenLobby({}, c.gameState);
        for (const std::string& name : c.shown) EXPECT_TRUE(Shows(name)) << c.gameState << ": " << name;
        for (const std::string& name : c.hidden) EXPECT_FALSE(Shows(name)) << c.gameState << ": " << name;
        EXPECT_EQ(DataManager::Instance().m_nGameState, GameState::LOBBY);
        // The campaign tab is open only when the lobby starts on the battle menu, so its button is
        // checked in that case alone.
        if (c.gameState == GameState::PLAY) {
            EXPECT_FALSE(lobby.m_btnCampaignTab->IsEnabled()) << "the open tab's button is disabled";
            EXPECT_EQ(platform::Tap(*m_engine, "tab_Campaign"), platform::Reach::Disabled);
        }
        m_engine.reset();
        ResetGameStatics();
    }
}

TEST_F(LobbyMenu, MainMenuButtonsSwitchMenusAndTheShownMenusOwnButtonChangesNothing) {
    Lobby& lobby = OpenLobby();
    Tap("btn_Character");
    EXPECT_TRUE(Shows("m_menuCharacter"));
    EXPECT_TRUE(Shows("m_objCharacter_0"));
    EXPECT_FALSE(Shows("m_objCharacter_1"));
    EXPECT_EQ(TextOf("m_lbCharSelectButtonText"), "CHARACTER SELECT");
    // Setting up the character menu would put the selection back, so a value that differs from the
    // start shows whether the second press ran the setup again.
    lobby.m_nCharSelect = 2;  // the player browses to another character
    // The handler is called directly and picks the menu from the name of the object it is given,
    // which is why a background object can stand in as an unknown button below.
    lobby.OnPressMainMenu(Object("btn_Character"));
    EXPECT_EQ(lobby.m_nCharSelect, 2) << "the open menu is not set up again";
    lobby.OnPressMainMenu(Object("Background"));  // an unknown name does nothing
    EXPECT_EQ(lobby.m_eLobbyStatus, LOBBY_STATUS::e_CHARACTER);

    Tap("btn_BackMenu");
    EXPECT_TRUE(Shows("m_menuTop"));
    EXPECT_FALSE(Shows("m_TopInfo"));
    Tap("btn_Store");
    EXPECT_TRUE(Shows("m_menuStore"));
    EXPECT_TRUE(Shows("m_objStoreTabRandomBox"));
    EXPECT_FALSE(Shows("m_objStoreTabBuyGold"));
    EXPECT_EQ(TextOf("m_lbStoreAttachComment"), lobby.GetText(5002));
    EXPECT_TRUE(m_engine->GetSimulatedAds().BannerShowing()) << "the store shows the banner";
    Tap("btn_BackMenu");
    // Leaving the store has to take the banner down; nothing else in this walk would hide it.
    EXPECT_FALSE(m_engine->GetSimulatedAds().BannerShowing());
    Tap("btn_Inventory");
    EXPECT_TRUE(Shows("m_menuInventory"));
    EXPECT_TRUE(Shows("m_TopInfo"));
}

TEST_F(LobbyMenu, TheExitBoxQuitsOnYesAndOnlyClosesOnNo) {
    const Lobby& lobby = OpenLobby();
    Tap("btn_Exit");
    EXPECT_TRUE(Shows("m_objMessageBox"));
    EXPECT_TRUE(Shows("btn_Yes") && Shows("btn_No"));
    EXPECT_FALSE(Shows("btn_OK"));
    EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(5001));
    EXPECT_EQ(lobby.m_strMessage, lobby.GetText(5001));
    Tap("btn_No");
    EXPECT_FALSE(Shows("m_objMessageBox"));
    EXPECT_FALSE(m_engine->GetDevice().QuitRequested());
    // The box is opened afresh, since No has closed it, and this time the answer must reach the
    // device as a quit request.
    Tap("btn_Exit");
    Tap("btn_Yes");
    EXPECT_TRUE(m_engine->GetDevice().QuitRequested());
}

TEST_F(LobbyMenu, AnOpenBoxTakesTheTapsMeantForWhatLiesUnderItAndItsAnswerIsItsOwn) {
    // Entering from a battle puts the battle menu up at once, so its tabs can be tapped.
    // Durability 9 of 300 is low enough for the start button to ask for a repair, and that second
    // question is what could overwrite the first.
    Lobby& lobby = OpenLobby([](Account& account) { account.GetPlayer().SetInvenWeaponDur(2001, 9); }, GameState::PLAY);
    Tap("tab_Infinity");
    lobby.SetMessageBox(true, MessageBoxType::e_YESNO, "Leave?", MESSAGE_TYPE::e_LobbytoExit);
    // The box must cover the start button. If the tap went through, the worn gun would change the
    // message type to the repair question while the player still reads the one about leaving, and
    // Yes would then do the wrong thing.
    EXPECT_EQ(platform::Tap(*m_engine, "btn_InfinityStart"), platform::Reach::Covered);
    EXPECT_EQ(lobby.m_eMessageType, MESSAGE_TYPE::e_LobbytoExit) << "the box still asks its own question";
    Tap("btn_No");
    EXPECT_FALSE(m_engine->GetDevice().QuitRequested());
    Tap("btn_InfinityStart");  // a worn gun asks for a repair
    EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(1002));
    EXPECT_EQ(lobby.m_eMessageType, MESSAGE_TYPE::e_RepairWeapon);
    Tap("btn_Yes");
    // The type left by the earlier box must not survive into this one, or Yes would quit instead
    // of opening the inventory.
    EXPECT_FALSE(m_engine->GetDevice().QuitRequested());
    EXPECT_TRUE(Shows("m_menuInventory")) << "yes on the repair box opens the inventory";
}

TEST_F(LobbyMenu, TheTopBarShowsTheAccountWithThousandsSeparators) {
    OpenLobby([](Account& account) {
        account.SetGold(240000);
        account.SetCash(1234);
        // Paid and free gems are kept apart but shown as one sum: 1,234 + 5,678 = 6,912.
        account.AddFreeCash(5678);
        account.SetName("Kim");
        account.GetPlayer().SetLevel(3);
        // A quarter of what level 3 needs, in whole numbers. The division may drop a remainder,
        // hence the tolerance on the gauge below.
        account.GetPlayer().SetExp(account.GetMaxExp(3) / 4);
    });
    Tap("btn_Battle");
    EXPECT_EQ(TextOf("m_lbGold"), "240,000");
    EXPECT_EQ(TextOf("m_lbGem"), "6,912");
    EXPECT_EQ(TextOf("m_lbName"), "Kim");
    EXPECT_EQ(TextOf("m_lbLevel"), "Lv.3");
    const auto* exp = Object("m_sprExp").GetComponent<platform::Sprite>();
    EXPECT_NEAR(exp->GetFillAmount(), 0.25f, 0.01f);
    Tap("btn_BackMenu");
    EXPECT_EQ(TextOf("m_lbCharacterName"), "Kim");
}

TEST_F(LobbyMenu, EveryStartDrawsTheLoadingPictureTheLoadingSceneWillShow) {
    std::set<int> drawn;
    OpenLobby();
    // Each pass checks the current lobby, then reloads the scene in the same engine for the next.
    // The index is kept outside the scene, so the loading scene can show the picture the lobby
    // drew.
    for (int start = 0; start < 12; ++start) {
        const int index = DataManager::Instance().m_nLoadImageIndex;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, loading_pictures::COUNT);
        drawn.insert(index);
        for (int i = 0; i < loading_pictures::COUNT; ++i) {
            const auto* picture = Object("m_texLoading_" + std::to_string(i)).GetComponent<platform::Texture>();
            EXPECT_EQ(picture->IsEnabled(), i == index) << i;
        }
        m_engine->LoadScene(SceneNames::Lobby);
        RunFrames(2);
    }
    // Asks only for two different pictures, to keep chance out of it. Even with two equally likely
    // pictures, twelve equal draws would come up about once in 2,048 runs.
    EXPECT_GT(drawn.size(), 1u) << "drawn anew each time";
}

TEST_F(LobbyMenu, AWatchedRequestWithoutAnswerShowsTheNoticeALittleAfterThirtySeconds) {
    const Lobby& lobby = OpenLobby();
    m_server.SetBehaviour(LoopbackHttpServer::Behaviour::Silent);
    // Switched on by hand, as this test sends the request itself; the notice must take the overlay
    // down, or it would go on taking the player's taps.
    Object("m_objWaiting").SetActive(true);
    PHP::Instance(*m_engine).SendPacket(m_server.Url("/kestrune/readRankList.php?id=x&option=0"), false);
    // Read right after sending, so the two checks at 29.9 and 30.2 seconds enclose the limit
    // whatever time the lobby took to open.
    const double sent = m_engine->GetTime().PreciseTimeSinceStart();
    RunUntil(sent + 29.9);
    EXPECT_FALSE(Shows("m_objMessageBox"));
    RunUntil(sent + 30.2);
    EXPECT_TRUE(Shows("m_objMessageBox"));
    EXPECT_TRUE(Shows("btn_OK"));
    EXPECT_FALSE(Shows("btn_Yes"));
    EXPECT_EQ(TextOf("m_lbMessage"), lobby.GetText(1101));
    EXPECT_FALSE(Shows("m_objWaiting"));
    m_server.Release();
}

TEST_F(LobbyMenu, WithoutASaveTheLobbyMakesAGuestAccountAndADamagedSaveIsKeptAside) {
    // No shaping function is passed, so the fixture saves nothing itself and the file found below
    // was written by the lobby.
    OpenLobby();
    const std::filesystem::path save = m_folder.Path() / "kq.bin";
    ASSERT_TRUE(std::filesystem::exists(save));
    EXPECT_TRUE(std::regex_match(DataManager::Instance().GetAccount().GetName().value_or(""),
                                 std::regex("Guest_[0-9a-z]{8}")));
    EXPECT_EQ(DataManager::Instance().GetIdentifier(), "device-under-test");
    m_engine.reset();
    ResetGameStatics();

    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the lobby opens. The engine and statics are already gone, which makes the next lobby
    // read the file instead of an account in memory.
    std::ofstream(save, std::ios::binary | std::ios::trunc) << "not a save file";
    OpenLobby();
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
        // Only the start of the name is compared, since the rest varies.
        asides += entry.path().filename().string().starts_with("kq.bin.damaged-") ? 1 : 0;
    }
    EXPECT_EQ(asides, 1) << "the damaged file is kept";
    EXPECT_TRUE(std::filesystem::exists(save)) << "and a new guest account saved";
}

}  // namespace
