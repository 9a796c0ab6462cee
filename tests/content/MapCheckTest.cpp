// The content check's walk of a map: start and spawn points off the navigation mesh, spawn
// points shut away from the player's start, and the game's own maps, which pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "content/MapCheck.h"
#include "platform/content/ComponentRegistry.h"
#include "tests/platform/ScratchFolder.h"

namespace {

using Faults = std::vector<std::string>;

// Writes small scene files into a scratch folder, runs the map check on them and compares the
// returned fault list with the expected one, text and order included. The parameterised cases
// share one walled yard and add only their own points, while the later tests use maps that yield
// no mesh or cannot be loaded, and then the game's real content. The component registry is built
// once and shared by the checks of the scratch maps.
const platform::ComponentRegistry& PlatformTypes() {
    static const platform::ComponentRegistry types = [] {
        platform::ComponentRegistry registry;
        platform::RegisterPlatformTypes(registry);
        return registry;
    }();
    return types;
}

// A 20 by 20 metre yard; at its north-east corner a closed room of 4 by 4 metres inside.
const std::string kYard = R"(<scene>
  <object name="Floor" position="0 -0.5 0"><StaticBox size="20 1 20"/></object>
  <object name="Room_North" position="6 1.5 8"><StaticBox size="4.4 3 0.2"/></object>
  <object name="Room_South" position="6 1.5 4"><StaticBox size="4.4 3 0.2"/></object>
  <object name="Room_West" position="4 1.5 6"><StaticBox size="0.2 3 4.4"/></object>
  <object name="Room_East" position="8 1.5 6"><StaticBox size="0.2 3 4.4"/></object>
)";

Faults CheckYard(const std::string& points) {
    ScratchFolder folder("kestrune-map-check");
    // An output stream does not create missing folders, so this has to come before the file is
    // written.
    std::filesystem::create_directories(folder.Path() / "scenes");
    // The stream is a temporary, closed and flushed at the end of this statement, so the check
    // below reads the whole file.
    std::ofstream(folder.Path() / "scenes/Yard.xml") << kYard << points << "</scene>\n";
    return CheckMap(folder.Path(), "Yard", PlatformTypes());
}

// One yard and what the check should say of it. An empty fault list means the map must pass.
struct MapCase {
    // Also becomes the test's name, so it must stay unique after its punctuation is replaced.
    const char* what;
    std::string points;  // from line 7 of the file on
    Faults faults;

    // Found by the test library when it prints a parameter, so a failure shows the description and
    // not the raw bytes of the struct.
    friend void PrintTo(const MapCase& map, std::ostream* out) { *out << map.what; }
};

class MapCheckCase : public ::testing::TestWithParam<MapCase> {};

// Compares the whole list, so a surplus fault fails a case just as a missing one does.
TEST_P(MapCheckCase, ReportsEachFaultWithItsLine) { EXPECT_EQ(CheckYard(GetParam().points), GetParam().faults); }

