/*
 * Drives the simulated ads through the same interfaces the game uses and checks which events
 * arrive, in what order and when. Loading or showing an ad only queues its events, and
 * DeliverEvents hands them out, as happens between frames. The fill setting decides whether a load
 * succeeds, and the outcome setting decides how a shown ad ends. Recorder turns the events into
 * lines of text to compare. Handlers stay subscribed only while their AdSubscription handle is
 * held, which the last tests check directly.
 */
#include "platform/ads/SimulatedAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using Log = std::vector<std::string>;

namespace {

// Subscribes a logger to every event of an ad; the handles live as long as the recorder.
class Recorder {
public:
    // The handlers keep a pointer to this recorder and their own copy of the name, so the recorder
    // must stay in place while the caller's string need not.
    void Watch(AdLifecycleEvents& ad, const std::string& name) {
        Add(ad.OnAdLoaded, name + " loaded");
        m_handles.push_back(ad.OnAdFailedToLoad.Subscribe([this, name](const std::string& why) {
            log.push_back(name + " failed: " + why);
        }));
        Add(ad.OnAdOpening, name + " opening");
        Add(ad.OnAdClosed, name + " closed");
        Add(ad.OnAdLeavingApplication, name + " leaving");
    }
    void Watch(RewardBasedVideoAd& video) {
        Watch(static_cast<AdLifecycleEvents&>(video), "video");
        Add(video.OnAdStarted, "video started");
        m_handles.push_back(video.OnAdRewarded.Subscribe([this](const AdReward& reward) {
            log.push_back("video rewarded " + reward.type);
        }));
    }
    // What arrived since the last call.
    Log Take() { return std::exchange(log, {}); }

    Log log;

private:
    void Add(AdEvent<>& event, std::string line) {
        m_handles.push_back(event.Subscribe([this, line] { log.push_back(line); }));
    }
    // Dropping a handle ends its subscription, so they are all kept here. Declared after log, they
    // are released before the log they write to.
    std::vector<AdSubscription> m_handles;
};

class Ads : public testing::Test {
protected:
    // Declared first because the two references below are taken from it. The recorder comes last,
    // so its subscriptions end while the ads still exist.
    SimulatedAds ads{{"rewardedVideo", "video"}};
    MobileAdsSdk& mobile = ads.MobileAds();
    VideoAdsSdk& videoAds = ads.VideoAds();
    Recorder recorder;
};

}  // namespace

TEST(SimulatedAdsChange, ParsesTheScriptWords) {
    // One word sets either the fill or the outcome, and the other stays empty.
    struct Case {
        const char* kind;
        const char* word;
        SimulatedAdKind expectedKind;
        std::optional<AdFill> fill;
        std::optional<AdOutcome> outcome;
    };
    const Case cases[] = {
        {"rewarded", "fill", SimulatedAdKind::Rewarded, AdFill::Fill, {}},
        {"interstitial", "empty", SimulatedAdKind::Interstitial, AdFill::Empty, {}},
        {"video", "finish", SimulatedAdKind::Video, {}, AdOutcome::Finish},
        {"video", "skip", SimulatedAdKind::Video, {}, AdOutcome::Skip},
        {"rewarded", "fail", SimulatedAdKind::Rewarded, {}, AdOutcome::Fail},
    };
    for (const Case& c : cases) {
        const Result<SimulatedAdsChange> change = ParseSimulatedAdsChange(c.kind, c.word);
        ASSERT_TRUE(change) << change.error();
        EXPECT_EQ(change->kind, c.expectedKind);
        EXPECT_EQ(change->fill, c.fill);
        EXPECT_EQ(change->outcome, c.outcome);
    }
    // Words are case-sensitive, so "Fill" is refused, and the error quotes the word it did not
    // know.
    EXPECT_NE(ParseSimulatedAdsChange("banner", "fill").error().find("unknown kind \"banner\""), std::string::npos);
    EXPECT_NE(ParseSimulatedAdsChange("video", "Fill").error().find("unknown setting \"Fill\""), std::string::npos);
    EXPECT_FALSE(ParseSimulatedAdsChange("", ""));
}

