/*
 * Tests the widgets and the player actions that drive them, such as taps, holds, slides and
 * typing. Actions find their target by name or by a parent/child path and return a Reach that says
 * whether they got through or what stopped them. Callbacks write the names of the objects
 * concerned into lists, so the tests can check which events came and in what order. The remaining
 * tests cover colour markup, places on the canvas, grids and scrolling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorMarkup.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/PlayerActions.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/EngineProbe.h"

using platform::Button;
using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Reach;
using platform::TextRun;

namespace {

class Ui : public ::testing::Test {
protected:
    Button& AddButton(const std::string& name, platform::Transform* parent = nullptr) {
        Button& button = engine.CreateObject(name, parent).AddComponent<Button>();
        // Every button made here reports its clicks to the same list, so a test can also show that
        // no other button was pressed.
        button.SetOnClick([this](GameObject& pressed) { pressedNames.push_back(pressed.GetName()); });
        return button;
    }

    Engine engine{engine_test::TestSetup()};
    std::vector<std::string> pressedNames;
};

}  // namespace

// Colours nest: in the second case [-] after b returns to gold and the next one to no colour. A
// [-] with nothing open is dropped, while brackets that hold neither six nor eight hex digits stay
// as text. Eight digits add an alpha, so 80 becomes 128/255.
TEST(ColorMarkup, SplitsTextIntoColouredRunsAndKeepsWhatIsNotMarkup) {
    const Color gold = *Color::FromHex("FFCE21");
    const Color red = *Color::FromHex("ff0000");
    const struct {
        const char* text;
        std::vector<TextRun> runs;
        const char* plain;
    } cases[] = {
        {"Sniper : [FFCE21]12 PCS[-]", {{"Sniper : ", {}}, {"12 PCS", gold}}, "Sniper : 12 PCS"},
        {"[FFCE21]a[ff0000]b[-]c[-]d", {{"a", gold}, {"b", red}, {"c", gold}, {"d", {}}}, "abcd"},
        {"[-]x[-]", {{"x", {}}}, "x"},
        {"[b]bold[/b] [12345]", {{"[b]bold[/b] [12345]", {}}}, "[b]bold[/b] [12345]"},
        {"open [FFCE21 and ]", {{"open [FFCE21 and ]", {}}}, "open [FFCE21 and ]"},
        {"[FFCE2180]half", {{"half", Color{1, 206 / 255.0f, 33 / 255.0f, 128 / 255.0f}}}, "half"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ParseColorMarkup(c.text), c.runs) << c.text;
        EXPECT_EQ(platform::StripColorMarkup(c.text), c.plain) << c.text;
    }
    EXPECT_FALSE(Color::FromHex("GG0000"));
    EXPECT_FALSE(Color::FromHex("FFF"));
}

TEST_F(Ui, TapsReachOnlyActiveEnabledButtonsAndSayWhyNot) {
    GameObject& menu = engine.CreateObject("m_menuTop");
    AddButton("btn_Battle", &menu.GetTransform());
    AddButton("btn_Store", &menu.GetTransform()).SetEnabled(false);
    // Made without a parent, which is why the path m_menuTop/btn_Hidden below is Missing and not
    // Hidden.
    AddButton("btn_Hidden").GetGameObject().SetActive(false);
    engine.CreateObject("m_lbGold").AddComponent<platform::Label>();
    AddButton("btn_Exit", &menu.GetTransform());

    const struct {
        const char* target;
        Reach reach;
    } cases[] = {
        {"btn_Battle", Reach::Reached},
        {"btn_Store", Reach::Disabled},
        {"btn_Hidden", Reach::Hidden},
        {"m_lbGold", Reach::WrongKind},
        {"btn_Nowhere", Reach::Missing},
        {"m_menuTop/btn_Exit", Reach::Reached},
        {"m_menuTop/btn_Hidden", Reach::Missing},
        {"btn_Exit/m_menuTop", Reach::Missing},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Tap(engine, c.target), c.reach) << c.target;
    // Only the two reached buttons clicked, so a refused tap has no side effect.
    EXPECT_EQ(pressedNames, (std::vector<std::string>{"btn_Battle", "btn_Exit"}));

    menu.SetActive(false);  // a hidden parent hides its buttons
    EXPECT_EQ(platform::Tap(engine, "btn_Battle"), Reach::Hidden);
    EXPECT_EQ(platform::DescribeReach(Reach::Hidden), "is hidden");
}

TEST_F(Ui, ATapGoesToTheButtonAmongObjectsOfTheSameName) {
    engine.CreateObject("btn_OK").AddComponent<platform::Label>();
    AddButton("btn_OK").GetGameObject().SetActive(false);
    // Two objects fail here for different reasons, the label as WrongKind and the button as
    // Hidden. The hidden button came closer to being pressed, so its reason wins.
    EXPECT_EQ(platform::Tap(engine, "btn_OK"), Reach::Hidden);  // the nearest miss is reported
    AddButton("btn_OK");
    // The usable button is found although it was created after the two that cannot be tapped.
    EXPECT_EQ(platform::Tap(engine, "btn_OK"), Reach::Reached);
    EXPECT_EQ(pressedNames.size(), 1u);
}

TEST_F(Ui, AHeldButtonTellsWhenTheFingerGoesDownAndLiftsEvenIfHiddenMeanwhile) {
    std::vector<std::string> events;
    Button& fire = AddButton("m_btnFire");
    fire.SetOnPress([&events](GameObject&) { events.emplace_back("down"); });
    fire.SetOnRelease([&events](GameObject&) { events.emplace_back("up"); });
    EXPECT_EQ(platform::Release(engine, "m_btnFire"), Reach::NotHeld);
    EXPECT_EQ(platform::Hold(engine, "m_btnFire"), Reach::Reached);
    EXPECT_TRUE(fire.IsHeld());
    fire.GetGameObject().SetActive(false);  // hidden under the finger
    // Lifting the finger ignores that the button is hidden, because otherwise it would stay held
    // for good. The second release finds nothing held.
    EXPECT_EQ(platform::Release(engine, "m_btnFire"), Reach::Reached);
    EXPECT_EQ(platform::Release(engine, "m_btnFire"), Reach::NotHeld);
    fire.GetGameObject().SetActive(true);
    EXPECT_EQ(platform::Tap(engine, "m_btnFire"), Reach::Reached);
    // The first pair comes from the hold and the release, the second from the tap, which goes down
    // and up by itself.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down", "up"}));
    EXPECT_EQ(pressedNames, std::vector<std::string>{"m_btnFire"}) << "only the tap clicks";
}

TEST_F(Ui, TogglesSlidersAndInputsAreSetAsAPlayerWouldAndReportChanges) {
    std::vector<std::string> changes;
    const auto note = [&](GameObject& changed) { changes.push_back(changed.GetName()); };
    auto& score = engine.CreateObject("Tg_RankScore").AddComponent<platform::Toggle>();
    auto& wave = engine.CreateObject("Tg_RankWave").AddComponent<platform::Toggle>();
    auto& chromatic = engine.CreateObject("m_tgChromatic").AddComponent<platform::Toggle>();
    for (platform::Toggle* toggle : {&score, &wave, &chromatic}) toggle->SetOnChange(note);
    // Toggles with the same group number act like tabs: turning one on turns the other off. The
    // chromatic toggle is in no group and is not affected.
    score.SetGroup(3);
    wave.SetGroup(3);
    auto& slider = engine.CreateObject("m_sldSenseX").AddComponent<platform::Slider>();
    slider.SetOnChange(note);
    GameObject& entry = engine.CreateObject("m_ipRegistration");
    auto& input = entry.AddComponent<platform::TextInput>();
    auto& shown = engine.CreateObject("Label", &entry.GetTransform()).AddComponent<platform::Label>();
    // The input copies its text to this label, which is how the typed name comes to be shown.
    input.SetLabel(&shown);
    input.SetOnChange(note);
    bool submitted = false;
    input.SetOnSubmit([&](GameObject&) { submitted = true; });

    EXPECT_EQ(platform::SetToggle(engine, "Tg_RankScore", true), Reach::Reached);
    EXPECT_EQ(platform::SetToggle(engine, "Tg_RankWave", true), Reach::Reached);  // turns the score tab off
    EXPECT_EQ(platform::SetToggle(engine, "m_tgChromatic", false), Reach::Reached);  // already off: no change
    EXPECT_FALSE(score.GetValue());
    EXPECT_TRUE(wave.GetValue());
    // The slider ends at 1, so 1.5 is cut to that and still counts as reached.
    EXPECT_EQ(platform::Slide(engine, "m_sldSenseX", 1.5f), Reach::Reached);
    EXPECT_EQ(slider.GetValue(), 1.0f);
    EXPECT_EQ(platform::TypeText(engine, "m_ipRegistration", "Ace Kim"), Reach::Reached);
    EXPECT_EQ(input.GetValue(), "Ace Kim");
    EXPECT_EQ(shown.GetText(), "Ace Kim");
    EXPECT_TRUE(submitted);
    // Tg_RankScore appears twice, once for turning on and once for being turned off by its
    // neighbour, and that second report comes before Tg_RankWave's own. The chromatic toggle is
    // absent because it was already off.
    EXPECT_EQ(changes, (std::vector<std::string>{"Tg_RankScore", "Tg_RankScore", "Tg_RankWave", "m_sldSenseX",
                                                 "m_ipRegistration"}));

    slider.SetEnabled(false);
    EXPECT_EQ(platform::Slide(engine, "m_sldSenseX", 0.2f), Reach::Disabled);
    // The slider is also disabled at this point, but being the wrong kind of widget is what gets
    // reported.
    EXPECT_EQ(platform::SetToggle(engine, "m_sldSenseX", true), Reach::WrongKind);
    // The false keeps the change callback from running, so the count below stays at five.
    chromatic.SetValue(true, false);  // code may set a widget quietly
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(Ui, WidgetsSitOnTheCanvasByTheirObjectsPlace) {
    GameObject& root = engine.CreateObject("UI Root");
    root.GetTransform().SetLocalPosition({-100, 50, 0});
    auto& sprite = engine.CreateObject("m_sprExp", &root.GetTransform()).AddComponent<platform::Sprite>();
    sprite.SetSize({200, 20});
    sprite.GetTransform().SetLocalPosition({0, 10, 0});
    sprite.SetFillAmount(1.7f);
    // The canvas centre is at 640, 360 and y runs downward there. The sprite's centre is at -100,
    // 60 in the scene, so at 540, 300 on the canvas, and taking off half of 200 by 20 gives the
    // corner 440, 290.
    EXPECT_EQ(sprite.GetCanvasRect(), (platform::CanvasRect{440, 290, 200, 20}));
    // The fill of 1.7 set above is cut to 1.
    EXPECT_EQ(sprite.GetState()->fill, 1.0f);
    root.GetTransform().SetLocalScale({2, 2, 1});
    // The parent's scale doubles both the size and the sprite's offset of 10. The centre moves to
    // -100, 70, so the corner is 640 - 100 - 200 = 340 and 360 - 70 - 20 = 270.
    EXPECT_EQ(sprite.GetCanvasRect(), (platform::CanvasRect{340, 270, 400, 40}));
}

TEST_F(Ui, GridsLayOutTheirChildrenAndScrollViewsMoveTheirContent) {
    GameObject& view = engine.CreateObject("m_objScroll");
    auto& scroll = view.AddComponent<platform::ScrollView>();
    GameObject& gridObject = engine.CreateObject("m_objRankGrid", &view.GetTransform());
    auto& grid = gridObject.AddComponent<platform::Grid>();
    grid.SetCellSize({100, 60});
    grid.SetMaxPerLine(2);
    std::vector<GameObject*> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(&engine.CreateObject("row", &gridObject.GetTransform()));
    // A hidden child takes up no cell and is not moved, so rows[1] keeps its zero position and
    // rows[2] gets the second cell.
    rows[1]->SetActive(false);
    grid.Reposition();
    // Two cells to a line, each 100 wide and 60 high. Lines go down as y falls, so the third
    // visible row starts the second line at 0, -60.
    const platform::Vector3 expected[] = {{0, 0, 0}, {0, 0, 0}, {100, 0, 0}, {0, -60, 0}, {100, -60, 0}};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->GetTransform().GetLocalPosition(), expected[i]) << i;

    // Set before the content is handed over and scrolled, as this is the place that offsets are
    // added to and that a reset returns to: 60 + 120 gives 180 below.
    gridObject.GetTransform().SetLocalPosition({13, 60, 0});
    scroll.SetContent(&gridObject.GetTransform());
    scroll.SetScrollOffset({0, 120});
    EXPECT_EQ(gridObject.GetTransform().GetLocalPosition(), (platform::Vector3{13, 180, 0}));
    scroll.ResetPosition();
    EXPECT_EQ(gridObject.GetTransform().GetLocalPosition(), (platform::Vector3{13, 60, 0}));
    engine.Destroy(gridObject);
    // Destroy takes effect when a frame runs. Without this one the content would still be there
    // and the next lines would not test its loss.
    engine.RunFrame(engine_test::kFrame);
    scroll.SetScrollOffset({0, 10});  // the content is gone: nothing to move, nothing breaks
    EXPECT_EQ(scroll.GetContent(), nullptr);
}
