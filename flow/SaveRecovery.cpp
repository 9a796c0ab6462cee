/*
 * Loads the save file and, when it cannot be read, renames it to a free name in the same folder.
 * The outcome tells the caller whether saving is allowed: after Stuck the unreadable file still
 * has the save's name, so a save would destroy it.
 */
#include "flow/SaveRecovery.h"

#include <string>
#include <system_error>

#include "platform/log/DebugLog.h"
#include "state/DataManager.h"
#include "state/SAVE.h"

namespace {

constexpr int kMaxNameTries = 100;  // damaged files of one second; past that something else is wrong

}  // namespace

platform::Result<std::filesystem::path> MoveDamagedSaveAside(const std::filesystem::path& file,
                                                            const platform::DateTime& localNow) {
    using Moved = platform::Result<std::filesystem::path>;
    const std::string stem = file.string() + ".damaged-" + localNow.Format("yyyyMMdd-HHmmss");
    for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
        // The first try has no number: "...-120000", then "...-120000-2", up to "-100".
        const std::filesystem::path aside = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        std::error_code error;
        // A name whose existence cannot be determined counts as taken. The test matters because a
        // rename may replace an existing file, which would lose an earlier damaged copy.
        if (std::filesystem::exists(aside, error) || error) continue;
        std::filesystem::rename(file, aside, error);
        // A failed rename ends the search at once; only taken names lead to another try.
        if (error) return Moved::Fail("cannot rename " + file.string() + ": " + error.message());
        return Moved::Ok(aside);
    }
    return Moved::Fail("no free name beside " + file.string());
}

SaveLoadOutcome LoadSavedAccount(DataManager& data, const platform::DateTime& localNow) {
    if (!data.IsHaveSaveFile()) return SaveLoadOutcome::NoFile;
    const platform::Result<bool> loaded = data.LoadGame();
    if (loaded) return SaveLoadOutcome::Loaded;

    const std::filesystem::path file = SaveData::pathForDocumentsFile(SAVE::FILE, data.GetSaveSettings().location);
    const platform::Result<std::filesystem::path> aside = MoveDamagedSaveAside(file, localNow);
    if (!aside) {
        platform::DebugLog::Write("save file cannot be read (" + loaded.error() + ") nor kept aside (" + aside.error() +
                                  "); it stays as it is, and the game goes on with a new account");
        return SaveLoadOutcome::Stuck;
    }
    platform::DebugLog::Write("save file cannot be read (" + loaded.error() + "); kept as " + aside.value().string() +
                              ", starting a new account");
    return SaveLoadOutcome::SetAside;
}
