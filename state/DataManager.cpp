/*
 * Holds the process's one state object and moves the account between memory and the save file.
 * Instance builds that object on first access from the configuration Configure queued, or the
 * default. SaveGame encodes the account, stages the reports against those bytes, writes the file,
 * then confirms or withdraws the reports. LoadGame goes the other way and repairs what it read.
 * Failures reading settings or tables do not stop construction; the first is kept for IsLoaded and
 * GetLoadError.
 */
#include "state/DataManager.h"

#include <memory>

#include "platform/file/FileIO.h"
#include "platform/log/DebugLog.h"
#include "platform/settings/Settings.h"
#include "state/AccountSoundness.h"
#include "state/SAVE.h"

DataManager* DataManager::s_Instance = nullptr;

namespace {

// The instance Instance() built, and the configuration for the next one.
std::unique_ptr<DataManager>& Owned() {
    static std::unique_ptr<DataManager> owned;
    return owned;
}

std::optional<DataManagerConfig>& Pending() {
    static std::optional<DataManagerConfig> pending;
    return pending;
}

template <typename Table>
void KeepFirstError(std::string& error, const Table& table) {
    if (error.empty() && !table.IsLoaded()) error = table.GetLoadError();
}

}  // namespace

DataManagerConfig DataManagerConfig::Default() {
    DataManagerConfig config;
    const platform::Result<platform::Settings> settings = platform::Settings::Load(config.resources.Root() / "settings.ini");
    if (settings) {
        config.save = SaveSettings::FromSettings(settings.value());
    } else {
        config.save.location = SaveLocation::Desktop("");
        config.strLoadError = settings.error();
    }
    return config;
}

DataManager& DataManager::Instance() {
    if (s_Instance == nullptr) {
        DataManagerConfig config = Pending() ? std::move(*Pending()) : DataManagerConfig::Default();
        // Moving from an optional leaves it engaged, so without the reset a later build would take
        // the emptied configuration.
        Pending().reset();
        Owned() = std::make_unique<DataManager>(std::move(config));
        s_Instance = Owned().get();
    }
    return *s_Instance;
}

bool DataManager::Configure(DataManagerConfig config) {
    if (s_Instance != nullptr) return false;
    Pending() = std::move(config);
    return true;
}

void DataManager::ResetInstanceForTests() {
    Owned().reset();
    s_Instance = nullptr;
    Pending().reset();
}

// Initialisers depend on member order: the parameter is moved into m_Config first and the rest
// read m_Config, and the weapon table is ready before the account and save root built from it.
DataManager::DataManager(DataManagerConfig config)
    : m_Config(std::move(config)),
      m_strLoadError(m_Config.strLoadError),
      m_TextData(m_Config.resources),
      m_WeaponData(m_Config.resources),
      m_ItemData(m_Config.resources),
      m_PlayerData(m_Config.resources),
      m_Account(m_WeaponData, m_Config.nSystemLanguage),
      m_SaveData(m_WeaponData, m_Config.nSystemLanguage) {
    KeepFirstError(m_strLoadError, m_TextData);
    KeepFirstError(m_strLoadError, m_WeaponData);
    KeepFirstError(m_strLoadError, m_ItemData);
    KeepFirstError(m_strLoadError, m_PlayerData);
    if (s_Instance != nullptr) platform::DebugLog::Write("Cannot have two instances of singleton. Self destuction in 3...");
}

DataManager::~DataManager() {
    if (s_Instance == this) s_Instance = nullptr;
}

platform::Result<std::filesystem::path> DataManager::SaveGame(const std::vector<std::string>& reports) {
    using Saved = platform::Result<std::filesystem::path>;
    m_SaveData.SetAccount(m_Account);
    // Encoding precedes staging because the reports are tied to a fingerprint of these exact
    // bytes; a failure here leaves nothing staged.
    const platform::Result<std::string> bytes = SaveData::EncodeGameData(m_SaveData, m_Config.save);
    if (!bytes) return Saved::Fail(bytes.error());
    // Must come before the write below: a first opening fingerprints the save still on disk. Once
    // the reports file is on disk this does nothing.
    OpenReports(1);
    ReportOutbox& outbox = m_Reports;
    // The reports are on disk before the save, so that a crash between the two loses none.
    if (const platform::Result<bool> staged = outbox.Stage(reports, ReportOutbox::Fingerprint(bytes.value())); !staged) {
        platform::DebugLog::Write("save failed: " + staged.error());
        return Saved::Fail(staged.error());
    }
    Saved written = SaveData::WriteGameData(bytes.value(), SAVE::FILE, m_Config.save);
    // Should this write fail, the file still names the save it waited for, and the next
    // launch settles it by the save it finds.
    const platform::Result<bool> settled = written ? outbox.Confirm() : outbox.Unstage();
    // A failure here is only logged. The caller gets the write's own result, so AccountChange does
    // not roll back an account that reached the file.
    if (!settled) platform::DebugLog::Write(settled.error());
    return written;
}

void DataManager::OpenReports(std::int64_t nFirstNumberWhenNew) {
    if (m_Reports.IsOnDisk()) return;
    const std::string save = SaveData::pathForDocumentsFile(SAVE::FILE, m_Config.save.location);
    const platform::Result<std::string> bytes = platform::ReadWholeFile(save, SaveData::kMaxSaveBytes);
    const std::optional<std::uint64_t> fingerprint =
        bytes ? std::optional(ReportOutbox::Fingerprint(bytes.value())) : std::nullopt;
    m_Reports = ReportOutbox::Load(SaveData::pathForDocumentsFile(SAVE::REPORTS_FILE, m_Config.save.location),
                                   fingerprint, nFirstNumberWhenNew);
}

platform::Result<bool> DataManager::LoadGame() {
    platform::Result<SaveData> loaded = SaveData::LoadGameData(SAVE::FILE, m_Config.save.location);
    if (!loaded) return platform::Result<bool>::Fail(loaded.error());
    // Reached only after a successful read, so a failed load leaves the current account as it was.
    SetAccount(loaded.value().GetAccount());
    MakeSound(m_Account, m_WeaponData, m_Config.nSystemLanguage);
    return platform::Result<bool>::Ok(true);
}

bool DataManager::IsHaveSaveFile() const { return SaveData::IsHaveFile(SAVE::FILE, m_Config.save.location); }

std::string DataManager::GetThousandCommaText(int64_t nNumber) {
    if (nNumber == 0) return "0";
    // The magnitude in unsigned arithmetic, where even the most negative number has one.
    const uint64_t magnitude = nNumber < 0 ? 0 - static_cast<uint64_t>(nNumber) : static_cast<uint64_t>(nNumber);
    const std::string digits = std::to_string(magnitude);
    std::string out = nNumber < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left are a multiple of three: 1234567 gets
        // them at i = 1 and i = 4, giving 1,234,567. The i > 0 test stops 240000 from starting
        // with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
