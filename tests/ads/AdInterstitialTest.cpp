// The interstitial step before the scene "Loading": with an ad, the loading cover, the report and
// the change once the ad is over; without one, the attempts that pass before the change; a press
// while an ad is on screen, and a request then, leave it alone.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/ads/AdsFixture.h"

namespace {

using platform::AdFill;
using platform::AdOutcome;
using platform::SimulatedAdKind;

// The whole request, id included, that a shown ad must send once; the test without ads looks for
// the script name alone.
const std::string kReport = "updateinterADS.php?id=device-under-test";

class AdInterstitialTest : public AdsFixture {
protected:
    // The network the location's interstitials go to.
    static SimulatedAdKind InterstitialKind(const std::string& location) {
        // Video is the kind that "cn" also uses for rewarded ads, so its count does not tell the
        // two apart.
        return location == "cn" ? SimulatedAdKind::Video : SimulatedAdKind::Interstitial;
    }
    void PressStart() {
        Press([](AdPlacements& ads) { ads.ShowInterstitialAD(); });
    }
};

// The cover, the single report and the shown ad are expected in all five cases, even when the view
// fails. The outcome decides just whether the scene changes afterwards, and it matters for "cn"
// alone.
TEST_F(AdInterstitialTest, AnAdCoversTheSceneIsReportedAndLeadsToLoadingOnceItIsOver) {
    struct Case {
        const char* location;
        AdOutcome outcome;
        bool leaves;
    };
    const Case cases[] = {
        {"kr", AdOutcome::Finish, true}, {"kr", AdOutcome::Fail, true},   // a mobile interstitial always closes
        {"cn", AdOutcome::Finish, true}, {"cn", AdOutcome::Skip, true},
        {"cn", AdOutcome::Fail, false},                                   // a failed view counts as no ad
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " outcome " + std::to_string(static_cast<int>(c.outcome)));
        // The outcome is set before the scene is entered, so it is in place when the ad is shown.
        MakeEngine().SetOutcome(InterstitialKind(c.location), c.outcome);
        Enter(c.location);
        // The 1 makes the checks below run while the ad is still up; the result follows in
        // RunFrames.
        Press([](AdPlacements& ads) { ads.ShowInterstitialAD(); }, 1);
        EXPECT_EQ(m_calls.loadingCovers, 1);
        EXPECT_EQ(Ads().ShownCount(InterstitialKind(c.location)), 1);
        EXPECT_EQ(Scene(), "Placements");  // the ad is on screen

        RunFrames(kSettle);
        EXPECT_EQ(Scene(), c.leaves ? "Loading" : "Placements");
        EXPECT_EQ(RequestsTo(kReport), 1);
        if (!c.leaves) {
            // The failed view counts as the first attempt without an ad, so the player is not sent
            // on yet.
            EXPECT_EQ(Placements().m_nADSButtonCount, 1);
        }
    }
}

// With no ad to be had, "kr" stays on press 1 and leaves on press 2, while "cn" stays on presses 1
// and 2 and leaves on press 3.
TEST_F(AdInterstitialTest, WithoutAnAdTheMobileSecondAndTheVideoAdsThirdPressLeads) {
    struct Case {
        const char* location;
        int pressesToLeave;
    };
    for (const Case& c : {Case{"kr", 2}, Case{"cn", 3}}) {
        SCOPED_TRACE(c.location);
        MakeEngine().SetFill(InterstitialKind(c.location), AdFill::Empty);
        Enter(c.location);
        for (int press = 1; press <= c.pressesToLeave; ++press) {
            SCOPED_TRACE(press);
            PressStart();
            // Checked after each press, so leaving too early fails as well as leaving too late.
            EXPECT_EQ(Scene(), press == c.pressesToLeave ? "Loading" : "Placements");
        }
        EXPECT_EQ(m_calls.loadingCovers, 0);
        EXPECT_EQ(RequestsTo("updateinterADS.php"), 0);
    }
}

