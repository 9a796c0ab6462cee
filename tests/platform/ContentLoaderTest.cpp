// Scene and template files as the engine loads them: every property kind reaches its widget,
// fields bind by the naming rule, buttons reach their handlers with the pressed object,
// templates make independent copies, and each kind of broken file is refused with its file
// and line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "platform/camera/PostEffects.h"
#include "platform/content/ComponentTypeOf.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlayerActions.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/PlatformSceneFile.h"
#include "tests/platform/ScratchFolder.h"

namespace {

using platform::GameObject;
using platform::Ref;

// A controller as the game writes them: fields bound by name, an array, a field the game names
// otherwise, and handlers with and without the pressed object.
class Panel : public platform::Component {
public:
    // Describes the class to the loader. A field given only its own name binds to the object of
    // that name, and the array adds _0, _1 and _2 to it; m_btnGo passes a third argument and so
    // binds to btn_Go. A handler's name is what follows the dot in onClick="Panel.OnReset", and
    // its signature may take the pressed object or nothing.
    static platform::ComponentType ContentType() {
        return platform::ComponentTypeOf<Panel>("Panel")
            .Field("m_lbTitle", &Panel::m_lbTitle)
            .Field("m_objBox", &Panel::m_objBox)
            .Field("m_sprSlot", &Panel::m_sprSlot)
            .Field("m_btnGo", &Panel::m_btnGo, "btn_Go")
            .Handler("OnPressSlot", &Panel::OnPressSlot)
            .Handler("OnReset", &Panel::OnReset)
            .Done();
    }
    // Notes whether the references were already set when Awake ran. Looking at the fields after
    // the start could not tell whether they were bound before or after it.
    void Awake() override { boundAtAwake = m_lbTitle && m_btnGo; }
    void OnPressSlot(GameObject& pressed) { presses.push_back(pressed.GetName()); }
    void OnReset() { ++resets; }

    Ref<platform::Label> m_lbTitle;
    Ref<GameObject> m_objBox;
    // The fixed size is part of the contract with the file: it must number exactly three slots,
    // and both a missing third and an extra fourth are faults.
    std::array<Ref<platform::Sprite>, 3> m_sprSlot;
    Ref<platform::Button> m_btnGo;
    std::vector<std::string> presses;
    int resets = 0;
    bool boundAtAwake = false;
};

// An array whose objects the game names itself: "btn_Mission_01" for element 0.
class Board : public platform::Component {
public:
    // The loader asks this function for the name of each element instead of adding an underscore
    // and the index. The two elements here give btn_Mission_01 and btn_Mission_02.
    static std::string MissionName(int index) { return "btn_Mission_0" + std::to_string(index + 1); }
    static platform::ComponentType ContentType() {
        return platform::ComponentTypeOf<Board>("Board").Field("m_btnMission", &Board::m_btnMission, &Board::MissionName).Done();
    }
    std::array<Ref<platform::Button>, 2> m_btnMission;
};

// An array as long as the file makes it, up to four: "m_objStop_0" and on.
class Route : public platform::Component {
public:
    static platform::ComponentType ContentType() {
        // The last argument is the upper limit. The vector gets as many elements as the file
        // numbers, counted from 0 without a gap, and at least element 0 must exist.
        return platform::ComponentTypeOf<Route>("Route").Field("m_objStop", &Route::m_objStop, 4).Done();
    }
    std::vector<Ref<GameObject>> m_objStop;
};

// Built on the first call and then shared by the tests as a constant, so no test can change the
// types another one sees. The platform's widgets have to be registered beside the test classes,
// because the scenes use both.
const platform::ComponentRegistry& Types() {
    static const platform::ComponentRegistry registry = [] {
        platform::ComponentRegistry types;
        platform::RegisterPlatformTypes(types);
        types.Add(Panel::ContentType());
        types.Add(Board::ContentType());
        types.Add(Route::ContentType());
        return types;
    }();
    return registry;
}

constexpr int kKnownText = 7;

// The text table of these tests: id 7 gives "seven" and any other id gives nothing. Loading asks
// only whether an id exists, while building a scene fetches the text itself.
std::optional<std::string> Texts(int id) {
    return id == kKnownText ? std::optional<std::string>("seven") : std::nullopt;
}

// A scene that binds everything Panel asks for; the tests break it one piece at a time.
const std::string kPanelScene = R"(<scene>
  <object name="UI Root">
    <Panel/>
    <object name="m_lbTitle"><Label text="Hello"/></object>
    <object name="m_objBox"/>
    <object name="m_sprSlot_0"><Sprite/><Button onClick="Panel.OnPressSlot"/></object>
    <object name="m_sprSlot_1"><Sprite/><Button onClick="Panel.OnPressSlot"/></object>
    <object name="m_sprSlot_2"><Sprite/></object>
    <object name="btn_Go"><Button onClick="Panel.OnReset"/></object>
  </object>
</scene>
)";


