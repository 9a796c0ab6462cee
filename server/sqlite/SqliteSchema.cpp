#include "server/sqlite/SqliteSchema.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "server/NameKey.h"

namespace server::sqlite {

namespace {

// Marks the file as ours ("KSTR"), so a foreign SQLite file is refused rather than altered.
constexpr std::int64_t kApplicationId = 0x4B535452;

// Migration i brings the schema from version i to version i + 1. Append; never edit one.
// The report log has no index by account on purpose: each report would dirty a random index
// page, which halves the rate of report writes; the operator's "show" scans the log instead.
constexpr std::array<const char*, 3> kMigrations = {
    R"sql(
CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    device_id TEXT NOT NULL UNIQUE,
    name TEXT UNIQUE,
    blocked INTEGER NOT NULL DEFAULT 0 CHECK (blocked IN (0, 1)),
    client_version TEXT,
    client_counter INTEGER,
    device_kind TEXT,
    first_seen INTEGER,
    last_seen INTEGER,
    created INTEGER NOT NULL
) STRICT;
CREATE TABLE ranks (
    account INTEGER PRIMARY KEY REFERENCES accounts (id),
    submitted_name TEXT,
    slot INTEGER NOT NULL,
    level INTEGER NOT NULL,
    score INTEGER NOT NULL,
    score_reached INTEGER NOT NULL,
    wave INTEGER NOT NULL,
    wave_reached INTEGER NOT NULL,
    kills INTEGER NOT NULL,
    kills_reached INTEGER NOT NULL,
    head_shots INTEGER NOT NULL,
    updated INTEGER NOT NULL
) STRICT;
CREATE TABLE reports (
    id INTEGER PRIMARY KEY,
    account INTEGER NOT NULL REFERENCES accounts (id),
    at INTEGER NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('money', 'attendance', 'ads', 'interads', 'play')),
    type INTEGER,
    value INTEGER
) STRICT;
CREATE TABLE settings (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL
) STRICT;
)sql",
    // Version 2: the device's number of a report (Report::request), unique per account. The index
    // holds the numbered reports alone, so a report without a number still writes no index page.
    R"sql(
ALTER TABLE reports ADD COLUMN request INTEGER CHECK (request > 0);
CREATE UNIQUE INDEX reports_by_request ON reports (account, request) WHERE request IS NOT NULL;
)sql",
    // Version 3: each registered name's NameKey, unique, so no name is registered beside one that
    // looks like it. The keys of the names already stored are filled in by FillNameKeys.
    R"sql(
ALTER TABLE accounts ADD COLUMN name_key TEXT;
CREATE UNIQUE INDEX accounts_by_name_key ON accounts (name_key);
)sql",
};
constexpr std::int64_t kNameKeyVersion = 3;

Result<std::int64_t> ReadPragma(Database& database, const char* sql) {
    Result<Statement> statement = database.Prepare(sql);
    if (!statement) return Result<std::int64_t>::Fail(statement.error());
    Query query = statement->Start();
    const Result<bool> row = query.Step();
    if (!row) return Result<std::int64_t>::Fail(row.error());
    return Result<std::int64_t>::Ok(row.value() ? query.Int(0) : 0);
}

// Keys the names an older server stored, in the order the accounts came. Of two names that
// share a key, the earlier keeps it and the later none: both stay registered as they were.
Status FillNameKeys(Database& database) {
    std::vector<std::pair<std::int64_t, std::string>> names;
    {
        Result<Statement> select = database.Prepare("SELECT id, name FROM accounts WHERE name IS NOT NULL ORDER BY id");
        if (!select) return Status::Fail(select.error());
        Query query = select->Start();
        for (;;) {
            const Result<bool> row = query.Step();
            if (!row) return Status::Fail(row.error());
            if (!row.value()) break;
            names.emplace_back(query.Int(0), query.Text(1).value_or(""));
        }
    }
    Result<Statement> update = database.Prepare("UPDATE OR IGNORE accounts SET name_key = ?2 WHERE id = ?1");
    if (!update) return Status::Fail(update.error());
    for (const auto& [account, name] : names) {
        const Result<std::string> key = NameKey(name);
        if (!key) return Status::Fail(key.error());
        const Status keyed = update->Start().Bind(1, account).Bind(2, key.value()).Run();
        if (!keyed) return keyed;
    }
    return Success();
}

// The part of a migration that SQL alone cannot do, run right after it.
Status AfterMigration(Database& database, std::int64_t version) {
    return version == kNameKeyVersion ? FillNameKeys(database) : Success();
}

}  // namespace

Status PrepareSchema(Database& database) { return PrepareSchema(database, kMigrations.size()); }

Status PrepareSchema(Database& database, std::size_t upTo) {
    // WAL lets the readers go on while the writer commits; NORMAL syncs at checkpoints only,
    // which WAL keeps consistent through a power cut.
    const Status options = database.Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    if (!options) return options;

    Result<Transaction> transaction = Transaction::Begin(database);
    if (!transaction) return Status::Fail(transaction.error());
    const Result<std::int64_t> application = ReadPragma(database, "PRAGMA application_id");
    const Result<std::int64_t> version = ReadPragma(database, "PRAGMA user_version");
    if (!application) return Status::Fail(application.error());
    if (!version) return Status::Fail(version.error());
    const auto latest = static_cast<std::int64_t>(std::min(upTo, kMigrations.size()));
    if (application.value() != 0 && application.value() != kApplicationId) {
        return Status::Fail("the file is not a Kestrune game server database");
    }
    if (version.value() > latest) {
        return Status::Fail("the database has schema version " + std::to_string(version.value()) +
                            ", newer than this server's " + std::to_string(latest));
    }
    for (auto next = version.value(); next < latest; ++next) {
        const Status migrated = database.Execute(kMigrations[static_cast<std::size_t>(next)]);
        const Status completed = migrated ? AfterMigration(database, next + 1) : migrated;
        if (!completed) return Status::Fail("migration to schema version " + std::to_string(next + 1) + ": " + completed.error());
    }
    // A file already current is left unwritten, so that a server starts on a full disk.
    if (application.value() == kApplicationId && version.value() == latest) return transaction->Commit();
    // PRAGMA takes no parameters; both values are our own numbers.
    const std::string stamp =
        "PRAGMA application_id = " + std::to_string(kApplicationId) + "; PRAGMA user_version = " + std::to_string(latest) + ";";
    const Status stamped = database.Execute(stamp.c_str());
    if (!stamped) return stamped;
    return transaction->Commit();
}

}  // namespace server::sqlite