// The floor's top lies at y = 0 and spans -10 to 10 in x and z, so x = 15 is off it. The room's
// walls stand around (6, 6), where there is floor but no way out: a point there is on the mesh yet
// has no path. In the last case the parent at x = -50 is turned by 180 degrees, which flips its
// children's x: -50 lands at -50 + 50 = 0, on the floor, and -35 at -50 + 35 = -15, beyond the
// edge.
INSTANTIATE_TEST_SUITE_P(
    MapCheck, MapCheckCase,
    ::testing::Values(
        MapCase{"walkable campaign map",
                "  <object name=\"m_objStartPoint_0\" position=\"-8 0 -8\"/>\n"
                "  <object name=\"m_objEnemySpawnner_0\" active=\"false\">\n"
                "    <object name=\"EnemySpawnner\" position=\"8 0 -8\"/>\n"
                "  </object>\n",
                {}},
        MapCase{"start point beyond the floor's edge",
                "  <object name=\"m_objStartPoint_0\" position=\"15 0 0\"/>\n",
                {"scenes/Yard.xml line 7: m_objStartPoint_0 does not stand on the navigation mesh"}},
        MapCase{"spawn point up in the air",
                "  <object name=\"m_objStartPoint_0\" position=\"0 0 0\"/>\n"
                "  <object name=\"m_objEnemySpawnner_0\">\n"
                "    <object name=\"EnemySpawnner\" position=\"-5 4 0\"/>\n"
                "  </object>\n",
                {"scenes/Yard.xml line 9: EnemySpawnner does not stand on the navigation mesh"}},
        MapCase{"spawn point in the closed room",
                "  <object name=\"m_objStartPoint_1\" position=\"-8 0 -8\"/>\n"
                "  <object name=\"m_objEnemySpawnner_1\">\n"
                "    <object name=\"EnemySpawnner\" position=\"-8 0 8\"/>\n"
                "    <object name=\"EnemySpawnner\" position=\"6 0 6\"/>\n"
                "  </object>\n",
                {"scenes/Yard.xml line 10: EnemySpawnner has no path to m_objStartPoint_1"}},
        MapCase{"group without its mission's start point",
                "  <object name=\"m_objStartPoint_0\" position=\"0 0 0\"/>\n"
                "  <object name=\"m_objEnemySpawnner_3\">\n"
                "    <object name=\"EnemySpawnner\" position=\"-8 0 8\"/>\n"
                "  </object>\n",
                {"scenes/Yard.xml line 9: EnemySpawnner has no m_objStartPoint_3 to walk to"}},
        MapCase{"wave spawn points, one shut in the room",
                "  <object name=\"FirstPersonController\" position=\"0 0 -5\"/>\n"
                "  <object name=\"WaveManager\">\n"
                "    <object name=\"m_objWaveSpanner_0\" position=\"-8 0 8\"/>\n"
                "    <object name=\"m_objWaveSpanner_1\" position=\"6 0 6\"/>\n"
                "  </object>\n",
                {"scenes/Yard.xml line 10: m_objWaveSpanner_1 has no path to FirstPersonController"}},
        MapCase{"wave spawn point without the player",
                "  <object name=\"m_objWaveSpanner_0\" position=\"-8 0 8\"/>\n",
                {"scenes/Yard.xml line 7: m_objWaveSpanner_0 has no FirstPersonController to walk to"}},
        MapCase{"points placed by their turned and moved parents",
                "  <object name=\"PlayerStartPoint\" position=\"-50 0 0\" rotation=\"0 180 0\">\n"
                "    <object name=\"m_objStartPoint_0\" position=\"-50 0 0\"/>\n"
                "    <object name=\"m_objStartPoint_1\" position=\"-35 0 0\"/>\n"
                "  </object>\n",
                {"scenes/Yard.xml line 9: m_objStartPoint_1 does not stand on the navigation mesh"}}),
    [](const ::testing::TestParamInfo<MapCase>& info) {
        // The test library takes only letters, digits and underscores in such names, so "floor's
        // edge" turns into "floor_s_edge".
        std::string name = info.param.what;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(MapCheck, AMapThatCannotBeWalkedAtAllSaysWhy) {
    ScratchFolder folder("kestrune-map-check");
    std::filesystem::create_directories(folder.Path() / "scenes");
    // Bare has a start point but no box to stand on; Torn has an element that is no known
    // component. Gone, checked below, is never written.
    std::ofstream(folder.Path() / "scenes/Bare.xml") << "<scene>\n  <object name=\"m_objStartPoint_0\"/>\n</scene>\n";
    std::ofstream(folder.Path() / "scenes/Torn.xml") << "<scene>\n  <object name=\"Floor\"><Nothing/></object>\n</scene>\n";
    // The missing mesh is the only fault: the start point is not reported as well.
    EXPECT_EQ(CheckMap(folder.Path(), "Bare", PlatformTypes()), Faults{"scenes/Bare.xml: its static boxes make no navigation mesh"});
    EXPECT_EQ(CheckMap(folder.Path(), "Gone", PlatformTypes()), Faults{"scenes/Gone.xml: cannot be read"});
    const Faults torn = CheckMap(folder.Path(), "Torn", PlatformTypes());
    // Stops the test here on an empty list, which the index below could not take.
    ASSERT_EQ(torn.size(), 1u);
    // Only the file and line are pinned, leaving the wording of the load error free to change.
    EXPECT_TRUE(torn[0].starts_with("scenes/Torn.xml line 2: ")) << torn[0];
}

TEST(MapCheck, TheGamesFourMapsCanBeWalked) {
    EXPECT_EQ(GameMapNames(), (std::vector<std::string>{"Factory", "ShoppingMall", "ChinaTown", "BaseInterrior"}));
    EXPECT_EQ(CheckGameMaps(KESTRUNE_CONTENT_DIR), Faults{});
}

}  // namespace
