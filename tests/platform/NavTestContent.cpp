// A navigation agent as a template file describes one: its properties reach the agent, and an
// instance placed in a scene with a mesh walks.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "tests/platform/EngineProbe.h"
#include "tests/platform/NavTestGeometry.h"
#include "tests/platform/ScratchFolder.h"

namespace {

// An output stream does not create folders, so the parents are made first. The stream is a
// temporary: it closes at the end of the statement, and the text is on disk before anything loads
// it.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The platform's types over the folder's scenes and templates, started in scene.
::testing::AssertionResult StartFromFolder(platform::Engine& engine, const std::filesystem::path& folder,
                                           const std::string& scene) {
    // Filled on the first call and shared by the calls after it.
    static const platform::ComponentRegistry types = [] {
        platform::ComponentRegistry registry;
        platform::RegisterPlatformTypes(registry);
        return registry;
    }();  // the scenes' builders point at its types for as long as the engine runs
    const platform::ContentLibrary library = platform::ContentLibrary::Load(folder, types, nullptr);
    // Only the first error is shown, and the engine is left without a scene.
    if (!library.Errors().empty()) return ::testing::AssertionFailure() << library.Errors().front();
    // Registering comes before the start, as the engine knows the scene and the templates by name
    // only from here on.
    library.RegisterWith(engine, [](int) { return std::optional<std::string>(); });
    if (!engine.StartScene(scene)) return ::testing::AssertionFailure() << "no scene " << scene;
    return ::testing::AssertionSuccess();
}

TEST(NavContent, ATemplatesAgentTakesItsPropertiesAndWalks) {
    ScratchFolder folder("kestrune-nav");
    Write(folder.Path() / "scenes/Yard.xml", "<scene/>\n");
    Write(folder.Path() / "templates/Enemy/Soldier.xml", R"(<template>
  <object name="Soldier">
    <NavMeshAgent speed="6" acceleration="12" angularSpeed="240" stoppingDistance="1.5" radius="0.4" height="1.8" updateRotation="false"/>
  </object>
</template>
)");
    platform::Engine engine{engine_test::TestSetup()};
    ASSERT_TRUE(StartFromFolder(engine, folder.Path(), "Yard"));
    // Yard is empty, so the mesh is given by hand, before the soldier is placed. An empty string
    // means that it was built.
    ASSERT_EQ(engine.GetNavigation().BuildMesh(nav_test::FloorWithWall()), "");

    // Start and goal both lie at z = -8 and the wall at z = 0, so the way is a straight line of 16
    // to the east.
    platform::GameObject* soldier = engine.Instantiate("Enemy/Soldier", {-8, 0, -8}, platform::Quaternion::Identity());
    ASSERT_NE(soldier, nullptr);
    auto* agent = soldier->GetComponent<platform::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->GetSpeed(), 6);
    EXPECT_EQ(agent->GetAcceleration(), 12);
    EXPECT_EQ(agent->GetAngularSpeed(), 240);
    EXPECT_EQ(agent->GetStoppingDistance(), 1.5f);
    EXPECT_EQ(agent->GetRadius(), 0.4f);
    EXPECT_EQ(agent->GetHeight(), 1.8f);
    EXPECT_FALSE(agent->GetUpdateRotation());

    ASSERT_TRUE(agent->SetDestination({8, 0, -8}));
    // Getting up to 6 at an acceleration of 12 takes 1.5 of the 16 (6 * 6 / 24), so there is a
    // long stretch at full speed to measure in.
    engine_test::RunFrames(engine, 60);
    EXPECT_GT(agent->GetVelocity().Magnitude(), 5);  // near its own top speed, past the default
    EXPECT_LE(agent->GetVelocity().Magnitude(), 6.01f);
    EXPECT_EQ(soldier->GetTransform().GetEulerAngles().y, 0);  // it walked east without turning
}

TEST(NavContent, AScenesStaticBoxesBecomeItsMeshWhenItLoads) {
    ScratchFolder folder("kestrune-nav");
    // The floor's centre is at -0.5 and it is 1 high, so its top is at 0. The wall covers z from
    // -10 to 10 on a floor that reaches 15, which leaves a gap of 5 at either end.
    Write(folder.Path() / "scenes/Yard.xml", R"(<scene>
  <object name="Floor" position="0 -0.5 0"><StaticBox size="30 1 30"/></object>
  <object name="Wall" position="0 1.5 0"><StaticBox size="1 3 20"/></object>
  <object name="Soldier" position="-8 0 0"><NavMeshAgent speed="4" stoppingDistance="0.5"/></object>
</scene>
)");
    Write(folder.Path() / "scenes/Empty.xml", "<scene/>\n");
    platform::Engine engine{engine_test::TestSetup()};
    ASSERT_TRUE(StartFromFolder(engine, folder.Path(), "Yard"));
    // No call to BuildMesh here: starting the scene has to be enough.
    const platform::NavMesh* mesh = engine.GetNavigation().GetMesh();
    ASSERT_NE(mesh, nullptr) << "built from the floor and the wall";
    EXPECT_TRUE(mesh->IsOnMesh({-8, 0, 0}, 0.5f));
    EXPECT_FALSE(mesh->IsOnMesh({0, 0, 0}, 0.2f)) << "the wall stands there";

    auto* agent = engine.Find("Soldier")->GetComponent<platform::NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));  // beyond the wall: the way round it
    // Round a corner of the wall it is at least 12.5 + 1 + 12.5 = 26, or 6.5 seconds at speed 4.
    engine_test::RunFrames(engine, 600);
    // The agent halts 0.5 short of its goal, so what remains is not 0.
    EXPECT_LT(agent->GetRemainingDistance(), 0.6f);
    EXPECT_GT(engine.Find("Soldier")->GetTransform().GetPosition().x, 6);

    ASSERT_TRUE(engine.LoadScene(platform::SceneName{"Empty"}));
    // A frame runs before the check, so the scene need not have changed by the time LoadScene
    // returns.
    engine_test::RunFrames(engine, 1);
    EXPECT_EQ(engine.GetNavigation().GetMesh(), nullptr) << "a scene without level geometry has no mesh";
}

}  // namespace
