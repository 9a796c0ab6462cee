// The inventory list builder on a grid of its own: entries from the game's templates for the
// current character's records, named so a handler can tell them apart.

#include <string>

#include "flow/GameText.h"
#include "lobby/InventoryItemAddList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

// Runs InventoryItemAddList without a lobby: MakeList starts the "Loading" scene, hangs a grid and
// the list component on a new object, and hands back the list. A test then fills it, either from
// the player's records or entry by entry, and reads the result from the child objects. LabelsOf
// flattens an entry to its label texts, so the expectations depend on the order of labels within
// an entry.
class InventoryList : public LobbyFixture {
protected:
    InventoryItemAddList& MakeList() {
        platform::Engine& engine = MakeEngine();
        EXPECT_TRUE(engine.StartScene("Loading"));
        platform::GameObject& grid = engine.CreateObject("Grid");
        grid.AddComponent<platform::Grid>();
        return grid.AddComponent<InventoryItemAddList>();
    }
    static std::vector<std::string> LabelsOf(const platform::GameObject& entry) {
        std::vector<std::string> texts;
        for (const platform::Label* label : entry.GetComponentsInChildren<platform::Label>(true)) texts.push_back(label->GetText());
        return texts;
    }
};

TEST_F(InventoryList, WeaponEntriesShowTheRecordsOfOneKindWithTheirNamesLevelsAndDurability) {
    InventoryItemAddList& list = MakeList();
    const WeaponData& weapons = DataManager::Instance().GetWeaponData();
    Player& player = Current();
    // Level 3 and durability 40 are set before the list is built, because the expected texts
    // "Lv.3" and "40/..." come from this record.
    player.SetInvenWeaponLevel(1001, 3);
    player.SetInvenWeaponDur(1001, 40);
    int pistols = 0;
    for (const InventoryWeapons& record : player.m_InventoryWeapons) {
        // The nID test comes first so that empty records are neither looked up in the weapon table
        // nor counted.
        pistols += record.nID > 0 && weapons.GetType(record.nID) == WEAPON_TYPE::e_PISTOL ? 1 : 0;
    }
    list.SetInventoryWeaponList(true);
    ASSERT_EQ(list.GetInventoryCount(), pistols);
    EXPECT_EQ(list.m_nItemCount, pistols);
    const std::string name = weapons.GetName(1001).value_or("");
    const platform::GameObject& first = list.GetTransform().Children().front()->GetGameObject();
    EXPECT_EQ(LabelsOf(first), (std::vector<std::string>{name, "Equiped", "Lv.3",
                                                          "40/" + std::to_string(weapons.GetDurability(1001)),
                                                          GameText(DataManager::Instance(), 1308).value_or(""),
                                                          GameText(DataManager::Instance(), 1309).value_or("")}));
    EXPECT_EQ(m_engine->FindAllNamed("ib_" + name).size(), 2u) << "both buttons of the entry";

    // The item counter drops to 0 at once, but the entries themselves are only expected to be gone
    // after a frame has run.
    list.RemoveAllInventoryList();
    EXPECT_EQ(list.m_nItemCount, 0);
    RunFrames(1);
    EXPECT_EQ(list.GetInventoryCount(), 0);
}

TEST_F(InventoryList, TheRowOfAllWeaponsPlacesEachEntry340ApartFromMinus60) {
    InventoryItemAddList& list = MakeList();
    list.AddItem("AR-7 Ranger", "Rifle_01", 2, 0, false);
    list.AddItem("KV-74 Storm", "Rifle_02", 1, 0, true);
    const auto& children = list.GetTransform().Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_FLOAT_EQ(children[0]->GetLocalPosition().x, -60);
    // The second entry sits one step on: -60 + 340 = 280.
    EXPECT_FLOAT_EQ(children[1]->GetLocalPosition().x, 280);
    EXPECT_EQ(LabelsOf(children[1]->GetGameObject())[1], "Equiped");
}

}  // namespace
