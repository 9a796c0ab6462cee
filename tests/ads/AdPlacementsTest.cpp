// The placements' network choice, rewarded videos and their payout, the banner, and what is
// left of them once their owner has gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/MobileAds.h"
#include "tests/ads/AdsFixture.h"

namespace {

using platform::AdFill;
using platform::AdOutcome;
using platform::SimulatedAdKind;

class AdPlacementsTest : public AdsFixture {
protected:
    // Goes through m_engine, so a case must have made its engine first. It gives access to the
    // loaded state and the event subscribers, which the shown counts cannot tell.
    platform::RewardBasedVideoAd& RewardedVideo() { return m_engine->GetMobileAds().RewardedVideo(); }
};

// "CN" and "0" prove that the location is compared exactly, case included: both are served like
// "kr".
TEST_F(AdPlacementsTest, OnlyTheLocationCnExactlySendsVideosAndInterstitialsToTheVideoAdsNetwork) {
    struct Case {
        const char* location;
        bool videoAds;
    };
    for (const Case& c : {Case{"cn", true}, Case{"CN", false}, Case{"kr", false}, Case{"0", false}}) {
        SCOPED_TRACE(c.location);
        EnterWithAds(c.location);
        Press([](AdPlacements& ads) { ads.ShowRewardedADS(ADS_REWARD::e_CASH); });
        // The interstitial comes last and runs briefly, because its end would change the scene and
        // take the placements away.
        Press([](AdPlacements& ads) { ads.ShowInterstitialAD(); }, 1);
        // On "cn" the rewarded ad and the interstitial are both of kind Video, hence 2; elsewhere
        // each network kind counts 1.
        EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Video), c.videoAds ? 2 : 0);
        EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Rewarded), c.videoAds ? 0 : 1);
        EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Interstitial), c.videoAds ? 0 : 1);
    }
}

// With a single placement available, the other kind of ad must go without rather than borrow it.
// "rewardedVideo" gives one rewarded ad and no cover; "video" gives a notice first and then one
// interstitial.
TEST_F(AdPlacementsTest, EachVideoAdsPlacementServesItsOwnKindOfAd) {
    struct Case {
        const char* placement;  // the only one the video-ads project has
        int rewardedShown;
        int interstitialShown;
    };
    for (const Case& c : {Case{"rewardedVideo", 1, 0}, Case{"video", 0, 1}}) {
        SCOPED_TRACE(c.placement);
        MakeEngine(true, {c.placement});
        Enter("cn");
        Press([](AdPlacements& ads) { ads.ShowRewardedADS(ADS_REWARD::e_CASH); });
        EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Video), c.rewardedShown);
        // The notice appears exactly when no rewarded ad was shown: 1 - 1 = 0 and 1 - 0 = 1.
        EXPECT_EQ(m_calls.noVideoNotices, 1 - c.rewardedShown);
        Press([](AdPlacements& ads) { ads.ShowInterstitialAD(); }, 1);
        // The count runs on from the first press, so the expected value is the sum of both.
        EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Video), c.rewardedShown + c.interstitialShown);
        EXPECT_EQ(m_calls.loadingCovers, c.interstitialShown);
    }
}

// Runs each outcome on both networks: Finish pays once, Skip and Fail pay nothing.
TEST_F(AdPlacementsTest, AVideoPaysOnlyWhenItWasWatchedToTheEnd) {
    struct Case {
        const char* location;
        AdOutcome outcome;
        int payouts;
    };
    const Case cases[] = {
        {"kr", AdOutcome::Finish, 1}, {"kr", AdOutcome::Skip, 0}, {"kr", AdOutcome::Fail, 0},
        {"cn", AdOutcome::Finish, 1}, {"cn", AdOutcome::Skip, 0}, {"cn", AdOutcome::Fail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " outcome " + std::to_string(static_cast<int>(c.outcome)));
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        MakeEngine().SetOutcome(c.location == std::string("cn") ? SimulatedAdKind::Video : SimulatedAdKind::Rewarded,
                                c.outcome);
        Enter(c.location);
        Press([](AdPlacements& ads) { ads.ShowRewardedADS(ADS_REWARD::e_REPAIR_WEAPON); });
        EXPECT_EQ(Owner().m_nPayouts, c.payouts);
        EXPECT_EQ(Owner().m_ePaidReward, c.payouts > 0 ? ADS_REWARD::e_REPAIR_WEAPON : ADS_REWARD::e_NONE);
        EXPECT_EQ(Placements().m_eADS_RewardType, ADS_REWARD::e_REPAIR_WEAPON);  // kept until a payout is applied
        // A skipped or failed video was still available, so the player is not told that there was
        // none.
        EXPECT_EQ(m_calls.noVideoNotices, 0);
    }
}

// The second press succeeds only if a new video was loaded after the first one closed. It asks for
// a different reward, so paying the old one again would show up in m_ePaidReward.
TEST_F(AdPlacementsTest, AClosedMobileVideoIsFollowedByANewOneThatPaysTheNextReward) {
    EnterWithAds("kr");
    Press([](AdPlacements& ads) { ads.ShowRewardedADS(ADS_REWARD::e_CASH); });
    Press([](AdPlacements& ads) { ads.ShowRewardedADS(ADS_REWARD::e_ATTENDANCE); });
    EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Rewarded), 2);
    EXPECT_EQ(Owner().m_nPayouts, 2);
    EXPECT_EQ(Owner().m_ePaidReward, ADS_REWARD::e_ATTENDANCE);
    EXPECT_EQ(m_calls.noVideoNotices, 0);
}

