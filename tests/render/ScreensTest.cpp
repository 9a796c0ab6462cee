// The title, the lobby's top menu and a battle drawn in the window and checked for what must
// be on them: a picture and not a blank canvas, art where a button is, Korean text drawn as
// Hangul glyphs rather than the font's missing-glyph boxes, a hidden panel left out.

#include <set>

#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tests/battle/BattleFixture.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/render/WindowTest.h"

namespace {

// Distinct colours over a coarse grid: a blank canvas has one, a flat one two or three.
size_t Colours(const Picture& picture) {
    std::set<int> seen;
    for (int y = 0; y < picture.Height(); y += 8) {
        for (int x = 0; x < picture.Width(); x += 8) {
            const Rgba p = picture.At(x, y);
            seen.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    }
    return seen.size();
}

// The screen's pixel at a share of the rectangle against the art's own pixel at the same share,
// laid over what lies under it (by default near the left end, half way down, where a button's
// caption does not reach).
void ExpectArtIn(const Picture& screen, const platform::CanvasRect& rect, const std::string& art,
                 platform::Vector2 share = {0.12f, 0.5f}, Rgba under = {}) {
    const Picture picture(platform::DefaultWindowOptions().artDir / (art + ".png"));
    const Rgba shown = screen.At(static_cast<int>(rect.x + rect.width * share.x), static_cast<int>(rect.y + rect.height * share.y));
    const Rgba own = picture.AtShare(share.x, share.y);
    ASSERT_GT(own.a, 100) << art << " is clear where the check looks";
    const auto over = [&own](int art, int below) { return (art * own.a + below * (255 - own.a)) / 255; };
    const Rgba drawn{over(own.r, under.r), over(own.g, under.g), over(own.b, under.b), 255};
    EXPECT_LT(Distance(shown, drawn), 60) << art << " is not where its widget is";
}

const platform::Widget& WidgetOf(const platform::Engine& engine, const std::string& name) {
    const platform::GameObject* object = engine.FindAllNamed(name).front();
    return *object->GetComponent<platform::Widget>();
}

int Differing(const Picture& a, const Picture& b, const platform::CanvasRect& rect) {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            count += Distance(a.At(x, y), b.At(x, y)) > 30 ? 1 : 0;
        }
    }
    return count;
}

class TitleScreen : public FlowFixture, public WindowTest {};

TEST_F(TitleScreen, IsDrawnWithItsBackground) {
    platform::Engine& engine = Start("Title");
    RunFrames(5);
    OpenWindow();
    const Picture shot = Shot(engine, "title");
    ASSERT_EQ(shot.Width(), 1280);
    ASSERT_EQ(shot.Height(), 720);
    EXPECT_GT(Colours(shot), 10u);
    // The background is whole at the bottom left, where nothing lies over it.
    ExpectArtIn(shot, WidgetOf(engine, "Background").GetCanvasRect(), "Title_BG", {0.03f, 0.97f});
}

class LobbyScreen : public LobbyFixture, public WindowTest {};

TEST_F(LobbyScreen, TopMenuShowsItsButtonsArtAndLeavesHiddenMenusOut) {
    OpenLobby();
    OpenWindow();
    const Picture shot = Shot(*m_engine, "lobby");
    EXPECT_GT(Colours(shot), 10u);
    for (const char* button : {"btn_Battle", "btn_Character"}) {
        const auto& widget = dynamic_cast<const platform::Button&>(WidgetOf(*m_engine, button));
        ExpectArtIn(shot, widget.GetCanvasRect(), widget.GetNormalSprite());
    }
    // The battle menu is hidden: the same screen with it shown differs where its panels are.
    platform::GameObject& battleMenu = Object("m_menuBattle");
    ASSERT_FALSE(battleMenu.IsActiveInHierarchy());
    battleMenu.SetActive(true);
    const Picture shown = Shot(*m_engine, "lobby-battle-menu");
    const platform::CanvasRect whole{0, 0, 1280, 720};
    EXPECT_GT(Differing(shot, shown, whole), 1280 * 720 / 20);
}

TEST_F(LobbyScreen, KoreanTextIsDrawnAsHangulNotAsMissingGlyphBoxes) {
    OpenLobby();
    OpenWindow();
    // Two labels of four characters each: Hangul, and four the font lacks (private use).
    for (const auto& [name, text, y] : {std::tuple{"hangul", "전투 시작", 100.0f}, std::tuple{"boxes", "\uE000\uE001 \uE002\uE003", -100.0f}}) {
        platform::GameObject& object = m_engine->CreateObject(name);
        object.GetTransform().SetLocalPosition({0, y, 0});
        auto& label = object.AddComponent<platform::Label>();
        label.SetText(text);
        label.SetFontSize(48);
        label.SetSize({400, 80});
    }
    const Picture shot = Shot(*m_engine, "hangul");
    const platform::CanvasRect hangul = WidgetOf(*m_engine, "hangul").GetCanvasRect();
    const platform::CanvasRect boxes = WidgetOf(*m_engine, "boxes").GetCanvasRect();
    // Hangul glyphs are drawn: the label's pixels differ from the screen around it ...
    int ink = 0;
    int sameAsBoxes = 0;
    int boxInk = 0;
    for (int y = 0; y < static_cast<int>(hangul.height); ++y) {
        for (int x = 0; x < static_cast<int>(hangul.width); ++x) {
            const Rgba h = shot.At(static_cast<int>(hangul.x) + x, static_cast<int>(hangul.y) + y);
            const Rgba b = shot.At(static_cast<int>(boxes.x) + x, static_cast<int>(boxes.y) + y);
            const bool hInk = h.r > 200 && h.g > 200 && h.b > 200;
            const bool bInk = b.r > 200 && b.g > 200 && b.b > 200;
            ink += hInk ? 1 : 0;
            boxInk += bInk ? 1 : 0;
            sameAsBoxes += hInk && bInk ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 300);
    ASSERT_GT(boxInk, 300) << "the font's missing-glyph boxes were not drawn at all";
    // ... and not as the boxes: most of their ink lies elsewhere.
    EXPECT_LT(sameAsBoxes, ink / 2) << "the Hangul label looks like the missing-glyph boxes";
}

class BattleScreen : public BattleFixture, public WindowTest {};

TEST_F(BattleScreen, HudIsDrawnWithItsButtonsArt) {
    Play("Factory", BattleChoice{});
    RunFrames(10);
    OpenWindow();
    const Picture shot = Shot(*m_engine, "battle");
    EXPECT_GT(Colours(shot), 8u);
    // Nothing is under the HUD until the 3D view comes; each button's white mark is checked.
    for (const auto& [name, share] : {std::pair{"m_btnFire", platform::Vector2{0.5f, 0.25f}}, std::pair{"btn_Pause", platform::Vector2{0.39f, 0.5f}}}) {
        const auto& button = dynamic_cast<const platform::Button&>(WidgetOf(*m_engine, name));
        ExpectArtIn(shot, button.GetCanvasRect(), button.GetNormalSprite(), share);
    }
    // The pause menu is hidden until paused.
    for (const platform::DrawnWidget& drawn : platform::WalkCanvas(*m_engine)) {
        EXPECT_FALSE(drawn.widget->GetTransform().IsChildOf(m_engine->FindAllNamed("m_objPauseMenu").front()->GetTransform()));
    }
}

}  // namespace