TEST_F(Ads, RewardedVideoEventsFollowTheOutcome) {
    struct Case {
        AdOutcome outcome;
        Log shown;
    };
    // A skipped video opens and closes without a reward. A failed one never opens, yet its closed
    // event still arrives, so code that waits for closing is not left hanging.
    const Case cases[] = {
        {AdOutcome::Finish, {"video opening", "video started", "video rewarded Reward", "video closed"}},
        {AdOutcome::Skip, {"video opening", "video started", "video closed"}},
        {AdOutcome::Fail, {"video closed"}},
    };
    RewardBasedVideoAd& video = mobile.RewardedVideo();
    recorder.Watch(video);
    // Counts on through the cases to 3, as a failed show is counted too.
    int shown = 0;
    for (const Case& c : cases) {
        ads.Apply({SimulatedAdKind::Rewarded, {}, c.outcome});
        video.LoadAd("unit");
        EXPECT_FALSE(video.IsLoaded()) << "a load completes between frames, not at once";
        ads.DeliverEvents();
        EXPECT_TRUE(video.IsLoaded());
        EXPECT_EQ(recorder.Take(), Log{"video loaded"});

        // Showing uses up the loaded ad at once, although its events wait for the delivery. Each
        // case therefore has to load again.
        video.Show();
        EXPECT_FALSE(video.IsLoaded());
        EXPECT_EQ(recorder.Take(), Log{});
        ads.DeliverEvents();
        EXPECT_EQ(recorder.Take(), c.shown);
        EXPECT_EQ(ads.ShownCount(SimulatedAdKind::Rewarded), ++shown);
    }
}

TEST_F(Ads, WithoutFillNothingLoadsOrShows) {
    RewardBasedVideoAd& video = mobile.RewardedVideo();
    recorder.Watch(video);
    // The fill is read when the load is requested, not when its result is delivered.
    ads.SetFill(SimulatedAdKind::Rewarded, AdFill::Empty);
    video.LoadAd("unit");
    ads.SetFill(SimulatedAdKind::Rewarded, AdFill::Fill);  // too late for the load already asked for
    ads.DeliverEvents();
    EXPECT_EQ(recorder.Take(), Log{"video failed: No fill"});
    EXPECT_FALSE(video.IsLoaded());
    // With nothing loaded, Show does nothing: no event follows and the count stays at 0.
    video.Show();
    ads.DeliverEvents();
    EXPECT_EQ(recorder.Take(), Log{});
    EXPECT_EQ(ads.ShownCount(SimulatedAdKind::Rewarded), 0);

    video.LoadAd("unit");
    ads.DeliverEvents();
    EXPECT_TRUE(video.IsLoaded());
}

TEST_F(Ads, WhatAHandlerAsksForArrivesAtTheNextDelivery) {
    RewardBasedVideoAd& video = mobile.RewardedVideo();
    recorder.Watch(video);
    // This handler runs in the middle of a delivery. Its load is put off to the next one, so a
    // handler that keeps asking for more cannot make a single delivery endless.
    const AdSubscription reload = video.OnAdClosed.Subscribe([&] { video.LoadAd("unit"); });
    video.LoadAd("unit");
    ads.DeliverEvents();
    video.Show();
    ads.DeliverEvents();
    EXPECT_EQ(recorder.Take().back(), "video closed");
    // The reload has been asked for by now but has not yet arrived.
    EXPECT_FALSE(video.IsLoaded());
    ads.DeliverEvents();
    EXPECT_EQ(recorder.Take(), Log{"video loaded"});
    EXPECT_TRUE(video.IsLoaded());
}

