/*
 * Checks which components get Awake, Start, Update and OnDestroy when objects are shown, hidden,
 * moved, enabled or destroyed, between frames or in the middle of one. Probes write "label.Step"
 * into a shared Journal, and Take returns what was written since the last Take, so each expected
 * text covers one stretch of time. Hooks such as onUpdate let a test make its change at an exact
 * point of a frame. The rules behind the tables are that updates run in creation order and that a
 * component runs when it is enabled and its object and all the object's ancestors are active.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"
#include "tests/platform/EngineProbe.h"

using engine_test::Journal;
using engine_test::kFrame;
using engine_test::Probe;
using platform::Engine;
using platform::GameObject;
using platform::Transform;

namespace {

// A small lobby: "first" (A), then a screen whose panel holds a widget (W), then "last" (Z), and
// a hidden shelf to put objects under. Creation order is A, W, Z.
struct Lobby {
    // The body runs after all members are initialised, so the shelf already exists. It is hidden
    // before a test adds anything beneath it.
    Lobby() { shelf.SetActive(false); }
    // The member initialisers below call this, so journal and engine must stay declared above
    // them.
    Probe& AddProbe(const std::string& name, const std::string& label, Transform* parent = nullptr) {
        return engine.CreateObject(name, parent).AddComponent<Probe>(journal, label);
    }
    Transform& PanelOf() { return panel.GetTransform(); }
    // Any letter other than A or W gives the last probe. A case that destroys the widget must not
    // use it again after that frame, since the engine owns it and these are mere references.
    Probe& Labelled(char label) { return label == 'A' ? first : label == 'W' ? widget : last; }
    GameObject& Widget() { return widget.GetGameObject(); }

    Journal journal;  // before the engine: its OnDestroy calls write here
    Engine engine{engine_test::TestSetup()};
    // Members are initialised in the order they are declared, and that order is the creation order
    // the expected texts rely on. Moving one of these lines changes the order of the updates.
    Probe& first = AddProbe("first", "A");
    GameObject& screen = engine.CreateObject("screen");
    GameObject& panel = engine.CreateObject("panel", &screen.GetTransform());
    Probe& widget = AddProbe("widget", "W", &panel.GetTransform());
    Probe& last = AddProbe("last", "Z");
    GameObject& shelf = engine.CreateObject("shelf");
};

// Writes "label.Step" for the one step of its own that each type below has.
class Noting : public platform::Component {
public:
    // The journal is held by reference and has to outlive the component.
    Noting(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

protected:
    void Note(const char* step) { m_journal.Add(m_label + "." + step); }

private:
    Journal& m_journal;
    const std::string m_label;
};

class StartsOnly : public Noting {
public:
    using Noting::Noting;

private:
    void Start() override { Note("Start"); }
};

// Its Update is out of reach of the engine's look at the type.
class UpdatesPrivately : public Noting {
public:
    using Noting::Noting;

private:
    // The engine can still call this through the base class, where access is checked against the
    // base declaration. What private prevents is naming the member from outside when the type is
    // examined.
    void Update() override { Note("Update"); }
};

// Declares no step of its own, so its Update can be found only by looking at what it inherits.
class InheritsUpdate : public UpdatesPrivately {
public:
    using UpdatesPrivately::UpdatesPrivately;
};

}  // namespace

TEST(EngineActivity, ShowingOrHidingDuringAFrameCountsFromTheNextComponentInCreationOrder) {
    using Act = std::function<void(Lobby&)>;
    const Act hideScreen = [](Lobby& l) { l.screen.SetActive(false); };
    const Act showScreen = [](Lobby& l) { l.screen.SetActive(true); };
    const Act hideFirst = [](Lobby& l) { l.first.GetGameObject().SetActive(false); };
    const Act shelveWidget = [](Lobby& l) { l.Widget().GetTransform().SetParent(&l.shelf.GetTransform()); };
    // What counts is whether the change comes before or after W's turn. When A hides the screen, W
    // has not run yet and misses this frame; when Z hides it, W has already run and misses the
    // next. Showing works the same way: shown by A, W runs at once; shown by Z, it waits a frame.
    const struct {
        const char* what;
        Act before;  // between frames, after every component has started
        char by;     // whose Update makes the change: A's comes before W's turn, Z's after it
        Act change;
        const char* thatFrame;
        const char* nextFrame;
    } cases[] = {
        {"an earlier update hides the screen", nullptr, 'A', hideScreen, "A.Update Z.Update", "A.Update Z.Update"},
        {"a later update hides the screen", nullptr, 'Z', hideScreen, "A.Update W.Update Z.Update",
         "A.Update Z.Update"},
        {"an earlier update shows the hidden screen", hideScreen, 'A', showScreen, "A.Update W.Update Z.Update",
         "A.Update W.Update Z.Update"},
        {"a later update shows the hidden screen", hideScreen, 'Z', showScreen, "A.Update Z.Update",
         "A.Update W.Update Z.Update"},
        {"the widget's update hides the first", nullptr, 'W', hideFirst, "A.Update W.Update Z.Update",
         "W.Update Z.Update"},
        {"the widget's update shows the hidden first", hideFirst, 'W',
         [](Lobby& l) { l.first.GetGameObject().SetActive(true); }, "W.Update Z.Update", "A.Update W.Update Z.Update"},
        {"an earlier update hides the panel and shows it again", nullptr, 'A',
         [](Lobby& l) {
             // Hiding and showing again before W's turn must neither lose that turn nor give W a
             // second one.
             l.panel.SetActive(false);
             l.panel.SetActive(true);
         },
         "A.Update W.Update Z.Update", "A.Update W.Update Z.Update"},
        {"the screen and Z are shown again, Z first",
         [](Lobby& l) {
             l.screen.SetActive(false);
             l.last.GetGameObject().SetActive(false);
         },
         'A',
         [](Lobby& l) {
             // Z is shown before W, yet W still updates first: the place in the order comes from
             // creation, not from the moment of showing.
             l.last.GetGameObject().SetActive(true);
             l.screen.SetActive(true);
         },
         "A.Update W.Update Z.Update", "A.Update W.Update Z.Update"},
        {"an earlier update moves the widget under the hidden shelf", nullptr, 'A', shelveWidget, "A.Update Z.Update",
         "A.Update Z.Update"},
        {"an earlier update moves the widget back from the shelf", shelveWidget, 'A',
         [](Lobby& l) { l.Widget().GetTransform().SetParent(&l.PanelOf()); }, "A.Update W.Update Z.Update",
         "A.Update W.Update Z.Update"},
        {"an earlier update moves the widget of the hidden screen to the top", hideScreen, 'A',
         [](Lobby& l) { l.Widget().GetTransform().SetParent(nullptr); }, "A.Update W.Update Z.Update",
         "A.Update W.Update Z.Update"},
        {"a disabled widget is shown",
         [](Lobby& l) {
             // Two conditions are broken here and the change mends one. The screen is shown, but
             // the widget stays disabled and does not run.
             l.screen.SetActive(false);
             l.widget.SetEnabled(false);
         },
         'A', showScreen, "A.Update Z.Update", "A.Update Z.Update"},
        {"a hidden widget is enabled",
         [](Lobby& l) {
             // The reverse of the case above: the widget is enabled again, but its screen is still
             // hidden.
             l.screen.SetActive(false);
             l.widget.SetEnabled(false);
         },
         'A', [](Lobby& l) { l.widget.SetEnabled(true); }, "A.Update Z.Update", "A.Update Z.Update"},
        {"an earlier update hides the screen and destroys the widget", nullptr, 'A',
         [](Lobby& l) {
             // The widget is hidden before its turn and so gets no Update, but it has been awake,
             // and OnDestroy therefore still comes at the end of the frame.
             l.screen.SetActive(false);
             l.engine.Destroy(l.Widget());
         },
         "A.Update Z.Update W.OnDestroy", "A.Update Z.Update"},
        {"an earlier update adds a component and destroys it", nullptr, 'A',
         [](Lobby& l) { l.engine.Destroy(l.AddProbe("brief", "X", &l.PanelOf()).GetGameObject()); },
         "A.Update X.Awake W.Update Z.Update X.OnDestroy", "A.Update W.Update Z.Update"},
    };
    for (const auto& c : cases) {
        Lobby lobby;
        // This frame uses up every Start, so the texts compared later hold nothing of it.
        lobby.engine.RunFrame(kFrame);
        if (c.before) c.before(lobby);
        lobby.journal.Take();
        // The probe writes its own Update before calling the hook, which is why "A.Update X.Awake"
        // comes in that order. The hook then removes itself, so the change happens once and the
        // next frame shows its lasting effect.
        lobby.Labelled(c.by).onUpdate = [&](Probe& self) {
            c.change(lobby);
            self.onUpdate = nullptr;
        };
        lobby.engine.RunFrame(kFrame);
        EXPECT_EQ(lobby.journal.Take(), c.thatFrame) << c.what;
        lobby.engine.RunFrame(kFrame);
        EXPECT_EQ(lobby.journal.Take(), c.nextFrame) << c.what;
    }
}

TEST(EngineActivity, AComponentAddedToAHiddenObjectAwakesWhenItFirstBecomesActive) {
    using Act = std::function<void(Lobby&, GameObject& hidden)>;
    const struct {
        const char* what;
        Act act;  // between frames
        const char* afterAct;
        const char* nextFrame;
        const char* destroyFrame;  // OnDestroy only after Awake
    } cases[] = {
        {"its shelf is shown", [](Lobby& l, GameObject&) { l.shelf.SetActive(true); }, "H.Awake", "H.Start H.Update",
         "H.Update H.OnDestroy"},
        {"it is moved under an active panel",
         [](Lobby& l, GameObject& hidden) { hidden.GetTransform().SetParent(&l.PanelOf()); }, "H.Awake",
         "H.Start H.Update", "H.Update H.OnDestroy"},
        {"it is moved to the top", [](Lobby&, GameObject& hidden) { hidden.GetTransform().SetParent(nullptr); },
         "H.Awake", "H.Start H.Update", "H.Update H.OnDestroy"},
        {"it is moved under the hidden screen",
         [](Lobby& l, GameObject& hidden) {
             // The object moves from one hidden parent to another, so it never becomes active.
             // Without an Awake there is no OnDestroy either, and all three texts stay empty.
             l.screen.SetActive(false);
             hidden.GetTransform().SetParent(&l.PanelOf());
         },
         "", "", ""},
        {"it is hidden itself and its shelf shown",
         [](Lobby& l, GameObject& hidden) {
             // The object's own flag is off, so showing the shelf above it is not enough.
             hidden.SetActive(false);
             l.shelf.SetActive(true);
         },
         "", "", ""},
    };
    for (const auto& c : cases) {
        Lobby lobby;
        lobby.engine.RunFrame(kFrame);
        lobby.first.SetEnabled(false);  // the journal keeps to H
        lobby.widget.SetEnabled(false);
        lobby.last.SetEnabled(false);
        // The shelf is hidden, so the component added on the next line is not woken yet.
        GameObject& hidden = lobby.engine.CreateObject("hidden", &lobby.shelf.GetTransform());
        hidden.AddComponent<Probe>(lobby.journal, "H");
        lobby.journal.Take();
        lobby.engine.RunFrame(kFrame);
        EXPECT_EQ(lobby.journal.Take(), "") << c.what;

        c.act(lobby, hidden);
        // Read before a frame runs: Awake comes inside the call that makes the object active,
        // while Start waits for the next frame.
        EXPECT_EQ(lobby.journal.Take(), c.afterAct) << c.what;
        lobby.engine.RunFrame(kFrame);
        EXPECT_EQ(lobby.journal.Take(), c.nextFrame) << c.what;
        // Destroy takes effect at the end of the coming frame, so an active H still gets one
        // Update before its OnDestroy.
        lobby.engine.Destroy(hidden);
        lobby.engine.RunFrame(kFrame);
        EXPECT_EQ(lobby.journal.Take(), c.destroyFrame) << c.what;
    }
}

TEST(EngineActivity, AStartThatShowsAComponentStartsItThatFrameAnUpdateThatShowsOneOnTheNext) {
    Lobby lobby;
    // Created after Z, so in creation order S and U come last: A, W, Z, S, U.
    Probe& shownByStart = lobby.AddProbe("shownByStart", "S", &lobby.shelf.GetTransform());
    Probe& shownByUpdate = lobby.AddProbe("shownByUpdate", "U", &lobby.shelf.GetTransform());
    lobby.journal.Take();
    // S wakes while the starts are still being worked through and joins them after Z, so it also
    // updates this frame.
    lobby.first.onStart = [&](Probe&) { shownByStart.GetTransform().SetParent(&lobby.PanelOf()); };
    // By now the starts of this frame are over. U wakes at once but gets neither Start nor Update
    // until the next frame, where its Start comes before all updates.
    lobby.first.onUpdate = [&](Probe& self) {
        shownByUpdate.GetTransform().SetParent(&lobby.PanelOf());
        self.onUpdate = nullptr;
    };
    lobby.engine.RunFrame(kFrame);
    EXPECT_EQ(lobby.journal.Take(),
              "A.Start S.Awake W.Start Z.Start S.Start A.Update U.Awake W.Update Z.Update S.Update");
    lobby.engine.RunFrame(kFrame);
    EXPECT_EQ(lobby.journal.Take(), "U.Start A.Update W.Update Z.Update S.Update U.Update");
}

TEST(EngineActivity, ActivityInTheHierarchyFollowsEveryChangeOfFlagOrParent) {
    Engine engine{engine_test::TestSetup()};
    GameObject& root = engine.CreateObject("root");
    GameObject& a = engine.CreateObject("a", &root.GetTransform());
    GameObject& b = engine.CreateObject("b", &a.GetTransform());
    GameObject& c = engine.CreateObject("c", &b.GetTransform());
    GameObject& other = engine.CreateObject("other");
    const GameObject* const all[] = {&root, &a, &b, &c, &other};
    // The steps build on one another, so their order matters. An object is active when its own
    // flag and those of all its ancestors are on: c, hidden under a hidden a, stays hidden when a
    // is shown, and c shown under the hidden other appears only once b has moved back under a.
    const struct {
        const char* what;
        std::function<void()> act;
        const char* active;  // the objects active in the hierarchy afterwards
    } steps[] = {
        {"a is hidden", [&] { a.SetActive(false); }, "root other"},
        {"c is hidden under hidden a", [&] { c.SetActive(false); }, "root other"},
        {"a is shown: c stays hidden", [&] { a.SetActive(true); }, "root a b other"},
        {"b moves under other", [&] { b.GetTransform().SetParent(&other.GetTransform()); }, "root a b other"},
        {"other is hidden", [&] { other.SetActive(false); }, "root a"},
        {"c is shown under hidden other", [&] { c.SetActive(true); }, "root a"},
        {"b moves back under a", [&] { b.GetTransform().SetParent(&a.GetTransform()); }, "root a b c"},
        {"root is hidden", [&] { root.SetActive(false); }, ""},
        {"a's children go to the top", [&] { a.GetTransform().DetachChildren(); }, "b c"},
        {"d made under hidden other", [&] { engine.CreateObject("d", &other.GetTransform()); }, "b c"},
        {"b refused a place under its own child",
         [&] { EXPECT_FALSE(b.GetTransform().SetParent(&c.GetTransform())); }, "b c"},
        {"root is shown", [&] { root.SetActive(true); }, "root a b c"},
    };
    for (const auto& step : steps) {
        step.act();
        std::string active;
        // Names are joined in the order of the array, not of the hierarchy, so the expected texts
        // do not shift when objects move.
        for (const GameObject* object : all) {
            if (object->IsActiveInHierarchy()) active += (active.empty() ? "" : " ") + object->GetName();
        }
        EXPECT_EQ(active, step.active) << step.what;
    }
    // d is not in the array because it is made halfway through. It starts under a hidden parent
    // and must be inactive from the beginning.
    EXPECT_FALSE(engine.FindAllNamed("d").front()->IsActiveInHierarchy());
}

TEST(EngineActivity, EveryTypeWithAStartOrUpdateOfItsOwnGetsItAndPlainWidgetsAreLeftOut) {
    // Decided at compile time: a type without Start and Update needs no place in the frame's work.
    static_assert(!platform::kFrameStepsOf<platform::Label>.start && !platform::kFrameStepsOf<platform::Label>.update);
    // Update is private in the parent class and still counts as present, while the missing Start
    // is not claimed.
    static_assert(platform::kFrameStepsOf<InheritsUpdate>.update && !platform::kFrameStepsOf<InheritsUpdate>.start);

    Journal journal;
    Engine engine{engine_test::TestSetup()};
    engine.CreateObject("label").AddComponent<platform::Label>();
    engine.CreateObject("starts").AddComponent<StartsOnly>(journal, "S");
    engine.CreateObject("private").AddComponent<UpdatesPrivately>(journal, "P");
    engine.CreateObject("inherits").AddComponent<InheritsUpdate>(journal, "I");
    // The ways of adding must agree: by type, through MakeComponent, or as a ready-made pointer as
    // on the next line. A step missed on one of them would leave its label out of the text below.
    engine.CreateObject("made").AddComponent(platform::MakeComponent<UpdatesPrivately>(journal, "M"));
    engine.CreateObject("unknown").AddComponent(std::make_unique<Probe>(journal, "U"));
    journal.Take();
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "S.Start U.Start P.Update I.Update M.Update U.Update");
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "P.Update I.Update M.Update U.Update");
}
