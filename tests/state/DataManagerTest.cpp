/*
 * Tests the single game-state root: how it is configured and built, what it starts with, how it
 * reports a broken table, and how it saves and loads. Configure must come before the first
 * Instance call, which builds the root from that configuration or from the defaults. The root
 * outlives a test unless it is reset, so the fixture resets it on both sides. Saving and loading
 * move an account between the root's current account, its save data and the file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "state/DataManager.h"
#include "state/GameMode.h"
#include "state/GameState.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/state/StateTestSupport.h"

namespace {

// Every test starts and ends without a state root, saving into a folder of its own.
class DataManagerTest : public ::testing::Test {
protected:
    DataManagerTest() { DataManager::ResetInstanceForTests(); }
    ~DataManagerTest() override { DataManager::ResetInstanceForTests(); }

    DataManagerConfig Config(int language = 10) const {
        DataManagerConfig config;
        config.resources = platform::TextResources(KESTRUNE_CONTENT_DIR);
        config.save = SaveSettings{SaveLocation::Desktop(m_folder.Path().string()), "GameCode"};
        config.nSystemLanguage = language;
        return config;
    }

    // As a member it is built before the constructor's body runs and destroyed after the
    // destructor's, so the root is reset before its save folder goes away.
    ScratchFolder m_folder{"kestrune-state"};
};

}  // namespace

TEST_F(DataManagerTest, FirstAccessBuildsOneRootThatLaterAccessesShare) {
    ASSERT_TRUE(DataManager::Configure(Config(23)));
    DataManager& first = DataManager::Instance();
    first.GetAccount().SetName("Kestrel");
    DataManager& later = DataManager::Instance();
    EXPECT_EQ(&first, &later);
    EXPECT_EQ(later.GetAccount().GetName(), "Kestrel");
    EXPECT_EQ(later.GetAccount().m_eLanguageOption, SystemLanguage::Korean);
    EXPECT_FALSE(DataManager::Configure(Config()));  // too late: the root exists
    EXPECT_TRUE(later.IsLoaded()) << later.GetLoadError();
}

TEST_F(DataManagerTest, ConstructionSetsEveryStartValue) {
    DataManager::Configure(Config());
    const DataManager& dm = DataManager::Instance();
    EXPECT_EQ(dm.m_Resolution.nWidth + dm.m_Resolution.nHeight, 0);
    EXPECT_FALSE(dm.m_Resolution.bChangeResolution);
    // The counts show that the content tables were really read; the account comparisons below
    // would also match on an empty weapon table.
    EXPECT_GT(dm.GetWeaponData().GetItemCount(), 0);
    EXPECT_GT(dm.GetTextData().GetItemCount(), 0);
    EXPECT_GT(dm.GetItemData().GetItemCount(), 0);
    EXPECT_GT(dm.GetPlayerData().GetItemCount(), 0);
    EXPECT_EQ(dm.m_Account, Account(dm.GetWeaponData(), 10));
    EXPECT_EQ(dm.m_SaveData.m_Account, Account(dm.GetWeaponData(), 10));
    EXPECT_EQ(dm.GetIdentifier(), std::nullopt);
    EXPECT_EQ(dm.m_nGameState, GameState::LOGO);
    EXPECT_EQ(dm.m_nGameMode, GameMode::STORY);
    EXPECT_EQ(dm.m_eRankType, RANK_TYPE::e_SCORE);
    EXPECT_FALSE(dm.m_bPause);
    for (const auto& list : dm.m_RankList) {
        // The rank lists start with 50 blank rows each, while the three lengths below stay at 0.
        EXPECT_EQ(list.size(), 50u);
        for (const RankData& row : list) EXPECT_EQ(row, RankData{});
    }
    EXPECT_EQ(dm.m_RankLength, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(dm.m_nSelectCampaign, 1);
    EXPECT_EQ(dm.m_nSelectMission, 0);
    EXPECT_EQ(dm.m_nWave, 1);
    EXPECT_EQ(dm.m_nWaveSpawnCount + dm.m_nEnemyCount + dm.m_nScore + dm.m_nExp + dm.m_nGold + dm.m_nFreeCash +
                  dm.m_nKill + dm.m_nHeadShot + dm.m_nHeadCount + dm.m_nLoadImageIndex,
              0);
    EXPECT_FALSE(dm.m_bWaveSpawnStart || dm.m_bWaveClear || dm.m_bResultScreen || dm.m_bPlayerDead || dm.m_bHeadShot);
}

TEST_F(DataManagerTest, ThousandCommaText) {
    // The sign takes no part in the grouping, so -500 has no comma and -1000 becomes -1,000.
    // INT64_MIN is listed because its positive counterpart does not fit 64 bits, so plain negation
    // would overflow.
    const struct {
        int64_t number;
        const char* text;
    } cases[] = {{0, "0"},         {7, "7"},          {999, "999"},         {1000, "1,000"},
                 {240000, "240,000"}, {-500, "-500"}, {-1000, "-1,000"},   {1234567, "1,234,567"},
                 {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"},
                 {int64_t{INT_MAX} + 100000, "2,147,583,647"},  // paid gems at their cap and free gems
                 {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) EXPECT_EQ(DataManager::GetThousandCommaText(c.number), c.text) << c.number;
}

TEST_F(DataManagerTest, ATableThatFailsToLoadIsReported) {
    const ScratchFolder content("kestrune-content");
    std::filesystem::copy(std::filesystem::path(KESTRUNE_CONTENT_DIR) / "tables", content.Path() / "tables");
    // Overwrites the copied table with XML that stops inside a tag. The temporary stream closes at
    // the end of the statement, so the text is written out before the root reads it.
    std::ofstream(content.Path() / "tables" / "item_data.xml") << "<items><item id=";
    DataManagerConfig config = Config();
    config.resources = platform::TextResources(content.Path());
    DataManager::Configure(config);
    EXPECT_FALSE(DataManager::Instance().IsLoaded());
    EXPECT_NE(DataManager::Instance().GetLoadError().find("item_data"), std::string::npos)
        << DataManager::Instance().GetLoadError();
}

TEST_F(DataManagerTest, WithoutConfigurationTheGamesSettingsApply) {
    const DataManagerConfig config = DataManagerConfig::Default();
    EXPECT_EQ(config.strLoadError, "");
    EXPECT_EQ(config.save.strLibraryName, "GameCode");
    EXPECT_EQ(config.save.location.ePlatform, DevicePlatform::Other);
    EXPECT_EQ(config.save.location.strUserDataDir, UserDataFolder());
    // No Configure call came before this one, so Instance has to fall back to the default
    // settings.
    EXPECT_TRUE(DataManager::Instance().IsLoaded()) << DataManager::Instance().GetLoadError();
}

TEST_F(DataManagerTest, SavePointWritesTheCurrentAccountAndALoadReplacesIt) {
    DataManager::Configure(Config());
    DataManager& dm = DataManager::Instance();
    EXPECT_FALSE(dm.IsHaveSaveFile());
    dm.GetAccount().SetName("Saved");
    dm.GetAccount().AddGold(500);
    const auto saved = dm.SaveGame();
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(saved.value(), m_folder.Path() / "kq.bin");
    EXPECT_TRUE(dm.IsHaveSaveFile());
    // Saving also copies the current account into the save data, so both are equal afterwards.
    EXPECT_EQ(dm.GetSaveData().GetAccount(), dm.GetAccount());

    // A blank current account and a renamed one in the save data keep the sources apart: after
    // loading, the name Saved and the 500 gold can come from the file alone.
    dm.SetAccount(Account(dm.GetWeaponData(), 10));
    dm.GetSaveData().GetAccount().SetName("root's own");
    const auto loaded = dm.LoadGame();
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(dm.GetAccount().GetName(), "Saved");
    EXPECT_EQ(dm.GetAccount().GetGold(), 500);
    EXPECT_EQ(dm.GetSaveData().GetAccount().GetName(), "root's own");  // the root keeps its account until the next save
}

TEST_F(DataManagerTest, ASecondRootBuiltBesideTheInstanceSaysSo) {
    DataManager::Configure(Config());
    DataManager& instance = DataManager::Instance();
    std::ostringstream log;
    // The old buffer must be put back before log goes out of scope, or cerr would write into a
    // destroyed object.
    std::streambuf* const old = std::cerr.rdbuf(log.rdbuf());
    {
        // The inner scope ends the second root while cerr is still captured, so anything its
        // destructor printed would break the exact comparison below.
        const DataManager second(Config());
    }
    std::cerr.rdbuf(old);
    EXPECT_EQ(log.str(), "Cannot have two instances of singleton. Self destuction in 3...\n");
    EXPECT_EQ(&DataManager::Instance(), &instance);  // the stray one's end leaves the instance alone
}