TEST_F(Ads, AnInterstitialCanBeDestroyedFromItsOwnClosedEvent) {
    std::unique_ptr<InterstitialAd> interstitial = mobile.CreateInterstitial("unit");
    bool done = false;
    // Subscribed first, so the event goes on to the recorder after its ad is gone.
    const AdSubscription closed = interstitial->OnAdClosed.Subscribe([&] {
        // The ad is deleted while its own event is still being emitted. The emission must not
        // depend on the ad object, because the recorder's handler comes next and still has to run.
        interstitial->Destroy();
        interstitial.reset();  // as the scene does when the ad closes
        done = true;
    });
    recorder.Watch(*interstitial, "interstitial");
    interstitial->LoadAd();
    ads.DeliverEvents();
    ASSERT_TRUE(interstitial->IsLoaded());
    interstitial->Show();
    ads.DeliverEvents();
    EXPECT_TRUE(done);
    EXPECT_EQ(interstitial, nullptr);
    // The closed line proves that the handler after the deletion was reached. The handles in the
    // recorder also outlive the ad, so releasing them later must work without it.
    EXPECT_EQ(recorder.Take(), (Log{"interstitial loaded", "interstitial opening", "interstitial closed"}));
    EXPECT_EQ(ads.ShownCount(SimulatedAdKind::Interstitial), 1);
}

TEST_F(Ads, NoEventOfADestroyedAdArrives) {
    std::unique_ptr<InterstitialAd> destroyed = mobile.CreateInterstitial("unit");
    std::unique_ptr<InterstitialAd> dropped = mobile.CreateInterstitial("unit");
    recorder.Watch(*destroyed, "destroyed");
    destroyed->LoadAd();
    dropped->LoadAd();
    // Two pending loads lose their ad in different ways: one object is destroyed but kept, the
    // other is deleted outright. The delivery has to cope with both.
    destroyed->Destroy();
    dropped.reset();
    ads.DeliverEvents();
    EXPECT_EQ(recorder.Take(), Log{});
    EXPECT_FALSE(destroyed->IsLoaded());
    // Destroy is final: a new load on the same object has no effect.
    destroyed->LoadAd();
    ads.DeliverEvents();
    EXPECT_FALSE(destroyed->IsLoaded());
}

TEST_F(Ads, AnInterstitialWithoutFillNeverShows) {
    ads.SetFill(SimulatedAdKind::Interstitial, AdFill::Empty);
    const std::unique_ptr<InterstitialAd> interstitial = mobile.CreateInterstitial("unit");
    recorder.Watch(*interstitial, "interstitial");
    interstitial->LoadAd();
    ads.DeliverEvents();
    // The load failed, so this Show has nothing to display and is not counted.
    interstitial->Show();
    ads.DeliverEvents();
    EXPECT_EQ(recorder.Take(), Log{"interstitial failed: No fill"});
    EXPECT_EQ(ads.ShownCount(SimulatedAdKind::Interstitial), 0);
}

TEST_F(Ads, BannerShowsOnceLoadedUntilHiddenOrDestroyed) {
    mobile.Initialize("app-id");
    EXPECT_EQ(ads.AppId(), "app-id");
    std::unique_ptr<BannerView> banner = mobile.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    recorder.Watch(*banner, "banner");
    EXPECT_FALSE(ads.BannerShowing());
    // A banner needs no Show call. It appears by itself once its load is delivered.
    banner->LoadAd();
    EXPECT_FALSE(ads.BannerShowing());
    ads.DeliverEvents();
    EXPECT_TRUE(ads.BannerShowing());
    EXPECT_EQ(recorder.Take(), Log{"banner loaded"});
    // Hiding and showing act at once, without a delivery, and a hidden banner can return without
    // loading again.
    banner->Hide();
    EXPECT_FALSE(ads.BannerShowing());
    banner->Show();
    EXPECT_TRUE(ads.BannerShowing());
    banner->Destroy();
    EXPECT_FALSE(ads.BannerShowing());

    std::unique_ptr<BannerView> other = mobile.CreateBanner("unit", AdSize::SmartBanner, AdPosition::Top);
    other->LoadAd();
    ads.DeliverEvents();
    EXPECT_TRUE(ads.BannerShowing());
    // Deleting the view takes the banner off the screen just as Destroy does.
    other.reset();
    EXPECT_FALSE(ads.BannerShowing());
}

