/*
 * Plays the advert SDKs inside the process, with results chosen by the caller. Loading or showing
 * an ad only queues its events in a State shared by all the ads; DeliverEvents fires them later,
 * so handlers never run inside the call that caused them. SetFill and SetOutcome decide, per kind,
 * whether ads are available and how a show ends. Each queued event watches a lifetime token held
 * by its ad or by the caller's handle, and is dropped once that token is gone.
 */
#include "platform/ads/SimulatedAds.h"

#include <algorithm>
#include <array>
#include <functional>

namespace platform {

namespace {

const AdReward kSimulatedReward{"Reward", 1};

// Held by an ad while its events may still arrive; queued events of a dead ad are dropped.
using Lifetime = std::shared_ptr<const int>;
// The 0 means nothing; only the reference count matters.
Lifetime NewLifetime() { return std::make_shared<const int>(0); }

struct KindWord {
    std::string_view word;
    SimulatedAdKind kind;
};
constexpr std::array kKindWords{KindWord{"rewarded", SimulatedAdKind::Rewarded},
                                KindWord{"interstitial", SimulatedAdKind::Interstitial},
                                KindWord{"video", SimulatedAdKind::Video}};

struct FillWord {
    std::string_view word;
    AdFill fill;
};
constexpr std::array kFillWords{FillWord{"fill", AdFill::Fill}, FillWord{"empty", AdFill::Empty}};

struct OutcomeWord {
    std::string_view word;
    AdOutcome outcome;
};
constexpr std::array kOutcomeWords{OutcomeWord{"finish", AdOutcome::Finish}, OutcomeWord{"skip", AdOutcome::Skip},
                                   OutcomeWord{"fail", AdOutcome::Fail}};

// Returns a pointer into the table, or null for an unknown word. The tables are constants of
// static duration, so the pointer stays valid.
template <typename Table>
auto Find(const Table& table, std::string_view word) -> const typename Table::value_type* {
    const auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.word == word; });
    return it != table.end() ? &*it : nullptr;
}

ShowResult ResultOf(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Finish: return ShowResult::Finished;
        case AdOutcome::Skip: return ShowResult::Skipped;
        case AdOutcome::Fail: return ShowResult::Failed;
    }
    // Reached only by a value outside the enumeration.
    return ShowResult::Failed;
}

}  // namespace

// A change sets either the fill or the outcome, never both: "rewarded empty" touches only the
// fill, "video skip" only the outcome. The kind is checked first, so when both words are unknown
// the error names the kind.
Result<SimulatedAdsChange> ParseSimulatedAdsChange(std::string_view kind, std::string_view word) {
    const KindWord* kindWord = Find(kKindWords, kind);
    if (kindWord == nullptr) {
        return Result<SimulatedAdsChange>::Fail("ads: unknown kind \"" + std::string(kind) +
                                                "\" (rewarded, interstitial or video)");
    }
    if (const FillWord* fill = Find(kFillWords, word)) return Result<SimulatedAdsChange>::Ok({kindWord->kind, fill->fill, {}});
    if (const OutcomeWord* outcome = Find(kOutcomeWords, word)) {
        return Result<SimulatedAdsChange>::Ok({kindWord->kind, {}, outcome->outcome});
    }
    return Result<SimulatedAdsChange>::Fail("ads: unknown setting \"" + std::string(word) +
                                            "\" (fill, empty, finish, skip or fail)");
}

// Ads hold this through shared_ptr, so an interstitial or banner that outlives SimulatedAds still
// has valid state to work on.
struct SimulatedAds::State {
    struct Behaviour {
        AdFill fill = AdFill::Fill;
        AdOutcome outcome = AdOutcome::Finish;
        int shown = 0;
    };
    struct Queued {
        // Weak, so that a waiting event does not keep its owner's token alive.
        std::weak_ptr<const int> owner;
        std::function<void()> fire;
    };

    struct BannerLook {
        bool loaded = false;
        bool visible = true;  // the SDK puts a banner on screen once it has loaded
    };

    // The kind's numeric value is the index, so a further kind needs a larger array.
    std::array<Behaviour, 3> behaviours;  // by SimulatedAdKind
    std::vector<Queued> queue;
    std::vector<std::weak_ptr<const BannerLook>> banners;  // every banner made; expired once it is gone
    std::vector<std::string> placements;
    std::string appId;

    Behaviour& Of(SimulatedAdKind kind) { return behaviours[static_cast<size_t>(kind)]; }
    void Later(const Lifetime& owner, std::function<void()> fire) { queue.push_back({owner, std::move(fire)}); }
};

