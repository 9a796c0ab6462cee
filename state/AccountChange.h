#pragma once
// One change of value to the account (a purchase, an unlock, a reward, a battle's result) as one
// transaction: the account as it stood is kept when the change begins, the caller changes the
// account in memory and names the reports the change owes the game server, and Commit saves
// once, the reports kept with that save. A failed save puts the account back as it stood, so it
// is again what the file holds, and nothing is reported.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "state/Account.h"

class DataManager;

class AccountChange {
public:
    explicit AccountChange(DataManager& data);

    // A report of this change: a request without the server's base URL, sent once it is saved.
    void Report(std::string strRequest) { m_Reports.push_back(std::move(strRequest)); }
    const std::vector<std::string>& Reports() const { return m_Reports; }

    platform::Result<std::filesystem::path> Commit();

private:
    DataManager& m_Data;
    Account m_Before;  // the account as the change found it
    std::vector<std::string> m_Reports;
};
