/*
 * Checks the life of engine objects from creation to removal, along with lookup, messages, scene
 * changes, advert events and frame timing. A component gets Awake as soon as it is active, Start
 * in a later pass before its first Update, and OnDestroy at the end of a frame or when the engine
 * itself goes. Probes record these calls in a Journal, whose Take returns and clears the text, so
 * each comparison covers the calls since the previous one. Destroy and LoadScene only make a
 * request during a frame; the removal or the swap follows once the updates are done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <type_traits>

#include "platform/ads/SimulatedAds.h"
#include "platform/engine/Engine.h"
#include "tests/platform/EngineProbe.h"

using engine_test::Journal;
using engine_test::kFrame;
using engine_test::Probe;
using engine_test::RunFrames;
using platform::Engine;
using platform::GameObject;
using platform::Ref;

namespace {

// gtest builds a new fixture for every test, so each one starts with an empty journal and an
// engine without objects.
class EngineLifecycle : public ::testing::Test {
protected:
    Probe& AddProbe(const std::string& objectName, const std::string& label, platform::Transform* parent = nullptr) {
        return engine.CreateObject(objectName, parent).AddComponent<Probe>(journal, label);
    }

    Journal journal;  // before the engine: its OnDestroy calls write here
    Engine engine{engine_test::TestSetup()};
};

}  // namespace

TEST_F(EngineLifecycle, AwakeAtOnceStartBeforeFirstUpdateUpdatesInCreationOrder) {
    AddProbe("a", "A");
    AddProbe("b", "B");
    EXPECT_EQ(journal.Take(), "A.Awake B.Awake");
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "A.Start B.Start A.Update B.Update");
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "A.Update B.Update");
}

TEST_F(EngineLifecycle, ObjectsMadeDuringAFrameFirstRunOnTheNext) {
    Probe& maker = AddProbe("maker", "M");
    // N wakes while M's Update is running, but this frame's starts are already over, so its Start
    // and first Update fall in the next frame. The hook clears itself, or every frame would make
    // another N.
    maker.onUpdate = [&](Probe& self) {
        AddProbe("made", "N");
        self.onUpdate = nullptr;
    };
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "M.Awake M.Start M.Update N.Awake");
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "N.Start M.Update N.Update");  // every due Start comes before the updates
}

TEST_F(EngineLifecycle, InactiveObjectsAwakeWhenFirstActivatedAndDisabledOnesDoNotRun) {
    GameObject& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    AddProbe("child", "C", &parent.GetTransform());
    Probe& disabled = AddProbe("other", "D");
    // Awake has already run inside AddComponent, so D.Awake is in the journal. Being disabled
    // holds back Start and Update, not Awake.
    disabled.SetEnabled(false);
    EXPECT_EQ(journal.Take(), "D.Awake");
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "");

    parent.SetActive(true);
    EXPECT_EQ(journal.Take(), "C.Awake");
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "C.Start C.Update");

    parent.SetActive(false);
    disabled.SetEnabled(true);
    engine.RunFrame(kFrame);
    // D's Start was put off, not lost: it comes in the first frame in which D is enabled. C is
    // silent because its parent is hidden again.
    EXPECT_EQ(journal.Take(), "D.Start D.Update");
    parent.SetActive(true);  // a second activation wakes nothing again
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(EngineLifecycle, SceneAndTemplateBuildsAwakeAfterTheWholeTreeIsSet) {
    const auto build = [&](const std::string& label) -> GameObject& {
        GameObject& root = engine.CreateObject(label);
        Probe& probe = root.AddComponent<Probe>(journal, label);
        // Setting the hook after AddComponent works only because Awake is held back until the
        // whole build function has returned. Added directly, the probe would wake inside
        // AddComponent, before it had a hook or a child.
        probe.onAwake = [](Probe& self) {
            self.seenInAwake = self.GetTransform().ChildCount() == 1 ? "child there" : "no child";
        };
        engine.CreateObject("child", &root.GetTransform());
        return root;
    };
    engine.RegisterScene("Menu", [&](Engine&) { build("Scene"); });
    engine.RegisterTemplate("UI/Row", [&](Engine&) -> GameObject& { return build("Row"); });

    ASSERT_TRUE(engine.StartScene("Menu"));
    GameObject* row = engine.Instantiate("UI/Row", {1, 2, 3}, platform::Quaternion::Identity());
    ASSERT_NE(row, nullptr);
    // The root alone carries a probe, so there is one Awake per build, in the order of the two
    // calls.
    EXPECT_EQ(journal.Take(), "Scene.Awake Row.Awake");
    EXPECT_EQ(engine.Find("Scene")->GetComponent<Probe>()->seenInAwake, "child there");
    EXPECT_EQ(row->GetComponent<Probe>()->seenInAwake, "child there");
    EXPECT_EQ(row->GetTransform().GetPosition(), (platform::Vector3{1, 2, 3}));
    EXPECT_EQ(engine.Instantiate("UI/Missing"), nullptr);
    EXPECT_FALSE(engine.StartScene("Nowhere"));
    EXPECT_FALSE(engine.StartScene("Menu"));  // a running scene changes only at the end of a frame
    // The refused second StartScene must not have built anything.
    EXPECT_EQ(engine.FindAllNamed("Scene").size(), 1u);
}

TEST_F(EngineLifecycle, InstantiatedCopiesArePlacedInWorldSpaceUnderTheirParent) {
    engine.RegisterTemplate("UI/Lobby/RankOnPlayer",
                            [](Engine& e) -> GameObject& { return e.CreateObject("RankOnPlayer"); });
    GameObject& grid = engine.CreateObject("m_objRankGrid");
    grid.GetTransform().SetLocalPosition({100, 0, 0});
    // The position given is a world position. The grid stands at x = 100, so to appear at 0 the
    // row needs a local x of 0 - 100 = -100.
    GameObject* row =
        engine.Instantiate("UI/Lobby/RankOnPlayer", {0, 0, 0}, platform::Quaternion::Identity(), &grid.GetTransform());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetParent(), &grid);
    EXPECT_EQ(row->GetTransform().GetPosition(), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(row->GetTransform().GetLocalPosition(), (platform::Vector3{-100, 0, 0}));
}

TEST_F(EngineLifecycle, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    Probe& killer = AddProbe("killer", "K");
    Probe& doomed = AddProbe("doomed", "D");
    AddProbe("child", "C", &doomed.GetTransform());
    // A Ref notices when its object is gone, which a plain pointer or the doomed reference could
    // not tell after the frame.
    Ref<GameObject> watch = &doomed.GetGameObject();
    journal.Take();
    killer.onUpdate = [&](Probe& self) {
        // Destroy marks the object at once, but the object stays findable and finishes the frame:
        // D and C still get their Update after K's.
        engine.Destroy(doomed.GetGameObject());
        EXPECT_TRUE(doomed.GetGameObject().IsDestroyed());
        EXPECT_EQ(engine.Find("doomed"), &doomed.GetGameObject());  // still there until the frame ends
        self.onUpdate = nullptr;
    };
    engine.RunFrame(kFrame);
    // The child goes with its parent, and the parent's OnDestroy comes first.
    EXPECT_EQ(journal.Take(), "K.Start D.Start C.Start K.Update D.Update C.Update D.OnDestroy C.OnDestroy");
    EXPECT_FALSE(watch);
    EXPECT_EQ(engine.Find("doomed"), nullptr);
    EXPECT_EQ(engine.Find("child"), nullptr);
    EXPECT_EQ(engine.ObjectCount(), 1u);
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "K.Update");
}

TEST_F(EngineLifecycle, OnDestroyThatDestroysMoreRemovesThemInTheSameFrame) {
    Probe& first = AddProbe("first", "F");
    Probe& second = AddProbe("bar", "B");
    // This request is made while the end-of-frame removal is already going on. That pass must go
    // on until no request is left, or B would live one frame longer.
    first.onDestroy = [&](Probe&) { engine.Destroy(second.GetGameObject()); };
    engine.Destroy(first.GetGameObject());
    journal.Take();
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "F.Start B.Start F.Update B.Update F.OnDestroy B.OnDestroy");
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(EngineLifecycle, DelayedDestroyCountsScaledGameTime) {
    GameObject& explosion = engine.CreateObject("explosion");
    Ref<GameObject> watch = &explosion;
    engine.Destroy(explosion, 0.5f);
    // 29 frames of 1/60 s are about 0.483 s, just short of the 0.5 s delay.
    RunFrames(engine, 29);
    EXPECT_TRUE(watch);
    engine.RunFrame(kFrame);  // 30 frames of 1/60 s: half a second
    EXPECT_FALSE(watch);
}

TEST_F(EngineLifecycle, FindsActiveObjectsByNameAndTagOldestFirst) {
    GameObject& first = engine.CreateObject("Enemy");
    GameObject& second = engine.CreateObject("Enemy");
    first.SetTag("Enemy");
    second.SetTag("Enemy");
    EXPECT_EQ(engine.Find("Enemy"), &first);
    EXPECT_EQ(engine.FindWithTag("Enemy"), &first);
    first.SetActive(false);
    // Find and the tag searches pass over inactive objects, so the second enemy now answers.
    // FindAllNamed below lists both, hidden or not.
    EXPECT_EQ(engine.Find("Enemy"), &second);
    EXPECT_EQ(engine.FindAllWithTag("Enemy"), std::vector<GameObject*>{&second});
    EXPECT_EQ(engine.FindAllNamed("Enemy"), (std::vector<GameObject*>{&first, &second}));

    first.SetActive(true);
    first.SetName("Player");
    EXPECT_EQ(engine.Find("Player"), &first);
    EXPECT_EQ(engine.Find("Enemy"), &second);
    second.SetName("Player");  // the renamed object keeps its creation-order place
    EXPECT_EQ(engine.Find("Player"), &first);
    EXPECT_EQ(engine.FindWithTag("Untagged"), nullptr);
    EXPECT_EQ(engine.Find("nobody"), nullptr);
}

// The game's messages are constants: sender and receiver name them the same way.
constexpr platform::Message<float> kDamage{"Damage"};
constexpr platform::Message<> kMelee{"melee"};
constexpr platform::Message<> kOnDead{"OnDead"};
constexpr platform::Message<int> kDamageAsWhole{"Damage"};  // the same name, another value type

// A value of another type than the message's, or a plain text for a message or a scene, does
// not compile.
template <typename Value>
concept SendsDamage = requires(GameObject& object, Value value) { object.SendMessage(kDamage, value); };
// An ordinary float parameter would accept an int or a double by silent conversion; a message
// takes its exact value type.
static_assert(SendsDamage<float> && !SendsDamage<double> && !SendsDamage<int> && !SendsDamage<std::string>);
static_assert(!std::is_convertible_v<const char*, platform::Message<>>);
static_assert(!std::is_convertible_v<const char*, platform::SceneName>);

TEST_F(EngineLifecycle, MessagesReachTheComponentsThatAnswerThemAndUpwardThroughParents) {
    GameObject& root = engine.CreateObject("playerController");
    GameObject& child = engine.CreateObject("Head 1", &root.GetTransform());
    float rootDamage = 0;
    float childDamage = 0;
    int melee = 0;
    Probe& rootProbe = root.AddComponent<Probe>(journal, "R");
    // The handlers add to the totals instead of replacing them, so the numbers expected below are
    // running sums.
    rootProbe.AnswerMessage(kDamage, [&](const float& amount) { rootDamage += amount; });
    Probe& childProbe = child.AddComponent<Probe>(journal, "C");
    childProbe.AnswerMessage(kDamage, [&](const float& amount) { childDamage += amount; });
    childProbe.AnswerMessage(kMelee, [&] { ++melee; });
    // Answers nothing. A send must still report true when another component of the same object has
    // answered.
    child.AddComponent<Probe>(journal, "silent");

    const struct {
        const char* what;
        std::function<bool()> send;
        bool answered;
        float root, child;
        int melee;
    } cases[] = {
        {"Damage to the object", [&] { return child.SendMessage(kDamage, 50.0f); }, true, 0, 50, 0},
        {"Damage upward", [&] { return child.SendMessageUpwards(kDamage, 150.0f); }, true, 150, 200, 0},
        {"an int under the same name fits no float handler", [&] { return child.SendMessageUpwards(kDamageAsWhole, 7); },
         false, 150, 200, 0},
        {"melee to the object", [&] { return child.SendMessage(kMelee); }, true, 150, 200, 1},
        {"melee upward", [&] { return child.SendMessageUpwards(kMelee); }, true, 150, 200, 2},
        {"a message nobody answers", [&] { return child.SendMessageUpwards(kOnDead); }, false, 150, 200, 2},
    };
    // The rows depend on their order. 50 to the child gives 0 and 50; 150 sent upward then reaches
    // both, giving 150 and 200. The int under the same name finds no handler and leaves the sums
    // alone.
    for (const auto& c : cases) {
        EXPECT_EQ(c.send(), c.answered) << c.what;
        EXPECT_EQ(rootDamage, c.root) << c.what;
        EXPECT_EQ(childDamage, c.child) << c.what;
        EXPECT_EQ(melee, c.melee) << c.what;
    }

    childProbe.SetEnabled(false);
    EXPECT_TRUE(child.SendMessage(kMelee));  // disabled components still hear messages
    // Hiding the root makes the child inactive too, so even the child's own handler stays silent.
    root.SetActive(false);
    EXPECT_FALSE(child.SendMessageUpwards(kDamage, 1.0f));  // inactive objects do not
    // Two from the table and one sent while the probe was disabled.
    EXPECT_EQ(melee, 3);
}

TEST_F(EngineLifecycle, SceneLoadsReplaceTheSceneAtTheEndOfTheFrame) {
    engine.RegisterScene("Title", [&](Engine&) { AddProbe("title", "T"); });
    engine.RegisterScene("Lobby", [&](Engine&) { AddProbe("lobby", "L"); });
    engine.RegisterScene("Loading", [&](Engine&) { AddProbe("loading", "G"); });
    ASSERT_TRUE(engine.StartScene("Title"));
    RunFrames(engine, 30);
    journal.Take();
    EXPECT_FLOAT_EQ(engine.GetTime().TimeSinceSceneLoad(), 0.5f);

    // The hook need not clear itself, as its object is removed with the scene at the end of this
    // very frame. An unknown scene is refused at once; of the two accepted requests the later one
    // replaces the earlier.
    engine.Find("title")->GetComponent<Probe>()->onUpdate = [&](Probe&) {
        EXPECT_FALSE(engine.LoadScene(platform::SceneName{"Nowhere"}));
        EXPECT_TRUE(engine.LoadScene(platform::SceneName{"Loading"}));
        EXPECT_TRUE(engine.LoadScene(platform::SceneName{"Lobby"}));  // the last request wins
        EXPECT_EQ(engine.GetSceneName(), "Title");
    };
    engine.RunFrame(kFrame);
    // No G entry appears: the scene Loading was requested but overruled, and so never built. The
    // old scene is removed before the new one wakes.
    EXPECT_EQ(journal.Take(), "T.Update T.OnDestroy L.Awake");
    EXPECT_EQ(engine.GetSceneName(), "Lobby");
    EXPECT_EQ(engine.Find("title"), nullptr);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeSinceSceneLoad(), 0.0f);
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "L.Start L.Update");
    EXPECT_FLOAT_EQ(engine.GetTime().TimeSinceSceneLoad(), static_cast<float>(kFrame));
    // 30 frames before the change, the frame with it and one after make 32. This clock runs on
    // across scenes, while the one above restarts with each load.
    EXPECT_NEAR(engine.GetTime().TimeSinceStart(), 32 * kFrame, 1e-6);
}

TEST_F(EngineLifecycle, TheEngineSaysOnDestroyToWhatIsLeftWhenItGoes) {
    // Declared outside the block so that it is still there when the engine's end writes OnDestroy.
    // No frame was run, hence no Start.
    Journal outlives;
    {
        Engine shortLived{engine_test::TestSetup()};
        shortLived.CreateObject("left").AddComponent<Probe>(outlives, "X");
    }
    EXPECT_EQ(outlives.Take(), "X.Awake X.OnDestroy");
}

TEST_F(EngineLifecycle, AdvertEventsArriveBetweenFramesBeforeAnyUpdate) {
    platform::RewardBasedVideoAd& video = engine.GetMobileAds().RewardedVideo();
    bool loaded = false;
    const platform::AdSubscription subscription = video.OnAdLoaded.Subscribe([&] { loaded = true; });
    Probe& controller = AddProbe("Lobby", "L");
    bool seenInUpdate = false;
    // Copies the flag at the moment of the Update, so it turns true only if the advert event came
    // earlier in the same frame.
    controller.onUpdate = [&](Probe&) { seenInUpdate = loaded; };
    video.LoadAd("kestrune-test-rewarded");
    EXPECT_FALSE(loaded);  // nothing calls into the game outside the frame's own step
    engine.RunFrame(kFrame);
    EXPECT_TRUE(seenInUpdate);
    EXPECT_TRUE(video.IsLoaded());
}

namespace {

// A component whose update takes a measurable while of real time.
class SlowUpdate : public platform::Component {
public:
    // Spins for at least 3 ms. The steady clock never goes back or jumps, so a change of the
    // system time cannot shorten the wait.
    void Update() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

TEST_F(EngineLifecycle, FramePhasesAreTimedOnlyWhenAskedAndTheGamesUpdatesCountAsTheGame) {
    engine.CreateObject("Slow").AddComponent<SlowUpdate>();
    engine.RunFrame(1.0 / 60);
    // The slow update ran in this frame as well; the zero shows that timing was off, not that
    // there was nothing to measure.
    EXPECT_EQ(engine.LastFramePhases().game, 0) << "no clock read unless asked";
    engine.TimeFramePhases(true);
    engine.RunFrame(1.0 / 60);
    const platform::FramePhases& phases = engine.LastFramePhases();
    // A lower bound holds on a slow machine too, where the wait can only take longer. The scene
    // has no work for navigation or physics, so both must stay below the game's share.
    EXPECT_GE(phases.game, 0.003);
    EXPECT_LT(phases.navigation, phases.game);
    EXPECT_LT(phases.physics, phases.game);
}

}  // namespace