// Gives each test a folder to write files into and an engine to run them. A test writes its files
// first and then calls either FaultsOf or Load to read the messages, or Start to run a scene. Load
// reads the folder afresh each time, so files written after a load need another one.
class ContentLoader : public ::testing::Test {
protected:
    // Creates the parent folders first, because an output stream does not make them and templates
    // lie several levels deep. The stream is a temporary that closes at the end of its statement,
    // so the text is written out before a following Load.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = m_folder.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The predicate lets the loader refuse an unknown textId as a fault with its file and line,
    // before any scene is built.
    platform::ContentLibrary Load() const {
        return platform::ContentLibrary::Load(m_folder.Path(), Types(), [](int id) { return Texts(id).has_value(); });
    }
    // The library's faults for one scene file of this text.
    std::vector<std::string> FaultsOf(const std::string& scene) {
        // Only the scenes are cleared, so faults of an earlier scene cannot mix in, while
        // templates already written stay. Removing a folder that doesn't exist is no error.
        std::filesystem::remove_all(m_folder.Path() / "scenes");
        Write("scenes/S.xml", scene);
        return Load().Errors();
    }
    // An engine with the library's scenes and templates, started in scene.
    platform::Engine& Start(const std::string& scene) {
        // The library lives only until this method returns, yet tests instantiate templates
        // afterwards. RegisterWith must therefore leave the engine with everything it needs to
        // build them.
        const platform::ContentLibrary library = Load();
        // Reports each fault as a failure of its own and carries on, so one run shows the whole
        // list.
        for (const std::string& error : library.Errors()) ADD_FAILURE() << error;
        library.RegisterWith(m_engine, Texts);
        EXPECT_TRUE(m_engine.StartScene(scene));
        return m_engine;
    }

    ScratchFolder m_folder{"kestrune-content"};
    platform::Engine m_engine;
};

// Finds the object by name and then the component of type W on it. The two checks tell a missing
// object from a missing component, and the name in the message shows which of a test's many
// lookups failed.
template <typename W>
W& Widget(platform::Engine& engine, const char* name) {
    GameObject* object = engine.Find(name);
    EXPECT_NE(object, nullptr) << name;
    W* widget = object != nullptr ? object->GetComponent<W>() : nullptr;
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
}

