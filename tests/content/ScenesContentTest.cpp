// The game's scene files: every scene the code loads by name is there and binds, and each holds,
// once, every object its controller and the players' taps reach by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "flow/LoadingScene.h"
#include "flow/TitleScene.h"
#include "net/PHP.h"
#include "platform/camera/PostEffects.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "state/DataManager.h"
#include "tests/support/GameStatics.h"

namespace {

// Loads the game's scenes by name in a real engine and checks that the objects the code looks up
// are there, once each, and that the title and loading controllers are bound to the right ones.
// Build gives every scene a new engine and freshly reset game statics, so nothing carries over
// from the scene before. The first test needs no engine, as it asks the content library directly
// for load errors and missing files.
struct SceneObjects {
    const char* scene;
    std::vector<std::string> objects;
};

// Numbered from 0 in slot order, which serves both the presence check and the later check of the
// order.
std::vector<std::string> LoadingBackgrounds() {
    std::vector<std::string> names;
    for (int i = 0; i < loading_pictures::COUNT; ++i) names.push_back("m_texLoading_" + std::to_string(i));
    return names;
}

class ScenesContent : public ::testing::Test {
protected:
    // The engine goes first, so none of its objects is still alive when the statics they may use
    // are reset.
    ~ScenesContent() override {
        m_engine.reset();
        ResetGameStatics();
    }

    // A fresh process's engine with the game's scenes, in the named scene.
    platform::Engine& Build(const std::string& scene) {
        // Ends the previous scene's engine, so a reference returned by an earlier call is no
        // longer valid.
        m_engine.reset();
        ResetGameStatics();
        m_engine = std::make_unique<platform::Engine>();
        PrepareGame(*m_engine);
        // An EXPECT because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(m_engine->StartScene(scene)) << scene;
        return *m_engine;
    }

    std::unique_ptr<platform::Engine> m_engine;
};

TEST(GameScenes, EverySceneAndTemplateFileHoldsAndEverySceneTheGameLoadsHasOne) {
    const platform::ContentLibrary& library = GameLibrary();
    // Adds one failure per entry and goes on, so a single run lists every broken or missing file.
    for (const std::string& error : library.Errors()) ADD_FAILURE() << error;
    for (const std::string& missing : library.Missing(GameSceneNames(), GameTemplatePaths())) ADD_FAILURE() << missing;
    EXPECT_TRUE(library.HasScene(FIRST_SCENE));
    EXPECT_STREQ(FIRST_SCENE, "Title");
}

TEST_F(ScenesContent, EachSceneHoldsTheObjectsItsCodeNamesOnce) {
    const SceneObjects scenes[] = {
        {"Title", {"UI Root", "m_CameraEffect", "m_lbTouchtoStart", "m_objLoading", "btn_Start"}},
        {"Loading", LoadingBackgrounds()},
        {"VersionUpdate", {"m_lbMessage", "btn_OK"}},
        {"blocked", {"m_lbMessage", "btn_OK"}},
        {"Lobby", {"btn_Battle", "btn_Character", "btn_Inventory", "btn_Store", "btn_Exit", "btn_Credit", "btn_CreditClose",
                   "btn_InfinityStart", "btn_CampaignClose", "btn_Campaign_01", "btn_Campaign_02", "btn_Campaign_03"}},
        {"Factory", {"m_lbWhere"}},
    };
    for (const SceneObjects& scene : scenes) {
        const platform::Engine& engine = Build(scene.scene);
        for (const std::string& name : scene.objects) {
            // A count of one catches duplicates as well as absences; a lookup by name alone would
            // not reveal a second object.
            EXPECT_EQ(engine.FindAllNamed(name).size(), 1u) << scene.scene << ": " << name;
        }
    }
}

TEST_F(ScenesContent, TheTitleControllerIsWiredToItsObjects) {
    platform::Engine& engine = Build("Title");
    const TitleScene* title = engine.Find("UI Root")->GetComponent<TitleScene>();
    ASSERT_NE(title, nullptr);
    // The references are followed below, so an unbound one has to end the test here.
    ASSERT_TRUE(title->m_CameraEffect && title->m_objLoading && title->m_lbTouchtoStart);
    EXPECT_EQ(title->m_CameraEffect.Get(), engine.Find("m_CameraEffect"));
    EXPECT_NE(title->m_CameraEffect->GetComponent<platform::PostEffects>(), nullptr);
    EXPECT_EQ(title->m_objLoading.Get(), engine.Find("m_objLoading"));
    // This field refers to a component and not an object, so its owner is what gets compared.
    EXPECT_EQ(&title->m_lbTouchtoStart->GetGameObject(), engine.Find("m_lbTouchtoStart"));
    ASSERT_NE(engine.Find("btn_Start"), nullptr);
    const auto* start = engine.Find("btn_Start")->GetComponent<platform::Button>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetSize(), (platform::Vector2{platform::Widget::kCanvasWidth, platform::Widget::kCanvasHeight}))
        << "the whole screen takes the tap";
}

TEST_F(ScenesContent, TheLoadingControllerHasItsEightBackgroundsInOrder) {
    platform::Engine& engine = Build("Loading");
    const LoadingScene* loading = engine.Find("UI Root")->GetComponent<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    const std::vector<std::string> names = LoadingBackgrounds();
    // Compares slot by slot, since two swapped pictures would still pass the test that each name
    // occurs once.
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_NE(loading->m_texLoading[i].Get(), nullptr) << i;
        EXPECT_EQ(loading->m_texLoading[i]->GetGameObject().GetName(), names[i]);
    }
}

}  // namespace
