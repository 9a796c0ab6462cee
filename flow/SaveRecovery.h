#pragma once
// Loading the save file at start-up without ever losing the player's data. A file that exists
// but cannot be read (damaged, cut short, of another format) is not written over: it is renamed
// beside itself as "kq.bin.damaged-<local time>" and the rename is logged, so the scene may start
// a new account and save it while the old bytes stay on disk for recovery.

#include <filesystem>

#include "platform/Result.h"
#include "platform/clock/DateTime.h"

class DataManager;

enum class SaveLoadOutcome {
    Loaded,    // the file's account is now the state root's account
    NoFile,    // there is no save file yet
    SetAside,  // the file could not be read and was renamed aside; the account is the default one
    Stuck,     // the file could not be read nor renamed; it must not be saved over
};

// Loads "kq.bin" into the state root, moving an unreadable file aside first. localNow names it.
SaveLoadOutcome LoadSavedAccount(DataManager& data, const platform::DateTime& localNow);

// Renames the file to "<file>.damaged-yyyyMMdd-HHmmss", with "-2", "-3", ... added when that
// name is taken; the new path, or why the file could not be renamed.
platform::Result<std::filesystem::path> MoveDamagedSaveAside(const std::filesystem::path& file,
                                                            const platform::DateTime& localNow);