TEST_F(ContentLoader, EveryPropertyKindReachesItsWidgetAndEveryObjectAttributeItsObject) {
    // One scene with a widget for each kind of value: text, text id, number, flag, size, colour,
    // and the name of another object. The checks below read the values back through the widgets'
    // own getters.
    Write("scenes/All.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<scene>
  <!-- a comment, as editors leave them -->
  <object name="Camera" tag="MainCamera" layer="3"><PostEffects vignette="true" chromaticAberration="true"/></object>
  <object name="UI Root" position="10 -20 5" rotation="0 0 90" scale="2 2 1">
    <object name="Title"><Label text="&lt;b&gt;[FF0000]Hi[-]" fontSize="36" size="480 48" color="FF8000" alpha="0.5" enabled="false"/></object>
    <object name="Named"><Label textId="7"/></object>
    <object name="Icon" active="false"><Sprite sprite="Gem" fill="0.25"/></object>
    <object name="Picture"><Texture texture="Title_BG"/></object>
    <object name="Go"><Button sprite="btn_Go"/></object>
    <object name="Tab"><Toggle value="true" group="2"/></object>
    <object name="Volume"><Slider value="0.75"/></object>
    <object name="NameInput"><TextInput value="Kim" label="NameText"/>
      <object name="NameText"><Label/></object>
    </object>
    <object name="View"><ScrollView content="List"/>
      <object name="List" position="0 100"><Grid vertical="true" cellSize="300 80" maxPerLine="4" hideInactive="false"/></object>
    </object>
  </object>
</scene>
)");
    platform::Engine& engine = Start("All");

    const GameObject& camera = *engine.Find("Camera");
    EXPECT_EQ(camera.GetTag(), "MainCamera");
    EXPECT_EQ(camera.GetLayer(), 3);
    const auto& effects = *camera.GetComponent<platform::PostEffects>();
    EXPECT_TRUE(effects.IsVignette());
    EXPECT_TRUE(effects.IsChromaticAberration());
    // The file doesn't mention colour grading, so it has to stay off while the two effects it
    // names are on.
    EXPECT_FALSE(effects.IsColorGrading());

    const platform::Transform& root = engine.Find("UI Root")->GetTransform();
    EXPECT_EQ(root.GetLocalPosition(), (platform::Vector3{10, -20, 5}));
    // The angle is compared with a tolerance, whereas position and scale must arrive exactly as
    // written.
    EXPECT_NEAR(root.GetLocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(root.GetLocalScale(), (platform::Vector3{2, 2, 1}));

    const auto& title = Widget<platform::Label>(engine, "Title");
    // The XML entities are decoded to angle brackets, but the colour marks in square brackets
    // belong to the text and stay in it.
    EXPECT_EQ(title.GetText(), "<b>[FF0000]Hi[-]");
    EXPECT_EQ(title.GetFontSize(), 36);
    EXPECT_EQ(title.GetSize(), (platform::Vector2{480, 48}));
    // The hex pairs are divided by 255: FF gives 1, 80 gives 128/255 and 00 gives 0. The fourth
    // component comes from the separate alpha attribute.
    EXPECT_EQ(title.GetColor(), (platform::Color{1, 128.0f / 255, 0, 0.5f}));
    EXPECT_FALSE(title.IsEnabled());
    EXPECT_EQ(Widget<platform::Label>(engine, "Named").GetText(), "seven");

    // Icon is inactive, so it is fetched with FindAllNamed, which also shows that there is exactly
    // one.
    const std::vector<GameObject*> icon = engine.FindAllNamed("Icon");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_FALSE(icon[0]->IsActiveSelf());
    EXPECT_EQ(icon[0]->GetComponent<platform::Sprite>()->GetSpriteName(), "Gem");
    EXPECT_FLOAT_EQ(icon[0]->GetComponent<platform::Sprite>()->GetFillAmount(), 0.25f);
    EXPECT_EQ(Widget<platform::Texture>(engine, "Picture").GetTextureName(), "Title_BG");
    EXPECT_EQ(Widget<platform::Button>(engine, "Go").GetNormalSprite(), "btn_Go");
    EXPECT_TRUE(Widget<platform::Toggle>(engine, "Tab").GetValue());
    EXPECT_EQ(Widget<platform::Toggle>(engine, "Tab").GetGroup(), 2);
    EXPECT_FLOAT_EQ(Widget<platform::Slider>(engine, "Volume").GetValue(), 0.75f);
    const auto& input = Widget<platform::TextInput>(engine, "NameInput");
    EXPECT_EQ(input.GetValue(), "Kim");
    // The attribute holds an object's name, and that object comes later in the file as a child of
    // the input. The reference can therefore be resolved only once the later objects are known.
    EXPECT_EQ(input.GetLabel(), &Widget<platform::Label>(engine, "NameText"));
    EXPECT_EQ(Widget<platform::Grid>(engine, "List").GetCellSize(), (platform::Vector2{300, 80}));
    // The same kind of name reference, but this property takes the object's transform and not a
    // widget on it.
    EXPECT_EQ(Widget<platform::ScrollView>(engine, "View").GetContent(), &engine.Find("List")->GetTransform());
}

TEST_F(ContentLoader, FieldsBindByTheNamingRuleBeforeAwakeAndButtonsReachTheirHandlersWithThePressedObject) {
    Write("scenes/Panel.xml", kPanelScene);
    platform::Engine& engine = Start("Panel");
    Panel& panel = *engine.Find("UI Root")->GetComponent<Panel>();
    EXPECT_TRUE(panel.boundAtAwake);
    EXPECT_EQ(panel.m_lbTitle->GetText(), "Hello");
    EXPECT_EQ(panel.m_objBox.Get(), engine.Find("m_objBox"));
    // The order matters as well as the presence: element i has to be the object whose name ends in
    // i.
    for (size_t i = 0; i < panel.m_sprSlot.size(); ++i) {
        ASSERT_TRUE(panel.m_sprSlot[i]) << i;
        EXPECT_EQ(panel.m_sprSlot[i]->GetGameObject().GetName(), "m_sprSlot_" + std::to_string(i));
    }
    EXPECT_EQ(&panel.m_btnGo->GetGameObject(), engine.Find("btn_Go"));

    engine.RunFrame(1.0 / 60);
    // Both slots name the same handler, so only the object passed to it can tell them apart. Slot
    // 1 is tapped before slot 0 so that the recorded list shows the order of the presses and not
    // that of the file.
    EXPECT_EQ(platform::Tap(engine, "m_sprSlot_1"), platform::Reach::Reached);
    EXPECT_EQ(platform::Tap(engine, "m_sprSlot_0"), platform::Reach::Reached);
    EXPECT_EQ(platform::Tap(engine, "btn_Go"), platform::Reach::Reached);
    EXPECT_EQ(panel.presses, (std::vector<std::string>{"m_sprSlot_1", "m_sprSlot_0"}));
    EXPECT_EQ(panel.resets, 1);
}

TEST_F(ContentLoader, AnArrayBindsToTheNamesTheGameGivesItsObjects) {
    const std::string board = R"(<scene>
  <object name="UI Root"><Board/>
    <object name="btn_Mission_01"><Button/></object>
    <object name="btn_Mission_02"><Button/></object>
  </object>
</scene>
)";
    Write("scenes/Board.xml", board);
    platform::Engine& engine = Start("Board");
    const Board& bound = *engine.Find("UI Root")->GetComponent<Board>();
    EXPECT_EQ(&bound.m_btnMission[1]->GetGameObject(), engine.Find("btn_Mission_02"));
    EXPECT_EQ(FaultsOf(ReplaceOnce(board, R"(<object name="btn_Mission_02"><Button/></object>)", "")),
              std::vector<std::string>{"scenes/S.xml line 2: Board.m_btnMission binds to the object \"btn_Mission_02\", "
                                       "which the file does not have"});
}

