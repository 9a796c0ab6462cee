// What a watched rewarded video grants. In the lobby: 50 free gems, a random box, 30 % of a
// repair (the doubled attendance reward is AttendanceTest's), each saved and reported with its
// reward value, the reward type reset. In the battle: the mission's gold tripled once.

#include <string>
#include <vector>

#include "ads/BattleAdReward.h"
#include "lobby/AdRewards.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "tests/lobby/AttendanceFixture.h"

namespace {

using AdRewards = AttendanceFixture;

// Checks what rewarded videos pay, first as plain arithmetic on durability, then in the lobby,
// then on a small battle result screen built here. A lobby test opens the lobby at a fixed time,
// presses a video button and runs frames until the reward is applied; it then compares the live
// account, the save file read back, and the requests the test server received, in order. The
// battle tests skip the lobby: their screen steps UpdateBattleAdReward each frame, which changes
// the gold held in DataManager.
TEST(RepairedDurability, AddsThirtyPercentOfTheMaximumTruncatedAtMostTheMaximum) {
    const struct {
        int durability, maximum, repaired;
    } cases[] = {
        {90, 100, 100}, {10, 100, 40}, {0, 100, 30}, {70, 100, 100}, {69, 100, 99}, {100, 100, 100},
        {5, 33, 14},    // 5 + 9.9
        {0, 7, 2},      // 2.1
        {30, 300, 120}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ad_rewards::RepairedDurability(c.durability, c.maximum), c.repaired) << c.durability << "/" << c.maximum;
    }
}

TEST_F(AdRewards, TheGemVideoAddsFiftyFreeGemsAndSendsTheMoneyReportThenTheAdReport) {
    Lobby& lobby = OpenOn("2024-05-01 12:00:00", [](Account& account) { account.SetFreeCash(7); });
    Tap("btn_Store");  // the top bar with its add-gems button shows in every menu but the top one
    WatchVideoFor("btn_AddCash");
    EXPECT_EQ(Live().GetFreeCash(), 57);
    EXPECT_TRUE(Shows("m_objBuyRandomItem"));
    EXPECT_TRUE(Shows("m_objRandomItem_7")) << "the gem display";
    EXPECT_EQ(TextOf("m_lbRandomItemComment"), "Gems x 50");
    // Read back from the file, so these checks fail if the reward only reached the account in
    // memory.
    const Account saved = SavedAccount();
    EXPECT_EQ(saved.GetFreeCash(), 57);
    EXPECT_EQ(saved.m_tAddCashTime.Format("yyyy-MM-dd HH:mm"), "2024-05-01 12:00");
    EXPECT_EQ(lobby.m_Ads.m_eADS_RewardType, ADS_REWARD::e_NONE);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"updateMoney.php?type=2&money=50", "updateADS.php?type=2"}));
}

TEST_F(AdRewards, TheRepairVideoAddsThirtyPercentOfTheMaximumUpToIt) {
    const struct {
        int durability;  // of 300, the first rifle's maximum
        int repaired;
        const char* shown;
    } cases[] = {{270, 300, "100%"}, {30, 120, "40%"}};
    // Thirty percent of 300 is 90: 270 + 90 = 360 is cut to 300, and 30 + 90 = 120 shows as 40%.
    for (const auto& c : cases) {
        OpenOn("2024-05-01 12:00:00", [&](Account& account) { account.GetPlayer().SetInvenWeaponDur(2001, c.durability); });
        Tap("btn_Inventory");
        WatchVideoFor("btn_RepairADS");
        EXPECT_EQ(SavedAccount().GetPlayer().GetInvenWeaponDur(2001), c.repaired) << c.durability;
        EXPECT_EQ(TextOf("m_lbDurability"), c.shown) << c.durability;
        EXPECT_EQ(Reports(), std::vector<std::string>{"updateADS.php?type=6"}) << c.durability;
        // Drops the engine and the statics and moves the report start forward, so the next case
        // counts only its own requests.
        NextLaunch();
    }
}

TEST_F(AdRewards, TheBoxVideoOpensAVideoBoxAndReportsOnlyTheVideo) {
    OpenOn("2024-05-01 12:00:00");
    Tap("btn_Store");
    WatchVideoFor("btn_BuyRandomBoxAD");
    EXPECT_TRUE(Shows("m_objBuyRandomItem"));
    const Account saved = SavedAccount();
    EXPECT_EQ(saved.m_tRandomBoxTime.Format("yyyy-MM-dd HH:mm"), "2024-05-01 12:00");
    EXPECT_EQ(saved.GetGold(), 0) << "a video box pays gems or an attachment, never gold";
    // Whatever the box holds, gems included, no money report goes out, unlike with the gem video.
    EXPECT_EQ(Reports(), std::vector<std::string>{"updateADS.php?type=5"});
}

