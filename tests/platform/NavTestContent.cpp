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

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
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
    platform::ComponentRegistry types;
    platform::RegisterPlatformTypes(types);
    const platform::ContentLibrary library = platform::ContentLibrary::Load(folder.Path(), types, nullptr);
    ASSERT_EQ(library.Errors(), std::vector<std::string>{});
    platform::Engine engine{engine_test::TestSetup()};
    library.RegisterWith(engine, [](int) { return std::optional<std::string>(); });
    ASSERT_TRUE(engine.StartScene("Yard"));
    ASSERT_EQ(engine.GetNavigation().BuildMesh(nav_test::FloorWithWall()), "");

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
    engine_test::RunFrames(engine, 60);
    EXPECT_GT(agent->GetVelocity().Magnitude(), 5);  // near its own top speed, past the default
    EXPECT_LE(agent->GetVelocity().Magnitude(), 6.01f);
    EXPECT_EQ(soldier->GetTransform().GetEulerAngles().y, 0);  // it walked east without turning
}

}  // namespace