// A route of the given stops, each "<object name=\"m_objStop_N\"/>" on a line of its own from line 3.
std::string RouteScene(const std::vector<int>& stops) {
    std::string scene = "<scene>\n<object name=\"Route\"><Route/></object>\n";
    for (const int stop : stops) scene += "<object name=\"m_objStop_" + std::to_string(stop) + "\"/>\n";
    return scene + "</scene>\n";
}

TEST_F(ContentLoader, AnArrayUpToALimitTakesAsManyElementsAsTheFileNumbers) {
    // One, two and four stops: the smallest count allowed, one in between, and the limit itself.
    for (const std::vector<int>& stops : {std::vector<int>{0}, {0, 1}, {0, 1, 2, 3}}) {
        std::filesystem::remove_all(m_folder.Path() / "scenes");
        Write("scenes/Route.xml", RouteScene(stops));
        // A new engine for each round hides the fixture's, so Find cannot return a stop left over
        // from the round before.
        platform::Engine engine;
        const platform::ContentLibrary library = Load();
        ASSERT_EQ(library.Errors(), std::vector<std::string>{}) << stops.size();
        library.RegisterWith(engine, Texts);
        ASSERT_TRUE(engine.StartScene("Route"));
        const Route& route = *engine.Find("Route")->GetComponent<Route>();
        ASSERT_EQ(route.m_objStop.size(), stops.size());
        for (size_t i = 0; i < stops.size(); ++i) {
            EXPECT_EQ(route.m_objStop[i].Get(), engine.Find("m_objStop_" + std::to_string(i))) << i;
        }
    }
    // No stops fails because element 0 is required. Stops 0 and 2 leave a gap, and the message
    // names both the number found and the one missing. Five stops exceed the limit of 4, and the
    // first one too many is named.
    const struct {
        std::vector<int> stops;
        std::vector<std::string> faults;
    } broken[] = {
        {{}, {"scenes/S.xml line 2: Route.m_objStop binds to the object \"m_objStop_0\", which the file does not have"}},
        {{0, 2}, {"scenes/S.xml line 2: Route.m_objStop has \"m_objStop_2\" but not \"m_objStop_1\""}},
        {{0, 1, 2, 3, 4}, {"scenes/S.xml line 2: Route.m_objStop has 4 elements, but the file also has \"m_objStop_4\""}},
    };
    for (const auto& c : broken) EXPECT_EQ(FaultsOf(RouteScene(c.stops)), c.faults) << c.stops.size();
}

