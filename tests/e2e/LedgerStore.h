#pragma once
// The money reports the game server stored for a device, read straight from its SQLite file,
// read-only: the server may still be running (the file is in WAL mode, so a reader does not
// stop it).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "tests/e2e/LedgerBook.h"

// Oldest first, in the order the server stored them.
platform::Result<std::vector<MoneyReport>> StoredMoneyReportsOf(const std::filesystem::path& database,
                                                                const std::string& deviceId);
