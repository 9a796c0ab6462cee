// The file layer that gathers a transaction's log writes: whatever a commit wrote must be in the
// file when COMMIT returns, for a connection on SQLite's own layer to read, however the
// transaction wrote its frames.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "server/sqlite/WalAppendVfs.h"
#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

struct CloseConnection {
    void operator()(sqlite3* handle) const { sqlite3_close(handle); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

Connection OpenOn(const std::string& path, const char* vfs) {
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    EXPECT_EQ(code, SQLITE_OK) << sqlite3_errstr(code);
    return Connection(handle);
}

void Execute(sqlite3* handle, const std::string& sql) { ASSERT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle); }

std::string One(sqlite3* handle, const char* sql) {
    std::string value;
    const auto keep = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(handle, sql, keep, &value, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    return value;
}

TEST(WalAppendVfsTest, EveryCommitIsInTheFileForAPlainConnectionWhenCommitReturns) {
    std::string reason;
    const auto place = StorePlace::Create(StoreKind::Sqlite, reason);
    ASSERT_TRUE(place) << reason;
    const std::string& path = place->choice().sqlitePath;
    ASSERT_NE(sqlite::WalAppendVfsName(), nullptr);
    const Connection writer = OpenOn(path, sqlite::WalAppendVfsName());
    Execute(writer.get(), "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE rows (n INTEGER PRIMARY KEY, text TEXT)");
    const Connection plain = OpenOn(path, nullptr);

    // One row; a few hundred; a transaction whose pages spill from a ten-page cache before its
    // commit; and one whose log is many times what the layer gathers at once.
    struct Case {
        int rows;
        int cachePages;
    };
    int total = 0;
    for (const Case step : {Case{1, 2000}, Case{300, 2000}, Case{5000, 10}, Case{60000, 2000}, Case{1, 2000}}) {
        Execute(writer.get(), "PRAGMA cache_size = " + std::to_string(step.cachePages));
        Execute(writer.get(), "BEGIN; WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " + std::to_string(step.rows) +
                              ") INSERT INTO rows (text) SELECT hex(randomblob(40)) FROM c; COMMIT");
        total += step.rows;
        EXPECT_EQ(One(plain.get(), "SELECT count(*) FROM rows"), std::to_string(total)) << "after the commit of " << step.rows;
    }
    Execute(writer.get(), "UPDATE rows SET text = 'changed' WHERE n % 7 = 0");
    EXPECT_EQ(One(plain.get(), "SELECT count(*) FROM rows WHERE text = 'changed'"), std::to_string(total / 7));
    EXPECT_EQ(One(plain.get(), "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace server::testing