TEST_F(ContentLoader, ATemplateMakesIndependentCopiesEachTimeItIsInstantiated) {
    // Start needs a scene to run, and an empty one is valid, so the labels counted later come from
    // the template copies alone.
    Write("scenes/Empty.xml", "<scene/>\n");
    // A template is known by its path below the templates folder, without the extension: this file
    // becomes UI/Lobby/Row.
    Write("templates/UI/Lobby/Row.xml", R"(<template>
  <object name="Row" position="0 40">
    <object name="m_lbName"><Label text="nobody"/></object>
  </object>
</template>
)");
    platform::Engine& engine = Start("Empty");
    ASSERT_TRUE(engine.HasTemplate("UI/Lobby/Row"));
    GameObject* first = engine.Instantiate("UI/Lobby/Row");
    GameObject* second = engine.Instantiate("UI/Lobby/Row");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    platform::Label* firstName = first->GetComponentInChildren<platform::Label>();
    platform::Label* secondName = second->GetComponentInChildren<platform::Label>();
    ASSERT_NE(firstName, secondName);
    // Changing one copy must leave the other with the text from the file. If the copies shared a
    // label, the second would read "Kim" too.
    firstName->SetText("Kim");
    EXPECT_EQ(secondName->GetText(), "nobody");
    // Two numbers are enough for a position; z is then zero.
    EXPECT_EQ(second->GetTransform().GetLocalPosition(), (platform::Vector3{0, 40, 0}));
    EXPECT_EQ(engine.FindAllNamed("m_lbName").size(), 2u);
}