// Follows the attempts past the first success: "kr" passes on 2, 3 and 4, while "cn" passes on 3,
// 5 and 7 and is held back on 4 and 6.
TEST_F(AdInterstitialTest, AfterTheFirstGoThroughMobileAttemptsGoThroughEachTimeAndVideoAdsEverySecondTime) {
    struct Case {
        const char* location;
        std::vector<bool> goesThrough;  // attempt by attempt
    };
    const Case cases[] = {{"kr", {false, true, true, true}},
                          {"cn", {false, false, true, false, true, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        MakeEngine().SetFill(InterstitialKind(c.location), AdFill::Empty);
        Enter(c.location);
        AdPlacements& ads = Placements();
        for (size_t attempt = 0; attempt < c.goesThrough.size(); ++attempt) {
            SCOPED_TRACE(attempt + 1);
            ads.ShowInterstitialAD();  // between frames, so no scene change takes the placements away
            // Reads the flag and clears it in one step; left set, it would make the next attempt
            // look like a success.
            EXPECT_EQ(std::exchange(ads.m_bAdInterstitialDone, false), c.goesThrough[attempt]);
        }
    }
}

TEST_F(AdInterstitialTest, AnInterstitialThatArrivesAfterAnEmptyAttemptShowsOnTheNextPress) {
    MakeEngine().SetFill(SimulatedAdKind::Interstitial, AdFill::Empty);
    Enter("kr");
    // The network has an ad from now on, but the request made on entering has already come back
    // empty.
    Ads().SetFill(SimulatedAdKind::Interstitial, AdFill::Fill);
    PressStart();
    EXPECT_EQ(Scene(), "Placements");
    // A second "kr" press without an ad would leave at once, so the shown count and the cover
    // prove that this one found the ad.
    Press([](AdPlacements& ads) { ads.ShowInterstitialAD(); }, 1);
    EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Interstitial), 1);
    EXPECT_EQ(m_calls.loadingCovers, 1);
    RunFrames(kSettle);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(RequestsTo(kReport), 1);
}

TEST_F(AdInterstitialTest, TwoTapsInOneFrameShowAtMostOneInterstitialReportItOnceAndChangeTheScene) {
    struct Case {
        const char* location;
        AdFill fill;
        int shown;             // interstitials shown, each reported once
        int laterTapsToLeave;  // single taps after the double tap before the scene changes
    };
    const Case cases[] = {
        {"kr", AdFill::Fill, 1, 0},
        {"kr", AdFill::Empty, 0, 0},  // the second tap is the mobile network's second attempt
        {"cn", AdFill::Fill, 1, 0},
        {"cn", AdFill::Empty, 0, 1},  // the video-ads network's third attempt goes through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.location) + (c.fill == AdFill::Fill ? " filled" : " empty"));
        MakeEngine().SetFill(InterstitialKind(c.location), c.fill);
        Enter(c.location);
        TapInterstitial(2);
        for (int tap = 0; tap < c.laterTapsToLeave; ++tap) {
            EXPECT_EQ(Scene(), "Placements");
            TapInterstitial(1);
        }
        EXPECT_EQ(Scene(), "Loading");
        EXPECT_EQ(Ads().ShownCount(InterstitialKind(c.location)), c.shown);
        EXPECT_EQ(m_calls.loadingCovers, c.shown);
        EXPECT_EQ(RequestsTo("updateinterADS.php"), c.shown);
    }
}

TEST_F(AdInterstitialTest, ATapAfterTheAttemptThatEndsTheStepShowsNothingEvenIfAVideoIsReadyByThen) {
    MakeEngine().SetFill(SimulatedAdKind::Video, AdFill::Empty);
    Enter("cn");
    TapInterstitial(2);
    ASSERT_EQ(platform::Tap(*m_engine, kInterstitialButton), platform::Reach::Reached);  // the third attempt: the step is over
    Ads().SetFill(SimulatedAdKind::Video, AdFill::Fill);
    TapInterstitial(1);  // in the same frame
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Video), 0);
    EXPECT_EQ(RequestsTo("updateinterADS.php"), 0);
}

TEST_F(AdInterstitialTest, ARequestWhileTheInterstitialIsOnScreenLeavesItToCloseAndEndTheStep) {
    EnterWithAds("kr");
    AdPlacements& ads = Placements();
    ads.ShowInterstitialAD();  // between frames, so the ad is on screen until the next one
    ads.RequestInterstitialAd();
    RunFrames(kSettle);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(Ads().ShownCount(SimulatedAdKind::Interstitial), 1);
}

}  // namespace
