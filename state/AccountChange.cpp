/*
 * Copies the account by value at construction, so after a failed save one assignment undoes the
 * caller's edits.
 */
#include "state/AccountChange.h"

#include "state/DataManager.h"

AccountChange::AccountChange(DataManager& data) : m_Data(data), m_Before(data.GetAccount()) {}

platform::Result<std::filesystem::path> AccountChange::Commit() {
    platform::Result<std::filesystem::path> saved = m_Data.SaveGame(m_Reports);
    if (!saved) m_Data.SetAccount(m_Before);
    return saved;
}
