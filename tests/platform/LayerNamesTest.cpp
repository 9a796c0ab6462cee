// The project's layer names: lookups both ways, masks built from names, and scene files that
// set an object's layer by name or number.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/SceneFileParser.h"
#include "platform/physics/LayerNames.h"

namespace Layers = platform::Layers;
using platform::LayerBit;

namespace {

TEST(LayerNames, NamesAndLayersLookUpBothWays) {
    const struct {
        std::string_view name;
        int layer;
    } cases[] = {{"Default", 0}, {"UI", 5}, {"Player", 8}, {"Road", 9}, {"Enemy", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer);
        EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
    }
    // Lookup is exact: a change of case, a trailing space or an empty string finds nothing, and
    // "9" is not taken as a number here, though a scene file accepts it as one.
    for (const std::string_view unknown : {"road", "Road ", "", "Water", "9"}) EXPECT_EQ(Layers::NameToLayer(unknown), -1) << unknown;
    // 1, 7, 11 and 31 are valid layers that carry no name, while 32 and -1 lie outside the range;
    // both kinds give an empty string.
    for (const int unnamed : {1, 7, 11, 31, 32, -1}) EXPECT_EQ(Layers::LayerToName(unnamed), "") << unnamed;
    EXPECT_EQ(Layers::NameList(), "Default, UI, Player, Road, Enemy");
}

TEST(LayerNames, MasksHoldTheNamedLayersOnly) {
    EXPECT_EQ(Layers::GetMask({"Player", "Road"}), LayerBit(8) | LayerBit(9));
    EXPECT_EQ(Layers::GetMask({"Enemy"}), LayerBit(10));
    EXPECT_EQ(Layers::GetMask({"Road", "Road"}), LayerBit(9));
    // An unknown name adds no bit, so its -1 from NameToLayer never reaches the mask and the known
    // names beside it still count.
    EXPECT_EQ(Layers::GetMask({"Player", "Nowhere"}), LayerBit(8));
    EXPECT_EQ(Layers::GetMask({"Nowhere"}), platform::LayerMask{0});
    EXPECT_EQ(Layers::GetMask({}), platform::LayerMask{0});
}

class LayerAttribute : public ::testing::Test {
protected:
    void SetUp() override { platform::RegisterPlatformTypes(types); }

    platform::Result<platform::SceneDocument> Parse(const std::string& layer) {
        const std::string text = "<scene>\n  <object name=\"Floor\" layer=\"" + layer + "\"/>\n</scene>\n";
        return platform::ParseSceneFile(text, "scenes/Map.xml", platform::ContentKind::Scene, types);
    }

    platform::ComponentRegistry types;
};

TEST_F(LayerAttribute, SceneFilesNameALayerOrGiveItsNumber) {
    const struct {
        const char* text;
        // A number needs no name: 31 is accepted although LayerToName gives nothing for it.
        int layer;
    } cases[] = {{"Road", 9}, {"Player", 8}, {"Default", 0}, {"9", 9}, {"0", 0}, {"31", 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto document = Parse(c.text);
        ASSERT_TRUE(document) << document.error();
        EXPECT_EQ(document->objects.at(0).layer, c.layer);
    }
}

TEST_F(LayerAttribute, AnUnknownNameOrANumberOutOfRangeIsAFaultWithItsFileAndLine) {
    // 32 is the first number past the last layer, 31. "9.5" and "Road 9" show that the whole text
    // must be a name or a whole number.
    for (const char* bad : {"Roads", "road", "", "32", "-1", "9.5", "Road 9"}) {
        SCOPED_TRACE(bad);
        const auto document = Parse(bad);
        ASSERT_FALSE(document);
        EXPECT_NE(document.error().find("scenes/Map.xml line 2: "), std::string::npos) << document.error();
        EXPECT_NE(document.error().find("Default, UI, Player, Road, Enemy"), std::string::npos) << document.error();
    }
}

}  // namespace
