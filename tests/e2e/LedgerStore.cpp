/*
 * Runs one prepared query on a fresh connection and copies its rows into a vector, turning a
 * failed open, prepare or step into a failed Result with SQLite's message rather than a partial
 * list.
 */
#include "tests/e2e/LedgerStore.h"

#include <sqlite3.h>

#include <memory>

namespace {

// The loop reads columns by position, so type must stay first and value second. A device with no
// account matches no rows, which gives an empty list, not a failure.
constexpr const char* kMoneyReports =
    "SELECT reports.type, reports.value FROM reports JOIN accounts ON accounts.id = reports.account "
    "WHERE accounts.device_id = ?1 AND reports.kind = 'money' ORDER BY reports.id";

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

}  // namespace

platform::Result<std::vector<MoneyReport>> StoredMoneyReportsOf(const std::filesystem::path& database,
                                                                const std::string& deviceId) {
    using Reports = platform::Result<std::vector<MoneyReport>>;
    sqlite3* opened = nullptr;
    const int open = sqlite3_open_v2(database.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the check because SQLite usually hands back a handle even when opening fails,
    // and it still has to be closed.
    const Database db(opened, &sqlite3_close);
    if (open != SQLITE_OK) return Reports::Fail("open " + database.string() + ": " + sqlite3_errstr(open));
    sqlite3_stmt* prepared = nullptr;
    const int prepare = sqlite3_prepare_v2(db.get(), kMoneyReports, -1, &prepared, nullptr);
    // Declared after db so it is finalized first: sqlite3_close refuses a connection with live
    // statements.
    const Statement query(prepared, &sqlite3_finalize);
    if (prepare != SQLITE_OK) return Reports::Fail(std::string("prepare: ") + sqlite3_errmsg(db.get()));
    sqlite3_bind_text(query.get(), 1, deviceId.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<MoneyReport> reports;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(query.get())) == SQLITE_ROW) {
        reports.push_back({sqlite3_column_int(query.get(), 0), sqlite3_column_int64(query.get(), 1)});
    }
    // The loop stops on any code but SQLITE_ROW; only SQLITE_DONE means the rows ran out.
    if (step != SQLITE_DONE) return Reports::Fail(std::string("read: ") + sqlite3_errmsg(db.get()));
    return Reports::Ok(std::move(reports));
}
