// Characters and levels in whole runs against the real game server: a player unlocks the second
// character with exactly 30,000 gems and selects it with a second press, or is refused one gem
// short; experience earned in a battle turns into one level with its popup over the battle menu,
// and the next launch grants no more; the top level stays pinned at its threshold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/DataManager.h"
#include "state/GameState.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/ServerReports.h"

namespace {

// The slash and the closing quote make the name match as a whole last path part: "m_lbLevel" does
// not find "m_lbLevelUp". An object with no parent in its path is not found.
bool Shown(const std::string& dump, const std::string& object) {
    return dump.find("/" + object + "\"") != std::string::npos;
}

// One starting balance and everything that must follow from it. The test body is shared, so what
// differs between a purchase and a refusal has to be in here.
struct UnlockCase {
    const char* what;
    int free, paid;
    const char* script;  // after the press on the locked character's select button
    bool unlocked;
    // The money reports expected on the server, in order; empty when nothing may be spent.
    std::vector<std::string> stored;
};

// googletest finds this by argument-dependent lookup and names a failing case by its words instead
// of dumping the struct's bytes.
void PrintTo(const UnlockCase& c, std::ostream* out) { *out << c.what; }

class CharacterUnlock : public GameRun, public ::testing::WithParamInterface<UnlockCase> {};

// The shared steps show the first character, move to the locked second one, read its price and
// press select once. The case's script then continues from that press, either to the second press
// or through the refusal message.
TEST_P(CharacterUnlock, TheSecondCharacterCosts30000GemsAndASecondPressSelectsIt) {
    const UnlockCase& c = GetParam();
    ASSERT_TRUE(m_server.Running());
    Launch launch{.deviceId = "character-player"};
    // Capturing by reference is enough, as the parameter outlives the Play call below. The gems
    // are added before the first scene, so the lobby already opens with them.
    launch.beforeFirstScene = [&c] {
        Account& account = DataManager::Instance().GetAccount();
        account.AddFreeCash(c.free);
        account.AddCash(c.paid);
    };
    // The closing frames come after the case's script and give its last reports time to go out.
    const RunOutcome run = Play(std::string(kFromTitleToLobby) +
                                    "tap btn_Character\n"
                                    "expect m_lbCharSelectButtonText \"CHARACTER SELECT\"\n"
                                    "tap btn_CharSelectRT\n"
                                    "expect m_lbCharSelectButtonText 30,000\n"
                                    "tap btn_CharSelect\n" +
                                    c.script + "frames 10\n",
                                launch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;

    EXPECT_EQ(StoredMoneyReports(ServerShows("character-player")), c.stored);
    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    const Account& account = save.value().GetAccount();
    EXPECT_EQ(account.m_bOpenCharacter[1], c.unlocked);
    // Slot 1 needs the second press: the unlock alone still shows Char_01, as the first case's
    // script checks.
    EXPECT_EQ(account.GetCharSlot(), c.unlocked ? 1 : 0);
    // The successful case holds exactly the price, so both purses end at 0; a refusal must leave
    // both untouched.
    EXPECT_EQ(account.GetFreeCash(), c.unlocked ? 0 : c.free);
    EXPECT_EQ(account.GetCash(), c.unlocked ? 0 : c.paid);
}

// The first case pays 10,000 free gems and takes the remaining 20,000 from the paid ones, hence
// two reports in that order. The second has 9,999 + 20,000 = 29,999, one short, so the message
// appears, the price stays on the button and no report is stored.
INSTANTIATE_TEST_SUITE_P(
    Balances, CharacterUnlock,
    ::testing::Values(UnlockCase{"exactly 30,000 gems, free ones first", 10000, 20000,
                                 "expect m_lbCharSelectButtonText \"Character Select\"\n"
                                 "frames 1\n"
                                 "expect m_lbGem 0\n"
                                 "expect m_sprCharPic Char_01\n"
                                 "tap btn_CharSelect\n"
                                 "expect m_sprCharPic Char_02\n",
                                 true,
                                 {"type 2 value -10000", "type 1 value -20000"}},
                      UnlockCase{"29,999 gems", 9999, 20000,
                                 "expect m_lbMessage \"Not enough gems.\"\n"
                                 "tap btn_OK\n"
                                 "expect m_lbCharSelectButtonText 30,000\n"
                                 "expect m_lbGem 29,999\n",
                                 false,
                                 {}}));

using CharacterLevel = GameRun;

// Two launches on one account: the first turns experience into a level, the second proves that the
// level and its popup are not granted again.
TEST_F(CharacterLevel, ABattlesExperienceGivesOneLevelWithItsPopupOverTheBattleMenu) {
    ASSERT_TRUE(m_server.Running());
    // Starting in the lobby skips the title, so the state set below is what the lobby finds.
    Launch fromBattle{.deviceId = "level-player", .firstScene = "Lobby"};
    fromBattle.beforeFirstScene = [] {  // the lobby as a battle's result leaves it
        DataManager& data = DataManager::Instance();
        data.m_nGameState = GameState::PLAY;
        // Enough for level 2 with some left over; the save must show 500 afterwards, not 12,000
        // less a cost.
        data.GetAccount().GetPlayer().SetExp(12000);
    };
    const RunOutcome battle = Play("frames 1\n"
                                   "expect m_lbLevelUp \"LEVEL 2\"\n"
                                   "expect m_lbLevelUpCharacter Mission_End_Char_01\n"
                                   "dump\n"
                                   "tap btn_LevelUpClose\n"
                                   "dump\n",
                                   fromBattle);
    ASSERT_EQ(battle.status, 0) << battle.err << battle.out;
    const std::vector<std::string> dumps = Dumps(battle.out);
    // One dump with the popup open and one after closing it; the indexes below rely on exactly
    // two.
    ASSERT_EQ(dumps.size(), 2U) << battle.out;
    EXPECT_TRUE(Shown(dumps[0], "btn_Campaign_01")) << "the battle menu, under the popup";
    EXPECT_FALSE(Shown(dumps[0], "m_objCampaignRouteVFX_0")) << "the popup hides the campaign effects";
    EXPECT_FALSE(Shown(dumps[1], "m_lbLevelUp"));
    EXPECT_TRUE(Shown(dumps[1], "m_objCampaignRouteVFX_0")) << "closing it shows them again";
    platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    EXPECT_EQ(save.value().GetAccount().GetPlayer().GetLevel(), 2);
    EXPECT_EQ(save.value().GetAccount().GetPlayer().GetExp(), 500) << "the surplus is dropped";

    // The same device id continues the saved account, this time through the title and without the
    // PLAY state or new experience.
    const RunOutcome next = Play(std::string(kFromTitleToLobby) + "tap btn_Battle\ndump\n", {.deviceId = "level-player"});
    ASSERT_EQ(next.status, 0) << next.err << next.out;
    EXPECT_FALSE(Shown(next.out, "m_lbLevelUp")) << "no level without new experience";
    // Read after both launches, so it covers the level-up and the launch that followed.
    EXPECT_TRUE(StoredMoneyReports(ServerShows("level-player")).empty()) << "levels cost nothing";
    // Read again, since the result above still holds the first launch's save.
    save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    EXPECT_EQ(save.value().GetAccount().GetPlayer().GetLevel(), 2);
    EXPECT_EQ(save.value().GetAccount().GetPlayer().GetExp(), 500);
}

TEST_F(CharacterLevel, TheTopLevelsExperienceIsPinnedAtItsThreshold) {
    ASSERT_TRUE(m_server.Running());
    Launch launch{.deviceId = "top-player"};
    launch.beforeFirstScene = [] {
        Player& player = DataManager::Instance().GetAccount().GetPlayer();
        player.SetLevel(18);
        // A value far from the threshold, so that the full gauge and the saved 430110 can only
        // come from the pinning.
        player.SetExp(7);
    };
    const RunOutcome run = Play(std::string(kFromTitleToLobby) + "tap btn_Battle\nexpect m_lbLevel Lv.18\ndump\n", launch);
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_FALSE(Shown(run.out, "m_lbLevelUp"));
    // The gauge must be full although 7 was set, which shows the pinning on the screen as well as
    // in the save.
    EXPECT_TRUE(Contains(run.out, R"("path": "UI Root/m_TopInfo/m_sprExp", "kind": "sprite", "sprite": "ui_gauge_exp", "fill": 1)"));
    const platform::Result<SaveData> save = ReadSave();
    ASSERT_TRUE(save) << save.error();
    EXPECT_EQ(save.value().GetAccount().GetPlayer().GetExp(), 430110);
}

}  // namespace
