// The battle's 3D view in the window: drawn from the main camera under the HUD, a wall before
// the camera filling the middle in its lit colour, the view following the script's look, and
// objects inactive in the hierarchy left out.

#include <sstream>

#include "apps/kestrune/PlayScript.h"
#include "apps/kestrune/ScriptRunner.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/LayerNames.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Button.h"
#include "tests/battle/BattleFixture.h"
#include "tests/render/WindowTest.h"

namespace {

Rgba Bytes(platform::Color color) {
    const auto byte = [](float channel) { return static_cast<int>(std::lround(channel * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), 255};
}

// Whether the art is one colour around that point, so that scaling it to the button's
// size moves no edge onto it.
bool Solid(const Picture& art, float u, float v) {
    const int x = static_cast<int>(u * static_cast<float>(art.Width() - 1));
    const int y = static_cast<int>(v * static_cast<float>(art.Height() - 1));
    const int reach = 2;
    for (const auto& [dx, dy] : {std::pair{-reach, 0}, std::pair{reach, 0}, std::pair{0, -reach}, std::pair{0, reach}}) {
        const int nx = std::clamp(x + dx, 0, art.Width() - 1);
        const int ny = std::clamp(y + dy, 0, art.Height() - 1);
        if (art.At(nx, ny).a != art.At(x, y).a || Distance(art.At(nx, ny), art.At(x, y)) > 0) return false;
    }
    return true;
}

class BattleView : public BattleFixture, public WindowTest {
protected:
    void SetUp() override {
        Play("Factory", BattleChoice{});
        RunFrames(10);
        OpenWindow();
    }

    platform::Camera& MainCamera() const { return *platform::Camera::Main(*m_engine); }

    // A wall of the level's layer four metres before the camera, facing it.
    platform::GameObject& WallBeforeCamera() {
        const platform::Transform& eye = MainCamera().GetTransform();
        platform::GameObject& wall = m_engine->CreateObject("TestWall");
        wall.SetLayer(platform::Layers::NameToLayer("Road"));
        wall.GetTransform().SetPositionAndRotation(eye.GetPosition() + eye.Forward() * 4, eye.GetRotation());
        wall.AddComponent<platform::BoxCollider>().SetSize({40, 40, 0.2f});
        return wall;
    }

    // The 3D view alone: the HUD's canvas switched off for the shot.
    Picture ViewShot(const std::string& name) {
        platform::GameObject& hud = *m_engine->FindAllNamed("UI Root").front();
        hud.SetActive(false);
        Picture shot = Shot(*m_engine, name);
        hud.SetActive(true);
        return shot;
    }

    // Points over the middle of the screen.
    static std::vector<std::pair<int, int>> Middle() {
        std::vector<std::pair<int, int>> points;
        for (int y = 200; y <= 520; y += 40) {
            for (int x = 340; x <= 940; x += 40) points.emplace_back(x, y);
        }
        return points;
    }

    // The wall's face toward the camera as the style lights it.
    Rgba LitWall() const {
        const platform::SceneStyle style = GameSceneStyle();
        const platform::Color grey = style.layers.at(platform::Layers::NameToLayer("Road"));
        const platform::Vector3 facing = -MainCamera().GetTransform().Forward();
        const float light = std::max(0.0f, platform::Vector3::Dot(facing, style.towardLight.Normalized()));
        const float brightness = style.ambient + (1 - style.ambient) * light;
        return Bytes({grey.r * brightness, grey.g * brightness, grey.b * brightness, 1});
    }
};

TEST_F(BattleView, TheMapIsDrawnUnderTheHudAndAWallBeforeTheCameraFillsTheMiddle) {
    const std::vector<std::pair<int, int>> middle = Middle();
    const Picture map = ViewShot("map");
    const Rgba sky = Bytes(GameSceneStyle().sky);
    int mapDrawn = 0;
    for (const auto& [x, y] : middle) mapDrawn += Distance(map.At(x, y), sky) > 12 && Distance(map.At(x, y), {}) > 12 ? 1 : 0;
    EXPECT_GT(mapDrawn, static_cast<int>(middle.size()) / 4) << "the factory's floor and walls are not under the HUD";

    WallBeforeCamera();
    const Picture walled = ViewShot("wall");
    const Rgba wall = LitWall();
    for (const auto& [x, y] : middle) EXPECT_LT(Distance(walled.At(x, y), wall), 9) << "at " << x << ", " << y;
}

TEST_F(BattleView, AnObjectInactiveInTheHierarchyIsNotDrawn) {
    const Picture before = ViewShot("before");
    // The wall under a parent that is switched off, and then itself switched off.
    platform::GameObject& parent = m_engine->CreateObject("TestWalls");
    platform::GameObject& wall = WallBeforeCamera();
    wall.GetTransform().SetParent(&parent.GetTransform());
    const Picture shown = ViewShot("shown");
    parent.SetActive(false);
    const Picture parentOff = ViewShot("parent-off");
    parent.SetActive(true);
    wall.SetActive(false);
    const Picture wallOff = ViewShot("wall-off");
    const std::vector<std::pair<int, int>> middle = Middle();
    int changed = 0;
    for (const auto& [x, y] : middle) {
        changed += Distance(shown.At(x, y), before.At(x, y)) > 12 ? 1 : 0;
        EXPECT_LT(Distance(shown.At(x, y), LitWall()), 9) << "at " << x << ", " << y;
        EXPECT_EQ(Distance(parentOff.At(x, y), before.At(x, y)), 0) << "at " << x << ", " << y;
        EXPECT_EQ(Distance(wallOff.At(x, y), before.At(x, y)), 0) << "at " << x << ", " << y;
    }
    EXPECT_GT(changed, static_cast<int>(middle.size()) / 2) << "the wall looks like what lies behind it";
}

TEST_F(BattleView, TheScriptsLookTurnsTheView) {
    const Picture ahead = ViewShot("ahead");
    const platform::Result<std::vector<script::Line>> look = script::Parse("look 90 0\n");
    ASSERT_TRUE(look) << look.error();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunScript(*m_engine, look.value(), 1.0 / 60, out, err), 0) << err.str();
    const Picture turned = ViewShot("turned");
    int changed = 0;
    const std::vector<std::pair<int, int>> middle = Middle();
    for (const auto& [x, y] : middle) changed += Distance(ahead.At(x, y), turned.At(x, y)) > 12 ? 1 : 0;
    EXPECT_GT(changed, static_cast<int>(middle.size()) / 4);
}

TEST_F(BattleView, TheHudsButtonsAreDrawnOverTheView) {
    WallBeforeCamera();
    const auto& fire = *m_engine->FindAllNamed("m_btnFire").front()->GetComponent<platform::Button>();
    const platform::CanvasRect rect = fire.GetCanvasRect();
    const Picture art(platform::DefaultWindowOptions().artDir / (fire.GetNormalSprite() + ".png"));
    const Picture shot = Shot(*m_engine, "hud");
    // Where the button's art is mostly opaque (on a coarse grid), the screen shows it laid over
    // the wall in the button's tint.
    const platform::Color tint = fire.GetColor();
    const Rgba wall = LitWall();
    int opaque = 0;
    for (float v = 0.025f; v < 1; v += 0.05f) {
        for (float u = 0.025f; u < 1; u += 0.05f) {
            const Rgba pixel = art.AtShare(u, v);
            if (pixel.a < 100 || !Solid(art, u, v)) continue;
            const auto over = [&pixel](int channel, float by, int below) {
                return static_cast<int>(std::lround(static_cast<float>(channel) * by * static_cast<float>(pixel.a) / 255 +
                                                    static_cast<float>(below * (255 - pixel.a)) / 255));
            };
            const Rgba own{over(pixel.r, tint.r, wall.r), over(pixel.g, tint.g, wall.g), over(pixel.b, tint.b, wall.b), 255};
            ++opaque;
            const Rgba shown = shot.At(static_cast<int>(rect.x + rect.width * u), static_cast<int>(rect.y + rect.height * v));
            EXPECT_LT(Distance(shown, own), 12) << "at " << u << ", " << v;
            EXPECT_GT(Distance(shown, wall), 40) << "at " << u << ", " << v;
        }
    }
    EXPECT_GT(opaque, 40);
}
}  // namespace