TEST_F(ContentLoader, AnObjectWrittenAsATemplateCopyTakesItsComponentsAndChildrenBesideItsOwn) {
    // A controller and its widgets in a template that holds a copy of another: it binds them
    // by the naming rule as it does in one file, and the copy keeps what the scene adds.
    Write("templates/UI/Slots.xml", R"(<template>
  <object name="Slots">
    <object name="m_sprSlot_0"><Sprite/></object>
    <object name="m_sprSlot_1"><Sprite/></object>
    <object name="m_sprSlot_2"><Sprite/></object>
  </object>
</template>
)");
    // The slots that Panel binds to are not written here but arrive with the nested copy of
    // UI/Slots. Binding must therefore look at the template with its copies filled in.
    Write("templates/UI/PanelBody.xml", R"(<template>
  <object name="Body" position="5 5">
    <Panel/>
    <object name="m_lbTitle"><Label text="Hello"/></object>
    <object name="m_objBox"/>
    <object name="SlotRow" template="UI/Slots"/>
    <object name="btn_Go"><Button onClick="Panel.OnReset"/></object>
  </object>
</template>
)");
    // The scene copies PanelBody, which in turn copies Slots, so copying has to work through more
    // than one level. The object's own name and position replace the template's "Body" and "5 5".
    Write("scenes/S.xml", R"(<scene>
  <object name="UI Root" template="UI/PanelBody" position="0 -100">
    <Label text="the scene's own"/>
    <object name="m_lbWhere"><Label text="S"/></object>
  </object>
</scene>
)");
    platform::Engine& engine = Start("S");
    GameObject* root = engine.Find("UI Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTransform().GetLocalPosition(), (platform::Vector3{0, -100, 0})) << "the copy's own place";
    ASSERT_NE(root->GetComponent<platform::Label>(), nullptr) << "its own component beside the template's";
    ASSERT_NE(engine.Find("m_lbWhere"), nullptr) << "its own child beside the template's";
    // The copying object stands in for the template's root and adds no level: SlotRow hangs
    // directly under UI Root, and the sprites hang directly under SlotRow.
    EXPECT_EQ(engine.Find("SlotRow")->GetTransform().GetParent(), &root->GetTransform());
    Panel& panel = *root->GetComponent<Panel>();
    EXPECT_TRUE(panel.boundAtAwake);
    ASSERT_TRUE(panel.m_sprSlot[2]);
    EXPECT_EQ(panel.m_sprSlot[2]->GetGameObject().GetTransform().GetParent(), &engine.Find("SlotRow")->GetTransform());
    engine.RunFrame(1.0 / 60);
    // The button's handler is written inside the template and must reach the Panel on the copy in
    // the scene.
    EXPECT_EQ(platform::Tap(engine, "btn_Go"), platform::Reach::Reached);
    EXPECT_EQ(panel.resets, 1);
}

TEST_F(ContentLoader, ACopyOfAMissingTemplateOrOfItselfIsAFault) {
    Write("templates/UI/Loop.xml", "<template>\n<object name=\"Loop\">\n<object name=\"Again\" template=\"UI/Loop\"/>\n</object>\n</template>\n");
    Write("scenes/S.xml", "<scene>\n<object name=\"A\" template=\"UI/Nowhere\"/>\n</scene>\n");
    const std::vector<std::string> faults = Load().Errors();
    // One load finds both faults, and Contains accepts them in either order and beside others.
    EXPECT_THAT(faults, ::testing::Contains("scenes/S.xml line 2: no template \"UI/Nowhere\" to copy"));
    EXPECT_THAT(faults, ::testing::Contains("templates/UI/Loop.xml line 3: the template \"UI/Loop\" holds a copy of itself"));
}


TEST_F(ContentLoader, EachKindOfBrokenFileIsRefusedWithItsFileAndLine) {
    const struct {
        const char* what;
        std::string scene;
        std::string fault;  // the whole first message
    } cases[] = {
        {"a bound object missing", ReplaceOnce(kPanelScene, R"(<object name="m_objBox"/>)", ""),
         "scenes/S.xml line 3: Panel.m_objBox binds to the object \"m_objBox\", which the file does not have"},
        {"a bound object of the wrong kind", ReplaceOnce(kPanelScene, R"(<Label text="Hello"/>)", R"(<Sprite/>)"),
         "scenes/S.xml line 3: Panel.m_lbTitle needs a Label on the object \"m_lbTitle\" (line 4)"},
        {"a bound object twice", ReplaceOnce(kPanelScene, R"(<object name="m_objBox"/>)", R"(<object name="m_objBox"/><object name="m_objBox"/>)"),
         "scenes/S.xml line 3: Panel.m_objBox binds to the object \"m_objBox\", which the file has 2 times"},
        {"an array too short", ReplaceOnce(kPanelScene, R"(<object name="m_sprSlot_2"><Sprite/></object>)", ""),
         "scenes/S.xml line 3: Panel.m_sprSlot binds to the object \"m_sprSlot_2\", which the file does not have"},
        {"an array too long", ReplaceOnce(kPanelScene, R"(<object name="btn_Go">)", R"(<object name="m_sprSlot_3"><Sprite/></object><object name="btn_Go">)"),
         "scenes/S.xml line 3: Panel.m_sprSlot has 3 elements, but the file also has \"m_sprSlot_3\""},
        {"an unknown handler", ReplaceOnce(kPanelScene, "Panel.OnReset", "Panel.OnRestart"),
         "scenes/S.xml line 9: Button.onClick \"Panel.OnRestart\": Panel has no handler \"OnRestart\""},
        {"a handler of a type the file lacks", ReplaceOnce(kPanelScene, "Panel.OnReset", "Lobby.OnReset"),
         "scenes/S.xml line 9: Button.onClick \"Lobby.OnReset\": the file holds 0 Lobby components; a handler needs exactly one"},
        {"a text id the table lacks", ReplaceOnce(kPanelScene, R"(<Label text="Hello"/>)", R"(<Label textId="8"/>)"),
         "scenes/S.xml line 4: Label.textId: the text table has no text 8"},
        {"an unknown component type", ReplaceOnce(kPanelScene, "<Panel/>", "<Pannel/>"),
         "scenes/S.xml line 3: unknown component type \"Pannel\""},
        {"an unknown property", ReplaceOnce(kPanelScene, R"(<Label text="Hello"/>)", R"(<Label txt="Hello"/>)"),
         "scenes/S.xml line 4: unknown property \"txt\" of Label"},
        {"a value of the wrong form", ReplaceOnce(kPanelScene, R"(<Label text="Hello"/>)", R"(<Label fontSize="big"/>)"),
         "scenes/S.xml line 4: Label.fontSize \"big\": expected a whole number"},
        {"an object without a name", ReplaceOnce(kPanelScene, R"(<object name="m_objBox"/>)", R"(<object name="m_objBox"/><object/>)"),
         "scenes/S.xml line 5: an <object> needs a name"},
        {"malformed XML", ReplaceOnce(kPanelScene, "</scene>", "</scen>"), "scenes/S.xml line 11"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> faults = FaultsOf(c.scene);
        // An assertion and not an expectation, because front() on an empty list is undefined.
        ASSERT_FALSE(faults.empty()) << c.what;
        // Only the start of the message is compared, as long as the expected text. The malformed
        // file needs this: its case fixes the file and line and leaves the parser's own wording
        // open.
        EXPECT_EQ(faults.front().substr(0, c.fault.size()), c.fault) << c.what;
    }
    // The counterpart to the cases above: with no faults in the base scene, each message must come
    // from the edit made to it.
    EXPECT_EQ(FaultsOf(kPanelScene), std::vector<std::string>{}) << "the unbroken scene holds";
}

TEST_F(ContentLoader, ScenesAndTemplatesTheCodeNamesButNoFileDefinesAreReported) {
    Write("scenes/Title.xml", "<scene/>\n");
    Write("templates/UI/Row.xml", "<template><object name=\"Row\"/></template>\n");
    const platform::ContentLibrary library = Load();
    EXPECT_EQ(library.Errors(), std::vector<std::string>{});
    // Errors speaks about the files that exist, Missing about names the code uses. Title and
    // UI/Row have files and are passed over; the other two are reported with the path where the
    // file would be expected, scenes before templates.
    EXPECT_EQ(library.Missing({"Title", "Lobby"}, {"UI/Row", "Enemy/Enemy_11"}),
              (std::vector<std::string>{
                  "scenes/Lobby.xml: the scene \"Lobby\" is loaded by the game, but no file defines it",
                  "templates/Enemy/Enemy_11.xml: the template \"Enemy/Enemy_11\" is instantiated by the game, but no file defines it"}));
    // A copy takes the place of a single object, so a template with two roots is refused. The
    // files written earlier are loaded again too and add no faults, which leaves this as the only
    // message.
    Write("templates/UI/Two.xml", "<template><object name=\"A\"/><object name=\"B\"/></template>\n");
    EXPECT_EQ(Load().Errors(),
              std::vector<std::string>{"templates/UI/Two.xml line 1: a template holds exactly one root <object>; this one holds 2"});
}

}  // namespace
