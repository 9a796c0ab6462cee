// The mouse and keyboard reach the game as a player's would, through SDL's event queue and the
// window: a click reaches the topmost enabled button under it and never a disabled or hidden
// one, held buttons are pressed and released, toggles, sliders and text inputs take the mouse
// and the keyboard; in battle the keys set the axes and the buttons, and in the lobby Escape
// is the device's back key.

#include "apps/kestrune/GameControls.h"
#include "platform/engine/Engine.h"
#include "platform/render/Pointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "tests/battle/BattleFixture.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/render/WindowTest.h"

namespace {

// The player's events of this moment handed to the controls, and one frame run.
void Deliver(platform::Engine& engine, platform::GameWindow& window, GameControls& controls) {
    for (const platform::WindowEvent& event : window.PollEvents()) controls.Handle(event);
    controls.BeforeFrame();
    engine.RunFrame(1.0 / 60);
}

class CanvasControls : public ::testing::Test, public WindowTest {
protected:
    template <typename W>
    W& Add(const std::string& name, platform::Vector2 position, platform::Vector2 size, platform::Transform* parent = nullptr) {
        platform::GameObject& object = m_engine.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition({position.x, position.y, 0});
        W& widget = object.AddComponent<W>();
        widget.SetSize(size);
        return widget;
    }
    platform::Button& CountingButton(const std::string& name, platform::Vector2 position) {
        platform::Button& button = Add<platform::Button>(name, position, {200, 100});
        button.SetNormalSprite("btn_menu");
        button.SetOnClick([this](platform::GameObject& pressed) { m_clicked.push_back(pressed.GetName()); });
        return button;
    }
    void ClickAndDeliver(platform::Vector2 canvas) {
        Click(canvas);
        Deliver(m_engine, *m_window, m_controls);
    }

    platform::Engine m_engine;
    // A window wider than the canvas: the canvas is scaled and barred, and clicks are scaled back.
    bool m_opened = (OpenWindow(1600, 720), true);
    platform::Pointer m_pointer{m_engine};
    GameControls m_controls{m_engine, *m_window, m_pointer};
    std::vector<std::string> m_clicked;
};

TEST_F(CanvasControls, AClickReachesTheTopmostEnabledButtonUnderIt) {
    platform::Button& below = CountingButton("below", {-300, 0});
    CountingButton("above", {-300, 0});  // made later: drawn over "below"
    platform::Button& disabled = CountingButton("disabled", {0, 0});
    platform::Button& hidden = CountingButton("hidden", {300, 0});
    disabled.SetEnabled(false);
    hidden.GetGameObject().SetActive(false);
    const struct {
        platform::Vector2 at;
        std::vector<std::string> clicked;
    } cases[] = {
        {Centre(below.GetCanvasRect()), {"above"}},
        {Centre(disabled.GetCanvasRect()), {}},
        {Centre(hidden.GetCanvasRect()), {}},
        {{5, 5}, {}},  // nothing there
    };
    for (const auto& c : cases) {
        m_clicked.clear();
        ClickAndDeliver(c.at);
        EXPECT_EQ(m_clicked, c.clicked) << c.at.x << " " << c.at.y;
    }
    // A disabled button over an enabled one lets the click through, as a disabled button has no reach.
    CountingButton("disabledAbove", {-300, 0}).SetEnabled(false);
    m_clicked.clear();
    ClickAndDeliver(Centre(below.GetCanvasRect()));
    EXPECT_EQ(m_clicked, std::vector<std::string>{"above"});
}

TEST_F(CanvasControls, AnOverlayThatBlocksTouchesTakesTheClicksMeantForTheButtonsUnderIt) {
    platform::Button& under = CountingButton("under", {-300, 0});
    platform::Sprite& dim = Add<platform::Sprite>("dim", {0, 0}, {1280, 720});  // a waiting overlay's dim
    dim.SetSpriteName("ui_dim");
    dim.SetBlocksTouches(true);
    CountingButton("onTheOverlay", {300, 0});  // a message box's own button, drawn over the dim
    ClickAndDeliver(Centre(under.GetCanvasRect()));
    EXPECT_EQ(m_clicked, std::vector<std::string>{});
    ClickAndDeliver(Centre(m_engine.Find("onTheOverlay")->GetComponent<platform::Button>()->GetCanvasRect()));
    EXPECT_EQ(m_clicked, std::vector<std::string>{"onTheOverlay"});
    dim.GetGameObject().SetActive(false);  // the overlay goes
    m_clicked.clear();
    ClickAndDeliver(Centre(under.GetCanvasRect()));
    EXPECT_EQ(m_clicked, std::vector<std::string>{"under"});
}

TEST_F(CanvasControls, AHeldButtonIsPressedAndReleasedAndClicksOnlyWhenReleasedOverIt) {
    platform::Button& fire = CountingButton("fire", {0, 0});
    std::vector<std::string> held;
    fire.SetOnPress([&held](platform::GameObject&) { held.push_back("down"); });
    fire.SetOnRelease([&held](platform::GameObject&) { held.push_back("up"); });
    ClickAndDeliver(Centre(fire.GetCanvasRect()));
    EXPECT_EQ(held, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(m_clicked, std::vector<std::string>{"fire"});
    // Pressed, then released away from it: the finger slid off, so no click.
    m_pointer.Press(Centre(fire.GetCanvasRect()));
    EXPECT_TRUE(fire.IsHeld());
    m_pointer.Release({5, 5});
    EXPECT_FALSE(fire.IsHeld());
    EXPECT_EQ(m_clicked, std::vector<std::string>{"fire"});
}

TEST_F(CanvasControls, TogglesSlidersAndTextInputsTakeTheMouseAndTheKeyboard) {
    platform::Toggle& toggle = Add<platform::Toggle>("toggle", {-400, 200}, {80, 60});
    platform::Toggle& tab = Add<platform::Toggle>("tab", {-200, 200}, {80, 60});
    tab.SetGroup(1);
    tab.SetValue(true);
    platform::Slider& slider = Add<platform::Slider>("slider", {0, 0}, {400, 40});
    platform::TextInput& input = Add<platform::TextInput>("input", {0, -200}, {400, 60});
    std::string submitted;
    input.SetOnSubmit([&submitted](platform::GameObject& object) { submitted = object.GetComponent<platform::TextInput>()->GetValue(); });

    ClickAndDeliver(Centre(toggle.GetCanvasRect()));
    ClickAndDeliver(Centre(tab.GetCanvasRect()));
    EXPECT_TRUE(toggle.GetValue());
    EXPECT_TRUE(tab.GetValue()) << "a tab that is on stays on";
    const platform::CanvasRect track = slider.GetCanvasRect();
    ClickAndDeliver({track.x + track.width * 0.75f, track.y + track.height / 2});
    EXPECT_NEAR(slider.GetValue(), 0.75f, 0.02f);

    ClickAndDeliver(Centre(input.GetCanvasRect()));
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    text.text.windowID = m_window->Id();
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "김철수x");
    SDL_PushEvent(&text);
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_RETURN, true);
    Deliver(m_engine, *m_window, m_controls);
    EXPECT_EQ(submitted, "김철수");
    EXPECT_FALSE(m_pointer.HasKeyboard());
}