namespace {

using State = SimulatedAds::State;

// A load answered from the network's fill at the time of the request.
template <typename Ad>
void QueueLoad(State& state, const Lifetime& lifetime, SimulatedAdKind kind, Ad& ad, bool& loaded) {
    // Read now rather than at delivery: a SetFill to Empty after the request does not stop this
    // load.
    const bool fills = state.Of(kind).fill == AdFill::Fill;
    // The captured references are usable because DeliverEvents checks the ad's token before
    // firing.
    state.Later(lifetime, [&ad, &loaded, fills] {
        // Written before the event, since a handler may show the ad at once or destroy it. A
        // refused load also clears the flag left by an earlier one.
        loaded = fills;
        if (fills) ad.OnAdLoaded.Emit();
        else ad.OnAdFailedToLoad.Emit("No fill");
    });
}

class SimulatedInterstitial final : public InterstitialAd {
public:
    explicit SimulatedInterstitial(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void LoadAd() override {
        // After Destroy there is no token, and loading does nothing.
        if (m_lifetime) QueueLoad(*m_state, m_lifetime, SimulatedAdKind::Interstitial, *this, m_loaded);
    }
    bool IsLoaded() const override { return m_loaded; }
    void Show() override {
        if (!m_loaded) return;
        // One load pays for one show; the next show needs a new load.
        m_loaded = false;
        ++m_state->Of(SimulatedAdKind::Interstitial).shown;
        // Two separate events, so a handler that destroys the ad on opening also cancels the
        // closing one.
        m_state->Later(m_lifetime, [this] { OnAdOpening.Emit(); });
        m_state->Later(m_lifetime, [this] { OnAdClosed.Emit(); });
    }
    void Destroy() override {
        m_loaded = false;
        // Drops the ad's own hold on the token, which expires the events still queued for it.
        m_lifetime.reset();
    }

private:
    std::shared_ptr<State> m_state;
    Lifetime m_lifetime = NewLifetime();
    bool m_loaded = false;
};

class SimulatedBanner final : public BannerView {
public:
    explicit SimulatedBanner(std::shared_ptr<State> state) : m_state(std::move(state)) {
        // Clears out banners that are gone, so the list does not grow with each one made.
        std::erase_if(m_state->banners, [](const auto& banner) { return banner.expired(); });
        m_state->banners.push_back(m_look);
    }

    void LoadAd() override {
        if (!m_lifetime) return;
        m_state->Later(m_lifetime, [this] {
            m_look->loaded = true;
            OnAdLoaded.Emit();
        });
    }
    // Works before loading too: LoadAd, Hide, then delivery leaves the banner loaded but not
    // showing.
    void Show() override { m_look->visible = true; }
    void Hide() override { m_look->visible = false; }
    void Destroy() override {
        m_lifetime.reset();
        // BannerShowing then stops counting the banner even while the object itself still exists.
        m_look->loaded = false;
    }

private:
    std::shared_ptr<State> m_state;
    Lifetime m_lifetime = NewLifetime();
    const std::shared_ptr<State::BannerLook> m_look = std::make_shared<State::BannerLook>();
};

class SimulatedRewardedVideo final : public RewardBasedVideoAd {
public:
    explicit SimulatedRewardedVideo(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    void LoadAd(const std::string&) override {
        QueueLoad(*m_state, m_lifetime, SimulatedAdKind::Rewarded, *this, m_loaded);
    }
    bool IsLoaded() const override { return m_loaded; }
    // The outcome is read here, at the show. Finish queues opening, started, rewarded and closed;
    // Skip leaves out rewarded; Fail queues closed alone. The reward therefore arrives before the
    // closing event.
    void Show() override {
        if (!m_loaded) return;
        m_loaded = false;
        State::Behaviour& behaviour = m_state->Of(SimulatedAdKind::Rewarded);
        ++behaviour.shown;
        if (behaviour.outcome != AdOutcome::Fail) {
            m_state->Later(m_lifetime, [this] { OnAdOpening.Emit(); });
            m_state->Later(m_lifetime, [this] { OnAdStarted.Emit(); });
        }
        if (behaviour.outcome == AdOutcome::Finish) m_state->Later(m_lifetime, [this] { OnAdRewarded.Emit(kSimulatedReward); });
        m_state->Later(m_lifetime, [this] { OnAdClosed.Emit(); });
    }

private:
    std::shared_ptr<State> m_state;
    const Lifetime m_lifetime = NewLifetime();
    bool m_loaded = false;
};

class SimulatedMobileAds final : public MobileAdsSdk {
public:
    // m_state is declared before m_rewarded and takes its copy first; with the members swapped,
    // the move would leave m_state empty.
    explicit SimulatedMobileAds(std::shared_ptr<State> state) : m_state(state), m_rewarded(std::move(state)) {}

