#pragma once
// The process-wide state root: the data tables, the current account, the save root, and the
// values scenes hand to one another and the running battle's counters. Created on first
// access through Instance() and kept for the process.
//
// How it is configured: call DataManager::Configure(config) before the first Instance() to
// choose the content folder, the save area and library name, and the device's language for
// the default accounts. Without it, Instance() uses DataManagerConfig::Default(): the game's
// content folder, content/settings.ini (save.dir, save.library_name) and a desktop save area.
// Whether everything loaded is IsLoaded(); the game refuses to start with GetLoadError().

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "platform/xml/TextResources.h"
#include "state/Account.h"
#include "state/Contents.h"
#include "state/Enumerations.h"
#include "state/RankData.h"
#include "state/ReportOutbox.h"
#include "state/Resolution.h"
#include "state/SaveData.h"
#include "state/SaveLocation.h"
#include "state/SystemLanguage.h"
#include "tables/ItemData.h"
#include "tables/PlayerData.h"
#include "tables/TextData.h"
#include "tables/WeaponData.h"

struct DataManagerConfig {
    platform::TextResources resources = platform::TextResources::Default();  // where the tables are read from
    SaveSettings save;                                      // where "kq.bin" lives, the library name it carries
    int nSystemLanguage = static_cast<int>(SystemLanguage::English);  // the device's language number
    std::string strLoadError;                               // why the settings could not be read, if so

    // The game's content folder and its settings.ini; a settings failure is kept in strLoadError.
    static DataManagerConfig Default();
};

class DataManager {
public:
    static constexpr int kRankTypes = static_cast<int>(RANK_TYPE::e_MAX);

    // The one instance, built on first access with the configured (or default) settings.
    static DataManager& Instance();
    // Settings for the instance the next first access builds; false, ignored, once it exists.
    static bool Configure(DataManagerConfig config);
    // Destroys the instance and forgets the configuration, so the next access builds afresh.
    static void ResetInstanceForTests();

    // Builds the tables (text, weapon, item, character), a default account and a save root.
    // Logs an error when another instance already stood when this one was finished.
    explicit DataManager(DataManagerConfig config);
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    bool IsLoaded() const { return m_strLoadError.empty(); }
    const std::string& GetLoadError() const { return m_strLoadError; }  // the first failure: settings or a table

    const TextData& GetTextData() const { return m_TextData; }
    const WeaponData& GetWeaponData() const { return m_WeaponData; }
    const ItemData& GetItemData() const { return m_ItemData; }
    const PlayerData& GetPlayerData() const { return m_PlayerData; }

    Account& GetAccount() { return m_Account; }
    void SetAccount(const Account& pAccount) { m_Account = pAccount; }
    SaveData& GetSaveData() { return m_SaveData; }
    void SetLoadData(const SaveData& save) { m_SaveData = save; }
    void SetIdentifier(std::optional<std::string> strIdentifier) { m_strdeviceUniqueIdentifier = std::move(strIdentifier); }
    const std::optional<std::string>& GetIdentifier() const { return m_strdeviceUniqueIdentifier; }
    const SaveSettings& GetSaveSettings() const { return m_Config.save; }
    int GetSystemLanguage() const { return m_Config.nSystemLanguage; }

    // A save point: the current account into the save root, then the root to "kq.bin". The
    // reports a change owes the game server (requests without the base URL) are kept with it:
    // due once the save is written, dropped when it is not (ReportOutbox).
    platform::Result<std::filesystem::path> SaveGame(const std::vector<std::string>& reports = {});
    // A load: the account of "kq.bin", made sound from the tables (MakeSound), becomes the
    // current account; the save root keeps its own.
    platform::Result<bool> LoadGame();
    bool IsHaveSaveFile() const;

    // The reports waiting for the game server's answer. OpenReports reads them from beside the
    // save (once; the account start does, and the first save with reports at the latest), numbering
    // from nFirstNumberWhenNew on a device that has no reports file. Until then there are none.
    void OpenReports(std::int64_t nFirstNumberWhenNew);
    ReportOutbox& Reports() { return m_Reports; }

    // Digits grouped by three with commas (240,000; -500); "0" for 0.
    static std::string GetThousandCommaText(int64_t nNumber);  // a wallet sum may pass 32 bits

private:
    static DataManager* s_Instance;

    DataManagerConfig m_Config;
    std::string m_strLoadError;
    ReportOutbox m_Reports;  // none, and nothing on disk, until OpenReports

public:
    // In declaration order, which is the order of construction.
    Resolution m_Resolution;                          // native screen size, lowered resolution
    TextData m_TextData;
    WeaponData m_WeaponData;
    ItemData m_ItemData;
    PlayerData m_PlayerData;
    Account m_Account;                                // the current account
    SaveData m_SaveData;                              // the save root written at every save point
    std::optional<std::string> m_strdeviceUniqueIdentifier;  // the id sent to the server
    int m_nGameState = 0;                             // GameState
    int m_nGameMode = 0;                              // GameMode
    RANK_TYPE m_eRankType = RANK_TYPE::e_SCORE;       // the ranking list requested and shown
    bool m_bPause = false;
    std::array<std::array<RankData, Contents::MAX_RANK>, kRankTypes> m_RankList{};  // rows per RANK_TYPE
    std::array<int, kRankTypes> m_RankLength{};       // valid rows per RANK_TYPE
    int m_nSelectCampaign = 1;
    int m_nSelectMission = 0;                         // global mission number
    int m_nWave = 1;
    int m_nWaveSpawnCount = 0;
    bool m_bWaveSpawnStart = false;
    bool m_bWaveClear = false;
    bool m_bResultScreen = false;
    bool m_bPlayerDead = false;
    int m_nEnemyCount = 0;                            // enemies alive in the battle
    int m_nScore = 0;                                 // the running battle's counters
    int m_nExp = 0;
    int m_nGold = 0;
    int m_nFreeCash = 0;
    int m_nKill = 0;
    int m_nHeadShot = 0;
    int m_nHeadCount = 0;
    bool m_bHeadShot = false;                         // a head shot just happened
    int m_nLoadImageIndex = 0;                        // background of the next loading screen, 0 to 7
};