class BattleControls : public BattleFixture, public WindowTest {};

TEST_F(BattleControls, KeysAndTheMouseSetTheBattlesAxesAndButtons) {
    Play("Factory", BattleChoice{});
    OpenWindow();
    platform::Pointer pointer(*m_engine);
    GameControls controls(*m_engine, *m_window, pointer);
    const platform::Input& input = m_engine->GetInput();
    Deliver(*m_engine, *m_window, controls);
    EXPECT_TRUE(m_window->IsMouseCaptured()) << "the battle's mouse looks around";

    const struct {
        std::vector<SDL_Keycode> keys;
        platform::Vector2 joystick;
    } walks[] = {{{SDLK_w}, {0, 1}}, {{SDLK_s, SDLK_d}, {1, -1}}, {{SDLK_a}, {-1, 0}}, {{}, {0, 0}}};
    for (const auto& walk : walks) {
        for (SDL_Keycode key : walk.keys) Key(key, true);
        Deliver(*m_engine, *m_window, controls);
        EXPECT_EQ(input.GetAxis("Joystick").x, walk.joystick.x);
        EXPECT_EQ(input.GetAxis("Joystick").y, walk.joystick.y);
        for (SDL_Keycode key : walk.keys) Key(key, false);
    }
    Deliver(*m_engine, *m_window, controls);

    MouseMotion(10, -20);  // right and up
    Deliver(*m_engine, *m_window, controls);
    EXPECT_FLOAT_EQ(input.GetAxis("Touchpad").x, 10 * GameControls::kTouchpadPerPixel);
    EXPECT_FLOAT_EQ(input.GetAxis("Touchpad").y, 20 * GameControls::kTouchpadPerPixel);
    Deliver(*m_engine, *m_window, controls);
    EXPECT_EQ(input.GetAxis("Touchpad").x, 0) << "a still mouse stops the look";

    Key(SDLK_SPACE, true);
    Key(SDLK_r, true);
    Deliver(*m_engine, *m_window, controls);
    EXPECT_TRUE(input.GetButton("Jump"));
    EXPECT_TRUE(m_engine->FindAllNamed("btn_Reload").front()->GetComponent<platform::Button>()->IsHeld());
    Key(SDLK_SPACE, false);
    Key(SDLK_r, false);
    Deliver(*m_engine, *m_window, controls);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(m_engine->FindAllNamed("btn_Reload").front()->GetComponent<platform::Button>()->IsHeld());

    // Escape pauses; the pause menu frees the mouse for its buttons, and Escape again resumes.
    Key(SDLK_ESCAPE, true);
    Deliver(*m_engine, *m_window, controls);
    Deliver(*m_engine, *m_window, controls);
    EXPECT_TRUE(m_engine->FindAllNamed("m_objPauseMenu").front()->IsActiveInHierarchy());
    EXPECT_FALSE(m_window->IsMouseCaptured());
    Key(SDLK_ESCAPE, true);
    Deliver(*m_engine, *m_window, controls);
    Deliver(*m_engine, *m_window, controls);
    EXPECT_FALSE(m_engine->FindAllNamed("m_objPauseMenu").front()->IsActiveInHierarchy());
    EXPECT_TRUE(m_window->IsMouseCaptured());
}

class LobbyControls : public LobbyFixture, public WindowTest {};

TEST_F(LobbyControls, EscapeIsTheDevicesBackKey) {
    OpenLobby();
    OpenWindow();
    platform::Pointer pointer(*m_engine);
    GameControls controls(*m_engine, *m_window, pointer);
    Key(SDLK_ESCAPE, true);
    for (const platform::WindowEvent& event : m_window->PollEvents()) controls.Handle(event);
    m_engine->RunFrame(1.0 / 60);
    EXPECT_TRUE(m_engine->GetInput().GetKeyDown(platform::Key::Back));
    EXPECT_FALSE(m_window->IsMouseCaptured());
}

}  // namespace