    void Initialize(const std::string& appId) override { m_state->appId = appId; }
    RewardBasedVideoAd& RewardedVideo() override { return m_rewarded; }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
        return std::make_unique<SimulatedInterstitial>(m_state);
    }
    std::unique_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition) override {
        return std::make_unique<SimulatedBanner>(m_state);
    }

private:
    std::shared_ptr<State> m_state;
    SimulatedRewardedVideo m_rewarded;
};

class SimulatedVideoAds final : public VideoAdsSdk {
public:
    explicit SimulatedVideoAds(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    bool IsReady(const std::string& placementId) const override {
        const std::vector<std::string>& placements = m_state->placements;
        const bool known = std::find(placements.begin(), placements.end(), placementId) != placements.end();
        return known && m_state->Of(SimulatedAdKind::Video).fill == AdFill::Fill;
    }
    // The result is fixed now and delivered later. A placement that is unknown or has no fill
    // reports Failed and is not counted as shown.
    AdSubscription Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) override {
        State::Behaviour& behaviour = m_state->Of(SimulatedAdKind::Video);
        const bool ready = IsReady(placementId);
        if (ready) ++behaviour.shown;
        const ShowResult result = ready ? ResultOf(behaviour.outcome) : ShowResult::Failed;
        const Lifetime wanted = NewLifetime();  // the caller's handle holds it
        m_state->Later(wanted, [callback = std::move(resultCallback), result] {
            if (callback) callback(result);
        });
        // The empty function matters for its capture: cancelling or dropping the handle releases
        // the token, and a callback not yet delivered never runs.
        return AdSubscription([wanted] {});
    }

private:
    std::shared_ptr<State> m_state;
};

}  // namespace

SimulatedAds::SimulatedAds(std::vector<std::string> videoPlacements)
    : m_state(std::make_shared<State>()),
      m_mobile(std::make_unique<SimulatedMobileAds>(m_state)),
      m_video(std::make_unique<SimulatedVideoAds>(m_state)) {
    // Set after the SDK objects are made, which works because they share this state rather than
    // copy it.
    m_state->placements = std::move(videoPlacements);
}

SimulatedAds::~SimulatedAds() = default;

MobileAdsSdk& SimulatedAds::MobileAds() { return *m_mobile; }
VideoAdsSdk& SimulatedAds::VideoAds() { return *m_video; }

void SimulatedAds::SetFill(SimulatedAdKind kind, AdFill fill) { m_state->Of(kind).fill = fill; }
void SimulatedAds::SetOutcome(SimulatedAdKind kind, AdOutcome outcome) { m_state->Of(kind).outcome = outcome; }

// A part the change does not carry keeps its present setting.
void SimulatedAds::Apply(const SimulatedAdsChange& change) {
    if (change.fill) SetFill(change.kind, *change.fill);
    if (change.outcome) SetOutcome(change.kind, *change.outcome);
}

void SimulatedAds::DeliverEvents() {
    // The queue is emptied before any handler runs, so events queued by handlers wait for the next
    // call. A handler that loads again on closing gets its loaded event then, and the loop never
    // walks a vector that is growing.
    const std::vector<State::Queued> batch = std::exchange(m_state->queue, {});
    for (const State::Queued& event : batch) {
        // Checked just before each event, so a handler that destroys an ad also drops that ad's
        // remaining events in this batch.
        if (const std::shared_ptr<const int> owner = event.owner.lock()) event.fire();
    }
}

const std::string& SimulatedAds::AppId() const { return m_state->appId; }

// True when at least one living banner is both loaded and not hidden.
bool SimulatedAds::BannerShowing() const {
    return std::any_of(m_state->banners.begin(), m_state->banners.end(), [](const auto& banner) {
        const std::shared_ptr<const State::BannerLook> look = banner.lock();
        return look && look->loaded && look->visible;
    });
}

// Counts shows that went ahead, whatever their outcome; a show without a loaded or ready ad adds
// nothing.
int SimulatedAds::ShownCount(SimulatedAdKind kind) const { return m_state->Of(kind).shown; }

}  // namespace platform
