#pragma once
// A bare engine whose scene "Placements" holds one owner of advert placements, as the lobby and
// the battle own theirs, with a button "btn_Interstitial" that shows the interstitial as the
// lobby's start button does, beside an empty scene "Loading"; the simulated advert networks, and
// a loopback HTTP server as the game server. The owner's presses run inside a frame, as a
// button's would; its reward step counts the payouts. The state root and the request runner
// are reset around each test.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdPlacements.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/http/HttpClient.h"
#include "platform/log/DebugLog.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/PlayerActions.h"
#include "state/DataManager.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/support/GameStatics.h"

// What the owning scene's hooks saw.
struct HookCalls {
    int loadingCovers = 0;
    int noVideoNotices = 0;
};

// The scene controller under test: it owns the placements and runs their per-frame steps.
class AdOwner : public platform::Component {
public:
    AdOwner(HookCalls& calls, bool withHooks)
        : m_Placements(ADS_REWARD::e_GOLD, withHooks ? Hooks(calls) : AdPlacements::SceneHooks{}) {}

    void Start() override { m_Placements.InitAds(GetEngine()); }
    void Update() override {
        if (m_Press) std::exchange(m_Press, nullptr)(m_Placements);
        UpdateAdReward();
        m_Placements.UpdateAdInterstitial();
    }

    std::function<void(AdPlacements&)> m_Press;  // run once by the next frame, as a tapped button
    int m_nPayouts = 0;
    ADS_REWARD m_ePaidReward = ADS_REWARD::e_NONE;
    AdPlacements m_Placements;

private:
    static AdPlacements::SceneHooks Hooks(HookCalls& calls) {
        return {[&calls] { ++calls.loadingCovers; }, [&calls] { ++calls.noVideoNotices; }};
    }
    void UpdateAdReward() {
        if (!m_Placements.m_bAdReward) return;
        m_Placements.m_bAdReward = false;
        ++m_nPayouts;
        m_ePaidReward = m_Placements.m_eADS_RewardType;
    }
};

class AdsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kSettle = 4;  // frames for a load, a show and its results to arrive
    static constexpr std::string_view kInterstitialButton = "btn_Interstitial";

    AdsFixture() {
        ResetGameStatics();
        platform::DebugLog::SetSink([this](std::string_view line) { m_log += std::string(line) + '\n'; });
    }
    ~AdsFixture() override {
        m_engine.reset();
        ResetGameStatics();
        platform::DebugLog::SetSink({});
    }

    // A new engine with a fresh state root; the networks fill and finish until a test says otherwise.
    platform::SimulatedAds& MakeEngine(bool withHooks = true,
                                       std::vector<std::string> videoPlacements = {"rewardedVideo", "video"}) {
        m_engine.reset();
        ResetGameStatics();
        m_calls = {};
        m_server = std::make_unique<LoopbackHttpServer>();  // a game server that has heard nothing
        platform::EngineSetup setup;
        setup.settings = platform::Settings::Parse(
                             "save.library_name = GameCode\n"
                             "ads.app_id = app-under-test\n"
                             "ads.rewarded_unit = rewarded-unit\n"
                             "ads.interstitial_unit = interstitial-unit\n"
                             "ads.banner_unit = banner-unit\n",
                             "ads-test.ini", {{"server.url", m_server->Url("/kestrune/")}})
                             .value();
        setup.videoPlacements = std::move(videoPlacements);
        m_engine = std::make_unique<platform::Engine>(std::move(setup));
        m_engine->RegisterScene("Placements", [this, withHooks](platform::Engine& engine) {
            AdOwner& owner = engine.CreateObject("UI Root").AddComponent<AdOwner>(m_calls, withHooks);
            engine.CreateObject(std::string(kInterstitialButton)).AddComponent<platform::Button>().SetOnClick(
                [&owner](platform::GameObject&) { owner.m_Placements.ShowInterstitialAD(); });
        });
        m_engine->RegisterScene("Loading", [](platform::Engine&) {});
        return m_engine->GetSimulatedAds();
    }
    // The owner's scene for an account located there, its set-up done and its first ads loaded.
    void Enter(const std::string& location) {
        DataManager& data = DataManager::Instance();
        data.GetAccount().SetLocation(location);
        data.SetIdentifier("device-under-test");
        ASSERT_TRUE(m_engine->StartScene("Placements"));
        RunFrames(kSettle);
    }
    // A fresh engine in the owner's scene, the networks as they come.
    void EnterWithAds(const std::string& location) {
        MakeEngine();
        Enter(location);
    }

    AdOwner& Owner() const { return *m_engine->Find("UI Root")->GetComponent<AdOwner>(); }
    AdPlacements& Placements() const { return Owner().m_Placements; }
    platform::SimulatedAds& Ads() const { return m_engine->GetSimulatedAds(); }
    const std::string& Scene() const { return m_engine->GetSceneName(); }

    // The press runs in the next frame; then the frames for its results.
    void Press(std::function<void(AdPlacements&)> press, int frames = kSettle) {
        platform::GameObject* root = m_engine->Find("UI Root");
        ASSERT_NE(root, nullptr) << "the owner's scene is gone";
        root->GetComponent<AdOwner>()->m_Press = std::move(press);
        RunFrames(frames);
    }
    // A finger's taps on the interstitial button between two frames; then the frames for their results.
    void TapInterstitial(int taps) {
        for (int i = 0; i < taps; ++i) {
            EXPECT_EQ(platform::Tap(*m_engine, kInterstitialButton), platform::Reach::Reached) << "tap " << i + 1;
        }
        RunFrames(kSettle);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) m_engine->RunFrame(kFrame);
    }
    // Lets every transfer reach the server; the requests the server got for that endpoint.
    int RequestsTo(const std::string& endpoint) {
        for (int i = 0; i < 200 && m_engine->GetHttp().Pending() > 0; ++i) {
            m_engine->GetHttp().WaitForActivity(std::chrono::milliseconds(20));
        }
        int count = 0;
        for (const LoopbackHttpServer::Received& request : m_server->Requests()) {
            count += request.target.starts_with("/kestrune/" + endpoint);
        }
        return count;
    }

    std::unique_ptr<LoopbackHttpServer> m_server;
    HookCalls m_calls;
    std::unique_ptr<platform::Engine> m_engine;
    std::string m_log;  // the debug log's lines
};