TEST_F(AdRewards, AVideoThatIsNotWatchedToTheEndGrantsNothing) {
    // Must be set before OpenOn, whose hook passes it to the simulated ads ahead of the lobby.
    m_outcome = platform::AdOutcome::Skip;
    Lobby& lobby = OpenOn("2024-05-01 12:00:00");
    Tap("btn_Store");
    WatchVideoFor("btn_AddCash");
    EXPECT_EQ(Live().GetFreeCash(), 0);
    EXPECT_FALSE(Shows("m_objBuyRandomItem"));
    EXPECT_EQ(lobby.m_Ads.m_eADS_RewardType, ADS_REWARD::e_CASH) << "kept until a reward is applied";
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AdRewards, OtherRewardValuesOnlySaveAndReportWhileTheAntiTamperOnesAreLeftAlone) {
    const struct {
        int value;
        std::vector<std::string> reports;
        ADS_REWARD after;
    } cases[] = {
        {1, {"updateADS.php?type=1"}, ADS_REWARD::e_NONE},
        {9, {"updateADS.php?type=9"}, ADS_REWARD::e_NONE},  // the battle's, were it ever paid here
        {12, {}, static_cast<ADS_REWARD>(12)},
        {13, {}, static_cast<ADS_REWARD>(13)},
    };
    for (const auto& c : cases) {
        Lobby& lobby = OpenOn("2024-05-01 12:00:00");
        // A copy, since Live() returns a reference and comparing that with itself would prove
        // nothing.
        const Account before = Live();
        lobby.m_Ads.m_eADS_RewardType = static_cast<ADS_REWARD>(c.value);  // no lobby button starts these
        // Raises the flag the lobby polls, without a video; the next frame consumes it. For 12 and
        // 13 the flag is cleared too, but the type stays and nothing is sent.
        lobby.m_Ads.m_bAdReward = true;
        RunFrames(1);
        EXPECT_FALSE(lobby.m_Ads.m_bAdReward) << c.value;
        EXPECT_EQ(lobby.m_Ads.m_eADS_RewardType, c.after) << c.value;
        EXPECT_EQ(Live(), before) << c.value;
        EXPECT_EQ(Reports(), c.reports) << c.value;
        NextLaunch();
    }
}

// The battle's result screen as far as its reward video goes: the placements, the reward rate
// and the "x3" button, stepped as the battle controller steps them.
class ResultScreen : public platform::Component {
public:
    void Start() override { m_Ads.InitAds(GetEngine()); }
    void Update() override {
        UpdateBattleAdReward(m_Ads, m_nADSRewardRate, m_btnReward3X);
        m_Ads.UpdateAdInterstitial();
    }

    AdPlacements m_Ads{ADS_REWARD::e_REWARD3X, {}};
    // Multiplier of the mission's gold: 1 until the video pays, 3 after it.
    int m_nADSRewardRate = 1;
    platform::Ref<platform::Button> m_btnReward3X;
};

class BattleAdReward : public AttendanceFixture {
protected:
    // Registers a scene whose builder makes the screen and its button and links them both ways:
    // the click asks m_Ads for the video, and the reference lets the reward step disable the
    // button. The gold goes into the shared DataManager before the scene starts, so the reward has
    // something to triple.
    ResultScreen& OpenResult(int nGold) {
        platform::Engine& engine = MakeEngine();
        engine.RegisterScene("Result", [](platform::Engine& scene) {
            ResultScreen& screen = scene.CreateObject("UI Root").AddComponent<ResultScreen>();
            auto& button = scene.CreateObject("m_btnReward3X").AddComponent<platform::Button>();
            button.SetOnClick([&screen](platform::GameObject&) { screen.m_Ads.ShowRewardedADS(ADS_REWARD::e_REWARD3X); });
            screen.m_btnReward3X = &button;
        });
        DataManager::Instance().m_nGold = nGold;
        EXPECT_TRUE(engine.StartScene("Result"));
        RunFrames(4);  // the first video loads
        return *engine.Find("UI Root")->GetComponent<ResultScreen>();
    }
};

TEST_F(BattleAdReward, TheRewardVideoTriplesTheMissionsGoldOnceAndDisablesItsButton) {
    ResultScreen& screen = OpenResult(1234);
    WatchVideoFor("m_btnReward3X");
    EXPECT_EQ(DataManager::Instance().m_nGold, 3702);
    EXPECT_EQ(screen.m_nADSRewardRate, 3);
    EXPECT_FALSE(screen.m_btnReward3X->IsEnabled());
    EXPECT_EQ(platform::Tap(*m_engine, "m_btnReward3X"), platform::Reach::Disabled) << "once a battle";
    // The reward step runs on each of these frames; a second grant would turn 3702 into 11106.
    RunFrames(6);
    EXPECT_EQ(DataManager::Instance().m_nGold, 3702);
    EXPECT_EQ(screen.m_Ads.m_eADS_RewardType, ADS_REWARD::e_REWARD3X) << "the battle leaves the type";
    EXPECT_FALSE(DataManager::Instance().IsHaveSaveFile()) << "nothing saved";
    EXPECT_TRUE(Reports().empty()) << "nothing reported";
}

TEST_F(BattleAdReward, ASkippedVideoLeavesTheGoldAndTheButton) {
    ResultScreen& screen = OpenResult(500);
    // OpenResult does not go through OpenOn, so m_outcome would have no effect here and the
    // outcome is set on the engine itself, before the video is watched.
    m_engine->GetSimulatedAds().SetOutcome(platform::SimulatedAdKind::Rewarded, platform::AdOutcome::Skip);
    WatchVideoFor("m_btnReward3X");
    EXPECT_EQ(DataManager::Instance().m_nGold, 500);
    EXPECT_EQ(screen.m_nADSRewardRate, 1);
    EXPECT_TRUE(screen.m_btnReward3X->IsEnabled());
}

}  // namespace