TEST_F(Ads, VideoPlacementsReportTheirResultBetweenFrames) {
    struct Case {
        AdFill fill;
        AdOutcome outcome;
        const char* placement;
        ShowResult result;
        int shown;  // counted shows after this case
    };
    // The count rises when an ad was really put on, even if it then failed, so it reaches 3.
    // Without fill or with an unknown placement the result is also Failed, but the count stays at
    // 3.
    const Case cases[] = {
        {AdFill::Fill, AdOutcome::Finish, "rewardedVideo", ShowResult::Finished, 1},
        {AdFill::Fill, AdOutcome::Skip, "video", ShowResult::Skipped, 2},
        {AdFill::Fill, AdOutcome::Fail, "video", ShowResult::Failed, 3},
        {AdFill::Empty, AdOutcome::Finish, "rewardedVideo", ShowResult::Failed, 3},
        {AdFill::Fill, AdOutcome::Finish, "unknownPlacement", ShowResult::Failed, 3},
    };
    for (const Case& c : cases) {
        ads.SetFill(SimulatedAdKind::Video, c.fill);
        ads.SetOutcome(SimulatedAdKind::Video, c.outcome);
        EXPECT_EQ(videoAds.IsReady(c.placement), c.fill == AdFill::Fill && std::string(c.placement) != "unknownPlacement");
        std::optional<ShowResult> result;
        // The handle must be held until the delivery, or the result would never arrive. It is
        // declared after result, so it ends before the variable its handler writes to.
        const AdSubscription pending = videoAds.Show(c.placement, [&](ShowResult r) { result = r; });
        EXPECT_EQ(result, std::nullopt);
        ads.DeliverEvents();
        EXPECT_EQ(result, c.result) << c.placement;
        EXPECT_EQ(ads.ShownCount(SimulatedAdKind::Video), c.shown);
    }
}

TEST_F(Ads, ADroppedHandleStopsItsHandler) {
    bool called = false;
    AdSubscription result = videoAds.Show("video", [&](ShowResult) { called = true; });
    // The result is already queued, and cancelling before the delivery is enough to keep the
    // handler from running.
    result.Cancel();
    RewardBasedVideoAd& video = mobile.RewardedVideo();
    {
        // The inner block ends this subscription by scope alone, with no call to Cancel.
        const AdSubscription loaded = video.OnAdLoaded.Subscribe([&] { called = true; });
        EXPECT_EQ(video.OnAdLoaded.Subscribers(), 1u);
    }
    EXPECT_EQ(video.OnAdLoaded.Subscribers(), 0u);
    // Loads with no subscriber left, so the loaded event goes out to nobody.
    video.LoadAd("unit");
    ads.DeliverEvents();
    EXPECT_FALSE(called);
}

TEST(AdEvent, HandlersMayUnsubscribeThemselvesAndOthersWhileItEmits) {
    AdEvent<int> event;
    Log log;
    // Declared ahead of the first handler, which captures it by reference and cancels it before it
    // has had a turn.
    AdSubscription second;
    AdSubscription first = event.Subscribe([&](int n) {
        log.push_back("first " + std::to_string(n));
        // A handler may end its own subscription while it runs. Cancelling second here also keeps
        // it from running later in the same Emit, while third still gets its turn.
        first.Cancel();
        second.Cancel();
    });
    second = event.Subscribe([&](int) { log.push_back("second"); });
    AdSubscription third = event.Subscribe([&](int n) { log.push_back("third " + std::to_string(n)); });
    event.Emit(1);
    event.Emit(2);
    // Emit(1) reaches first and third, and Emit(2) only third, which makes three lines.
    EXPECT_EQ(log, (Log{"first 1", "third 1", "third 2"}));

    // The subscription moves with the handle, so third no longer controls it. Overwriting moved
    // then ends it, and Emit(3) adds no fourth line.
    AdSubscription moved = std::move(third);
    moved = AdSubscription();  // replacing a handle cancels what it held
    event.Emit(3);
    EXPECT_EQ(log.size(), 3u);
}
