// The end of a battle on the real maps: the four outcomes with their captions, pages and gems,
// the reward video's tripled gold, campaign progress and the endless records, and leaving with
// the earnings paid, reported and saved once.

#include <algorithm>
#include <filesystem>
#include <string>

#include "battle/enemy/BattleMessages.h"
#include "platform/ui/PlayerActions.h"
#include "state/SAVE.h"
#include "state/SaveData.h"
#include "state/SceneNames.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/RequestNumber.h"

namespace {

// Drives a battle to its result page and checks the money and progress that come out of it. A test
// starts a map with Play, writes the battle's running figures into Data(), ends the fight through
// EndBattle and reads the labels. The figures must be in place before the ending, because the page
// is built from them while EndBattle runs. Tests about payment then tap m_btnLobby, since the
// account and its saved copy change on leaving and not when the page appears. Data() is shared by
// the test, the battle and the account, so values left in it carry through a whole test.
class Results : public BattleFixture {
protected:
    enum class End { LastKill, Death, TimeOut };

    // Brings on the chosen ending through the battle's own inputs and runs until the result page
    // is up. The ASSERT sits in a void helper, so its failure returns from here only and the
    // calling test still runs its remaining checks.
    void EndBattle(PlayManager& manager, End end) {
        switch (end) {
            case End::LastKill: Data().m_bResultScreen = true; break;  // as the campaign's last kill does
            case End::Death: m_engine->Find("playerController")->SendMessage(Damage, 1e6f); break;
            case End::TimeOut: manager.m_fPlayTimer = 0.01f; break;
        }
        RunFor(4.1);  // the standby and the panel's turn
        ASSERT_TRUE(manager.m_bResultView);
    }
};

const BattleChoice kCampaign{.campaign = 1, .mission = 0};
const BattleChoice kWaves{.mode = GameMode::UNLIMIT, .campaign = 1};

TEST_F(Results, EachOutcomeHasItsCaptionPageAndGems) {
    // Death ends an endless battle as a success but a campaign mission as a failure, while running
    // out of time fails both. The gems column of the lost rows is never compared, as the loop
    // reads that label only on success.
    const struct {
        const char* what;
        const char* map;
        BattleChoice choice;
        End end;
        int headShots, headHits;
        const char* caption;
        bool success;
        const char* gems;
    } cases[] = {
        {"campaign won", "Factory", kCampaign, End::LastKill, 7, 12, "Mission Complete", true, "Gem 12"},
        {"campaign lost by death", "Factory", kCampaign, End::Death, 7, 12, "Mission Failed", false, ""},
        {"campaign lost by time", "ShoppingMall", {.campaign = 2, .mission = 20}, End::TimeOut, 7, 12, "Mission Failed", false, ""},
        {"endless over", "BaseInterrior", kWaves, End::Death, 14, 0, "Mission End", true, "Gem 2"},
        {"endless over, few head shots", "BaseInterrior", kWaves, End::Death, 4, 0, "Mission End", true, "Gem 0"},
        {"endless out of time", "BaseInterrior", kWaves, End::TimeOut, 14, 0, "Mission Failed", false, ""},
    };
    for (const auto& c : cases) {
        PlayManager& manager = Play(c.map, c.choice);
        if (c.choice.mode != GameMode::STORY) RunFor(4.1);  // into the first fight, where the timer runs
        Data().m_nHeadShot = c.headShots;
        Data().m_nHeadCount = c.headHits;
        Data().m_nGold = 77;
        EndBattle(manager, c.end);
        EXPECT_EQ(TextOf("m_lbCompleteText"), c.caption) << c.what;
        EXPECT_EQ(Shows("m_objResultEnd"), c.success) << c.what;
        EXPECT_EQ(Shows("m_objResultFailed"), !c.success) << c.what;
        EXPECT_EQ(Shows("m_objResultEndVFX"), c.success) << c.what;
        EXPECT_EQ(manager.m_bMissionFaild, !c.success) << c.what;
        if (c.success) {
            EXPECT_EQ(TextOf("m_lbResultEndGem"), c.gems) << c.what;
        }
        // Success and failure pages have gold labels of their own, and both must show the full 77:
        // a lost battle keeps its gold.
        EXPECT_EQ(TextOf(c.success ? "m_lbResultEndGold" : "m_lbResultFaildGold"), "Gold 77") << c.what;
    }
}

TEST_F(Results, TheRewardVideoTriplesTheGoldOnceAndTheGemsFromTheNextFrame) {
    PlayManager& manager = Play("Factory", kCampaign);
    Data().m_nHeadShot = 7;
    Data().m_nHeadCount = 12;
    Data().m_nGold = 100;
    EndBattle(manager, End::LastKill);
    EXPECT_EQ(TextOf("m_lbResultEndGem"), "Gem 12");
    manager.m_Ads.m_bAdReward = true;  // the video paid out
    // The gold triples first and the gem label follows a frame later, so one frame would be too
    // few. A second tripling in these frames would show as 900 gold instead of 300.
    RunFrames(2);
    EXPECT_EQ(Data().m_nGold, 300);
    EXPECT_EQ(TextOf("m_lbResultEndGold"), "Gold 300");
    EXPECT_EQ(TextOf("m_lbResultEndGem"), "Gem 36");
    EXPECT_FALSE(manager.m_btnReward3X->IsEnabled());
}

TEST_F(Results, AWonMissionUnlocksTheNextOnlyWhenItWasTheFurthestOnceItsEarningsArePaid) {
    const struct {
        // In order: replaying mission 2 with progress at 7 changes nothing, winning mission 7 at
        // progress 7 moves it to 8, the very first mission moves it from 0 to 1, and mission 24 in
        // the second campaign is already behind progress 25.
        int progress, mission, after;
    } cases[] = {{7, 2, 7}, {7, 7, 8}, {0, 0, 1}, {25, 24, 25}};
    for (const auto& c : cases) {
        // Missions are numbered from 0 straight through the campaigns, twenty to each: 7 / 20 + 1
        // is campaign 1, 24 / 20 + 1 is campaign 2.
        const int campaign = c.mission / 20 + 1;
        PlayManager& manager =
            Play(campaign == 1 ? "Factory" : "ShoppingMall", {.campaign = campaign, .mission = c.mission, .progress = c.progress});
        EndBattle(manager, End::LastKill);
        EXPECT_EQ(Data().GetAccount().GetPlayer().m_nMission, c.progress) << "the page alone unlocks nothing";
        Tap("m_btnLobby");
        EXPECT_EQ(Data().GetAccount().GetPlayer().m_nMission, c.after) << c.progress << " " << c.mission;
        EXPECT_EQ(SavedAccount().GetPlayer().m_nMission, c.after) << c.progress << " " << c.mission;
    }
}

TEST_F(Results, EndlessRecordsAreEachRaisedOnTheirOwnAndNeverLowered) {
    // This reference is taken before the map starts and read after leaving it, so the account has
    // to stay the same object throughout.
    Account& account = Data().GetAccount();
    account.m_nScore = 5000;
    account.m_nKills = 3;
    account.m_nHeadShot = 10;
    account.m_nWave = 2;
    account.m_nTime = 50;
    PlayManager& manager = Play("BaseInterrior", kWaves);
    RunFor(4.1);
    // The new figures fall on both sides of the old records: score 4000 and 2 head shots are below
    // 5000 and 10 and must not replace them, while 9 kills and wave 3 beat 3 and 2.
    Data().m_nScore = 4000;
    Data().m_nKill = 9;
    Data().m_nHeadShot = 2;
    Data().m_nWave = 3;
    manager.m_fPlayTimer = 61.7f;
    EndBattle(manager, End::Death);
    Tap("m_btnLobby");
    EXPECT_EQ(account.m_nScore, 5000);
    EXPECT_EQ(account.m_nKills, 9);
    EXPECT_EQ(account.m_nHeadShot, 10);
    EXPECT_EQ(account.m_nWave, 3);
    // The timer may run on during EndBattle's 4.1 seconds: 61.7 - 4.1 leaves 57.6, hence 57 at the
    // least, and 61 if it stops at once. Either beats the old record of 50.
    EXPECT_GE(account.m_nTime, 57) << "the whole seconds left on the wave timer";
    EXPECT_LE(account.m_nTime, 61);
}

TEST_F(Results, LeavingPaysReportsAndSavesOnceHoweverOftenTheButtonIsPressed) {
    PlayManager& manager = Play("Factory", kCampaign);
    Data().m_nGold = 120;
    Data().m_nHeadShot = 5;  // 7 gems
    Data().m_nExp = 30;
    const int expBefore = Data().GetAccount().GetPlayer().GetExp();
    EndBattle(manager, End::LastKill);
    // The loop stops once the loading scene is up, so further presses are made only while the
    // battle scene is still there.
    for (int press = 0; press < 3 && m_engine->GetSceneName() != SceneNames::Loading.value; ++press) Tap("m_btnLobby");
    RunFrames(2);
    EXPECT_EQ(m_engine->GetSceneName(), SceneNames::Loading.value);
    const Account& account = Data().GetAccount();
    // Gold and gems are compared outright, which relies on the account starting with none, while
    // experience is compared with its earlier value. A second payment would show here as 240 gold.
    EXPECT_EQ(account.GetGold(), 120);
    EXPECT_EQ(account.GetFreeCash(), 7);
    EXPECT_EQ(account.GetPlayer().GetExp(), expBefore + 30);
    const std::vector<std::string> targets = ServerTargets();
    EXPECT_EQ(std::count_if(targets.begin(), targets.end(),
                            [](const std::string& target) {
                                return WithoutRequestNumber(target) == "/kestrune/updatePlay.php?id=device-under-test&type=0&stage=1";
                            }),
              1);
    EXPECT_EQ(SavedAccount().GetGold(), 120);
    EXPECT_NE(m_log.find(m_server.Url("/kestrune/updatePlay.php?id=device-under-test&type=0&stage=1")), std::string::npos)
        << "the mission report's URL is logged before it goes: " << m_log;
}

TEST_F(Results, AResultWhoseSaveFailsKeepsItsPageSayingSoAndPaysOnceTriedAgain) {
    PlayManager& manager = Play("Factory", kCampaign);
    Data().m_nGold = 120;
    EndBattle(manager, End::LastKill);
    const std::filesystem::path save = SaveData::pathForDocumentsFile(SAVE::FILE, Data().GetSaveSettings().location);
    std::filesystem::remove(save);
    // The inner directory keeps the one at the save's path from being empty, so a file can be
    // neither written there nor renamed over it.
    std::filesystem::create_directories(save / "in the way");  // nothing can replace the save
    Tap("m_btnLobby");
    RunFrames(2);
    EXPECT_EQ(m_engine->GetSceneName(), "Factory") << "the page stays";
    EXPECT_TRUE(Shows("m_lbResultSaveFailed"));
    EXPECT_EQ(TextOf("m_lbResultSaveFailed"), Data().GetTextData().GetComment(1110).value_or("?"));
    EXPECT_EQ(Data().GetAccount().GetGold(), 0) << "nothing paid";
    EXPECT_EQ(Data().GetAccount().GetPlayer().m_nMission, 0) << "nothing unlocked";
    EXPECT_TRUE(manager.m_btnReward3X->IsEnabled()) << "the reward video is still worth watching";
    for (const std::string& target : ServerTargets()) EXPECT_EQ(target.find("updatePlay.php"), std::string::npos) << target;

    std::filesystem::remove_all(save);
    ASSERT_EQ(platform::Tap(*m_engine, "m_btnLobby"), platform::Reach::Reached);  // seen before the scene goes
    EXPECT_FALSE(Shows("m_lbResultSaveFailed"));
    EXPECT_FALSE(manager.m_btnReward3X->IsEnabled()) << "tripling after the payment would pay nothing";
    RunFrames(2);
    // 120 and not 240: the failed attempt left nothing behind for the second one to add to.
    EXPECT_EQ(SavedAccount().GetGold(), 120);
    EXPECT_EQ(SavedAccount().GetPlayer().m_nMission, 1);
}

TEST_F(Results, AFailedMissionPaysItsGoldButNoGemsOrExperience) {
    PlayManager& manager = Play("Factory", kCampaign);
    Data().m_nGold = 50;
    // Head shots and experience are set above zero so that a payment made by mistake would show.
    Data().m_nHeadShot = 10;
    Data().m_nExp = 30;
    const int expBefore = Data().GetAccount().GetPlayer().GetExp();
    EndBattle(manager, End::Death);
    for (int press = 0; press < 3 && m_engine->GetSceneName() != SceneNames::Loading.value; ++press) Tap("m_btnLobby");
    EXPECT_EQ(Data().GetAccount().GetGold(), 50);
    EXPECT_EQ(Data().GetAccount().GetFreeCash(), 0);
    EXPECT_EQ(Data().GetAccount().GetPlayer().GetExp(), expBefore);
}

TEST_F(Results, DamageAfterTheLastKillLeavesTheMissionWon) {
    PlayManager& manager = Play("Factory", kCampaign);
    Data().m_bResultScreen = true;
    // This frame lets the win register before the damage arrives. EndBattle can't be used here,
    // because the blow has to land between the win and the page.
    RunFrames(1);
    m_engine->Find("playerController")->SendMessage(Damage, 1e6f);
    RunFor(4.1);
    EXPECT_FALSE(Data().m_bPlayerDead);
    EXPECT_EQ(TextOf("m_lbCompleteText"), "Mission Complete");
    EXPECT_TRUE(manager.m_bResultView);
}

}  // namespace