// Entering with empty networks makes the first request fail. The press then finds no video, gives
// the notice where the scene has one, and gets a new video loaded for a later press.
TEST_F(AdPlacementsTest, WithoutAVideoTheSceneSaysSoAndANewVideoIsRequested) {
    struct Case {
        const char* location;
        bool withHooks;  // the battle has no notice
        int notices;
    };
    for (const Case& c : {Case{"kr", true, 1}, Case{"cn", true, 1}, Case{"kr", false, 0}}) {
        SCOPED_TRACE(std::string(c.location) + (c.withHooks ? " with hooks" : " without hooks"));
        platform::SimulatedAds& ads = MakeEngine(c.withHooks);
        // Both kinds are emptied, so the same set-up serves either location.
        ads.SetFill(SimulatedAdKind::Rewarded, AdFill::Empty);
        ads.SetFill(SimulatedAdKind::Video, AdFill::Empty);
        Enter(c.location);
        ads.SetFill(SimulatedAdKind::Rewarded, AdFill::Fill);  // the network has one by the time of the press
        // Stops the test here if a video is already loaded, since the checks after the press would
        // then prove nothing.
        ASSERT_FALSE(RewardedVideo().IsLoaded());
        EXPECT_NE(m_log.find("Rewarded video failed to load: No fill"), std::string::npos);

        Press([](AdPlacements& placements) { placements.ShowRewardedADS(ADS_REWARD::e_CASH); });
        EXPECT_EQ(m_calls.noVideoNotices, c.notices);
        EXPECT_EQ(ads.ShownCount(SimulatedAdKind::Rewarded) + ads.ShownCount(SimulatedAdKind::Video), 0);
        EXPECT_EQ(Owner().m_nPayouts, 0);
        // A press that found no video leaves e_GOLD here, not the e_CASH it asked for, so no
        // reward is left waiting for a later video.
        EXPECT_EQ(Placements().m_eADS_RewardType, ADS_REWARD::e_GOLD);
        // Holds for "cn" too: the mobile video gets loaded there although that location shows its
        // videos through the other network.
        EXPECT_TRUE(RewardedVideo().IsLoaded());
    }
}

// The banner behaves alike in both locations. Each step checks what the simulated network displays
// and the placements' own flag, because the two must change together.
TEST_F(AdPlacementsTest, TheBannerIsHiddenAfterSetUpAndShowsOnlyWhenAsked) {
    for (const char* location : {"kr", "cn"}) {
        SCOPED_TRACE(location);
        EnterWithAds(location);
        EXPECT_FALSE(Ads().BannerShowing());
        EXPECT_FALSE(Placements().m_bShowBanner);
        EXPECT_EQ(Ads().AppId(), "app-under-test");

        Press([](AdPlacements& ads) { ads.ShowBanner(); });
        EXPECT_TRUE(Ads().BannerShowing());
        EXPECT_TRUE(Placements().m_bShowBanner);
        Press([](AdPlacements& ads) { ads.HideBanner(); });
        EXPECT_FALSE(Ads().BannerShowing());
        EXPECT_FALSE(Placements().m_bShowBanner);
    }
}

// Removes the owner while an ad is running, for rewarded ads and interstitials on both networks,
// and checks that no banner, event handler or scene change outlives it.
TEST_F(AdPlacementsTest, NothingReachesThePlacementsOnceTheirOwnerIsGone) {
    struct Case {
        const char* location;
        bool interstitial;
        SimulatedAdKind shown;
    };
    const Case cases[] = {{"kr", false, SimulatedAdKind::Rewarded},
                          {"cn", false, SimulatedAdKind::Video},
                          {"kr", true, SimulatedAdKind::Interstitial},
                          {"cn", true, SimulatedAdKind::Video}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + (c.interstitial ? " interstitial" : " rewarded"));
        EnterWithAds(c.location);
        // Shown in a press of its own, so that the banner is up before the owner goes and its
        // absence below comes from the removal.
        Press([](AdPlacements& ads) { ads.ShowBanner(); });
        // The owner goes in the frame of the press, before any result of the ad arrives.
        Press([this, &c](AdPlacements& ads) {
            if (c.interstitial) ads.ShowInterstitialAD();
            else ads.ShowRewardedADS(ADS_REWARD::e_CASH);
            // Must stay the last step here, because the placements go with their owner and ads may
            // not be used afterwards.
            m_engine->Destroy(*m_engine->Find("UI Root"));
        });
        // Proves that the ad really started, without which the checks below would pass for the
        // wrong reason.
        EXPECT_EQ(Ads().ShownCount(c.shown), 1);
        EXPECT_EQ(m_engine->Find("UI Root"), nullptr);
        EXPECT_FALSE(Ads().BannerShowing());
        // A handler left on any of these three events would be called on an object that no longer
        // exists when the video reports its result.
        EXPECT_EQ(RewardedVideo().OnAdRewarded.Subscribers(), 0u);
        EXPECT_EQ(RewardedVideo().OnAdClosed.Subscribers(), 0u);
        EXPECT_EQ(RewardedVideo().OnAdLoaded.Subscribers(), 0u);
        EXPECT_EQ(Scene(), "Placements");  // no interstitial step was left to end
    }
}

}  // namespace
