#include "server/pg/PgStore.h"

#include <array>

#include "server/StoreSql.h"
#include "server/TextRules.h"
#include "server/pg/PgSchema.h"

namespace server::pg {

namespace {

constexpr const char* kUniqueViolation = "23505";
constexpr const char* kNameConstraint = "accounts_name_unique";
constexpr const char* kMinimumVersionSetting = "min_version";

// The account of $1, created at $2 when it is new. When another process creates it in the same
// instant, neither part yields it and the statement touches no row; the caller then retries.
constexpr std::string_view kAccountOf =
    "WITH known AS (SELECT id FROM accounts WHERE device_id = $1::text), "
    "added AS (INSERT INTO accounts (device_id, created) SELECT $1::text, $2::bigint WHERE NOT EXISTS (SELECT 1 FROM known) "
    "ON CONFLICT (device_id) DO NOTHING RETURNING id), "
    "account AS (SELECT id FROM known UNION ALL SELECT id FROM added) ";

constexpr std::array<const char*, kBoardCount> kOwnStatements = {"own_score", "own_wave", "own_kills"};
constexpr std::array<const char*, kBoardCount> kTopStatements = {"top_score", "top_wave", "top_kills"};

// The player's row on one board with its rank: 1, plus the players in higher buckets of 1024
// values, plus those with higher values in the player's own bucket, plus those with the same
// value who reached it earlier (on the board's index).
std::string OwnRowSql(std::size_t board) {
    const std::string_view value = kBoardValueColumns[board];
    const std::string number = std::to_string(board);
    return Sql({"SELECT ", kShownNameSql, ", r.account IS NOT NULL, ", kBoardColumnsSql,
                ", CASE WHEN r.account IS NULL THEN 0 ELSE 1"
                " + coalesce((SELECT sum(players) FROM rank_counts WHERE board = ", number, " AND level = 1 AND bucket > r.", value,
                " >> 10), 0)"
                " + coalesce((SELECT sum(players) FROM rank_counts WHERE board = ", number, " AND level = 0 AND bucket > r.", value,
                " AND bucket <= ((r.", value, " >> 10) << 10) + 1023), 0)"
                " + (SELECT count(*) FROM ranks x WHERE x.", value, " = r.", value, " AND (x.", value, "_reached, x.account) < (r.", value,
                "_reached, r.account)) END FROM accounts a LEFT JOIN ranks r ON r.account = a.id WHERE a.device_id = $1"});
}

std::string TopRowsSql(std::string_view value) {
    return Sql({"SELECT ", kShownNameSql, ", ", kBoardColumnsSql, " FROM ranks r JOIN accounts a ON a.id = r.account ORDER BY r.", value,
                " DESC, r.", value, "_reached, r.account LIMIT $1"});
}

// Every best only rises, and its reached mark moves only when it does.
std::string SubmitRankSql() {
    std::string sql = Sql({kAccountOf,
                           "INSERT INTO ranks (account, submitted_name, slot, level, score, score_reached, wave, wave_reached, kills, "
                           "kills_reached, head_shots, updated) SELECT account.id, $3, $4, $5, $6, reached, $7, reached, $8, reached, $9, $2 "
                           "FROM account, nextval('rank_reached') AS reached ON CONFLICT (account) DO UPDATE SET "
                           "submitted_name = EXCLUDED.submitted_name, slot = EXCLUDED.slot, level = EXCLUDED.level, "
                           "head_shots = greatest(ranks.head_shots, EXCLUDED.head_shots), updated = EXCLUDED.updated"});
    for (std::string_view value : kBoardValueColumns) {
        sql += Sql({", ", value, " = greatest(ranks.", value, ", EXCLUDED.", value, "), ", value, "_reached = CASE WHEN EXCLUDED.", value,
                    " > ranks.", value, " THEN EXCLUDED.", value, "_reached ELSE ranks.", value, "_reached END"});
    }
    return sql;
}

Connection::Statements AllStatements() {
    Connection::Statements statements = {
        {"login",
         "INSERT INTO accounts (device_id, created, first_seen, last_seen, client_version, client_counter, device_kind) "
         "VALUES ($1, $2, $2, $2, $3, $4, $5) ON CONFLICT (device_id) DO UPDATE SET "
         "first_seen = coalesce(accounts.first_seen, EXCLUDED.first_seen), last_seen = EXCLUDED.last_seen, "
         "client_version = EXCLUDED.client_version, client_counter = EXCLUDED.client_counter, device_kind = EXCLUDED.device_kind "
         "RETURNING blocked, (SELECT value FROM settings WHERE name = $6)"},
        {"submit_rank", SubmitRankSql()},
        {"register_name",
         "INSERT INTO accounts (device_id, name, created) VALUES ($1, $2, $3) ON CONFLICT (device_id) DO UPDATE SET name = EXCLUDED.name"},
        {"append_report",
         Sql({kAccountOf, "INSERT INTO reports (account, at, kind, type, value) SELECT id, $2, $3, $4, $5 FROM account"})},
        {"set_blocked", "UPDATE accounts SET blocked = $2 WHERE device_id = $1"},
        {"set_setting", "INSERT INTO settings (name, value) VALUES ($1, $2) ON CONFLICT (name) DO UPDATE SET value = EXCLUDED.value"},
        {"find_account",
         "SELECT id, name, blocked, client_version, client_counter, device_kind, first_seen, last_seen FROM accounts WHERE device_id = $1"},
        {"find_rank", "SELECT submitted_name, slot, level, score, wave, kills, head_shots, updated FROM ranks WHERE account = $1"},
        {"report_count", "SELECT count(*) FROM reports WHERE account = $1"},
        {"recent_reports", "SELECT at, kind, type, value FROM reports WHERE account = $1 ORDER BY id DESC LIMIT $2"},
    };
    for (std::size_t board = 0; board < kBoardCount; ++board) {
        statements.emplace_back(kOwnStatements[board], OwnRowSql(board));
        statements.emplace_back(kTopStatements[board], TopRowsSql(kBoardValueColumns[board]));
    }
    return statements;
}

// Reads the six columns of kBoardColumnsSql from `first` on.
void BoardFields(const Rows& rows, int row, int first, BoardRow& out) {
    out.slot = rows.Int32(row, first);
    out.level = rows.Int32(row, first + 1);
    out.results = {rows.Int32(row, first + 2), rows.Int32(row, first + 3), rows.Int32(row, first + 4), rows.Int32(row, first + 5)};
}

// COPY's text format: a backslash, tab or line break inside a value must be escaped.
void AppendCopyField(std::string& out, std::string_view value) {
    for (const char c : value) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
}

std::string CopyRows(const std::vector<ImportedPlayer>& players) {
    std::string data;
    data.reserve(players.size() * 64);
    for (std::size_t position = 0; position < players.size(); ++position) {
        const ImportedPlayer& player = players[position];
        data += std::to_string(position);
        data += '\t';
        AppendCopyField(data, player.deviceId);
        data += '\t';
        if (player.name) AppendCopyField(data, *player.name);
        else data += "\\N";
        const BestResults& best = player.results;
        for (const std::int32_t field : {player.slot, player.level, best.score, best.wave, best.kills, best.headShots}) {
            data += '\t';
            data += std::to_string(field);
        }
        data += '\n';
    }
    return data;
}

template <typename T>
Result<T> Failed(const std::string& error) {
    return Result<T>::Fail(error);
}

}  // namespace

Result<std::unique_ptr<PgStore>> PgStore::Open(const Options& options) {
    using Opened = Result<std::unique_ptr<PgStore>>;
    std::vector<std::unique_ptr<Connection>> connections;
    {
        Result<std::unique_ptr<Connection>> first = Connection::Open(options.conninfo, {});
        if (!first) return Opened::Fail(first.error());
        const Status schema = PrepareSchema(*first.value());
        if (!schema) return Opened::Fail(schema.error());
    }
    for (unsigned i = 0; i < std::max(1U, options.connections); ++i) {
        Result<std::unique_ptr<Connection>> connection = Connection::Open(options.conninfo, AllStatements());
        if (!connection) return Opened::Fail(connection.error());
        connections.push_back(std::move(connection).value());
    }
    return Opened::Ok(std::unique_ptr<PgStore>(new PgStore(std::move(connections))));
}

Result<Pool<Connection>::Lease> PgStore::Healthy() {
    Pool<Connection>::Lease lease = m_connections.Acquire();
    const Status healthy = lease->EnsureHealthy();
    if (!healthy) return Result<Pool<Connection>::Lease>::Fail(healthy.error());
    return Result<Pool<Connection>::Lease>::Ok(std::move(lease));
}

Result<LoginFacts> PgStore::RecordLogin(const Login& login) {
    auto connection = Healthy();
    if (!connection) return Failed<LoginFacts>(connection.error());
    const Result<Rows> rows = connection.value()->Run(
        "login", {login.deviceId, login.atMs, login.version.Text(), login.counter, login.deviceKind, kMinimumVersionSetting});
    if (!rows) return Failed<LoginFacts>(rows.error());
    LoginFacts facts;
    facts.blocked = rows->Flag(0, 0);
    if (!rows->IsNull(0, 1)) {
        facts.minimumVersion = ClientVersion::Parse(rows->Text(0, 1));
        if (!facts.minimumVersion) return Failed<LoginFacts>("the stored minimum version is not X.Y.Z");
    }
    return Result<LoginFacts>::Ok(facts);
}

Status PgStore::SubmitRank(const RankSubmission& submission) {
    auto connection = Healthy();
    if (!connection) return Status::Fail(connection.error());
    const BestResults& best = submission.results;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Result<Rows> rows = connection.value()->Run("submit_rank", {submission.deviceId, submission.atMs, submission.name, submission.slot,
                                                                     submission.level, best.score, best.wave, best.kills, best.headShots});
        if (!rows) return Status::Fail(rows.error());
        if (rows->Affected() > 0) return Success();
    }
    return Status::Fail("the account was neither found nor created");
}

Result<BoardView> PgStore::ReadBoard(std::string_view deviceId, Board board, std::size_t topRows) {
    auto connection = Healthy();
    if (!connection) return Failed<BoardView>(connection.error());
    const auto index = static_cast<std::size_t>(board);
    const Result<Rows> own = connection.value()->Run(kOwnStatements[index], {deviceId});
    if (!own) return Failed<BoardView>(own.error());
    const Result<Rows> top = connection.value()->Run(kTopStatements[index], {static_cast<std::int64_t>(topRows)});
    if (!top) return Failed<BoardView>(top.error());
    BoardView view;
    if (own->Count() > 0) {
        view.own.name = own->OptionalText(0, 0);
        if (own->Flag(0, 1)) {
            BoardFields(own.value(), 0, 2, view.own);
            view.own.rank = own->Int32(0, 8);
        }
    }
    for (int row = 0; row < top->Count(); ++row) {
        BoardRow& entry = view.top.emplace_back();
        entry.rank = row + 1;
        entry.name = top->OptionalText(row, 0);
        BoardFields(top.value(), row, 1, entry);
    }
    return Result<BoardView>::Ok(std::move(view));
}

Result<NameOutcome> PgStore::RegisterName(std::string_view deviceId, std::string_view name, std::int64_t atMs) {
    auto connection = Healthy();
    if (!connection) return Failed<NameOutcome>(connection.error());
    const Result<Rows> rows = connection.value()->Run("register_name", {deviceId, name, atMs});
    if (rows) return Result<NameOutcome>::Ok(NameOutcome::Accepted);
    const Failure& failure = connection.value()->LastFailure();
    if (failure.sqlState == kUniqueViolation && failure.constraint == kNameConstraint) return Result<NameOutcome>::Ok(NameOutcome::Taken);
    return Failed<NameOutcome>(rows.error());
}

Status PgStore::AppendReport(const Report& report) {
    auto connection = Healthy();
    if (!connection) return Status::Fail(connection.error());
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Result<Rows> rows =
            connection.value()->Run("append_report", {report.deviceId, report.atMs, ReportKindName(report.kind), report.type, report.value});
        if (!rows) return Status::Fail(rows.error());
        if (rows->Affected() > 0) return Success();
    }
    return Status::Fail("the account was neither found nor created");
}

Result<bool> PgStore::SetBlocked(std::string_view deviceId, bool blocked) {
    auto connection = Healthy();
    if (!connection) return Failed<bool>(connection.error());
    const Result<Rows> rows = connection.value()->Run("set_blocked", {deviceId, blocked ? "true" : "false"});
    if (!rows) return Failed<bool>(rows.error());
    return Result<bool>::Ok(rows->Affected() > 0);
}

Status PgStore::SetMinimumVersion(const ClientVersion& version) {
    auto connection = Healthy();
    if (!connection) return Status::Fail(connection.error());
    const Result<Rows> rows = connection.value()->Run("set_setting", {kMinimumVersionSetting, version.Text()});
    return rows ? Success() : Status::Fail(rows.error());
}

Result<std::optional<AccountView>> PgStore::FindAccount(std::string_view deviceId, std::size_t recentReports) {
    using Found = Result<std::optional<AccountView>>;
    auto lease = Healthy();
    if (!lease) return Found::Fail(lease.error());
    Connection& connection = *lease.value();
    // One snapshot for the four reads, so the count and the list agree.
    if (Status begun = connection.RunScript("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); !begun) return Found::Fail(begun.error());
    const auto finish = [&connection](Found found) {
        connection.RunScript(found ? "COMMIT" : "ROLLBACK");
        return found;
    };
    const Result<Rows> account = connection.Run("find_account", {deviceId});
    if (!account) return finish(Found::Fail(account.error()));
    if (account->Count() == 0) return finish(Found::Ok(std::nullopt));
    const std::int64_t id = account->Int(0, 0);
    AccountView view{std::string(deviceId), account->OptionalText(0, 1), account->Flag(0, 2), account->OptionalText(0, 3),
                     account->OptionalInt32(0, 4), account->OptionalText(0, 5), account->OptionalInt(0, 6), account->OptionalInt(0, 7),
                     std::nullopt, 0, {}};
    const Result<Rows> rank = connection.Run("find_rank", {id});
    const Result<Rows> count = connection.Run("report_count", {id});
    const Result<Rows> reports = connection.Run("recent_reports", {id, static_cast<std::int64_t>(recentReports)});
    for (const Result<Rows>* each : {&rank, &count, &reports}) {
        if (!*each) return finish(Found::Fail(each->error()));
    }
    if (rank->Count() > 0) {
        view.rank = RankRecord{rank->OptionalText(0, 0), rank->Int32(0, 1), rank->Int32(0, 2),
                               {rank->Int32(0, 3), rank->Int32(0, 4), rank->Int32(0, 5), rank->Int32(0, 6)}, rank->Int(0, 7)};
    }
    view.reportCount = count->Int(0, 0);
    for (int row = 0; row < reports->Count(); ++row) {
        const auto kind = ParseReportKind(reports->Text(row, 1));
        if (!kind) return finish(Found::Fail("a stored report has an unknown kind"));
        view.recentReports.push_back({view.deviceId, *kind, reports->OptionalInt32(row, 2), reports->OptionalInt32(row, 3), reports->Int(row, 0)});
    }
    return finish(Found::Ok(std::move(view)));
}

Status PgStore::Import(const std::vector<ImportedPlayer>& players, std::int64_t atMs) {
    for (const ImportedPlayer& player : players) {
        if (LabelProblem(player.deviceId) || (player.name && NameProblem(*player.name))) {
            return Status::Fail("an imported player has an id or a name that the server would refuse");
        }
    }
    auto lease = Healthy();
    if (!lease) return Status::Fail(lease.error());
    Connection& connection = *lease.value();
    if (Status begun = connection.RunScript("BEGIN"); !begun) return begun;
    const auto failed = [&connection](const std::string& error) {
        connection.RunScript("ROLLBACK");
        return Status::Fail(error);
    };
    const Status staged = connection.RunScript(
        "CREATE TEMP TABLE import_players (position bigint NOT NULL, device_id text NOT NULL, name text, slot integer NOT NULL, "
        "level integer NOT NULL, score integer NOT NULL, wave integer NOT NULL, kills integer NOT NULL, head_shots integer NOT NULL) "
        "ON COMMIT DROP");
    if (!staged) return failed(staged.error());
    if (Status copied = connection.CopyIn("COPY import_players FROM STDIN", CopyRows(players)); !copied) return failed(copied.error());
    // The reached marks follow the list, so ties go to the earlier player.
    const Result<Rows> first = connection.Execute("SELECT nextval('rank_reached')");
    if (!first) return failed(first.error());
    const std::int64_t base = first->Int(0, 0);
    const Result<Rows> accounts = connection.Execute(
        "INSERT INTO accounts (device_id, name, created) SELECT device_id, name, $1 FROM import_players ORDER BY position", {atMs});
    if (!accounts) return failed(accounts.error());
    // Counted once for all rows rather than row by row in the trigger.
    if (Status off = connection.RunScript("ALTER TABLE ranks DISABLE TRIGGER ranks_counted"); !off) return failed(off.error());
    const Result<Rows> ranks = connection.Execute(
        "INSERT INTO ranks (account, slot, level, score, score_reached, wave, wave_reached, kills, kills_reached, head_shots, updated) "
        "SELECT a.id, p.slot, p.level, p.score, $2 + p.position, p.wave, $2 + p.position, p.kills, $2 + p.position, p.head_shots, $1 "
        "FROM import_players p JOIN accounts a ON a.device_id = p.device_id",
        {atMs, base});
    if (!ranks) return failed(ranks.error());
    const Status counted = connection.RunScript(
        "INSERT INTO rank_counts AS c (board, level, bucket, players) "
        "SELECT board, level, bucket, count(*) FROM ("
        " SELECT 0 AS board, 0 AS level, score AS bucket FROM import_players UNION ALL SELECT 1, 0, wave FROM import_players"
        " UNION ALL SELECT 2, 0, kills FROM import_players UNION ALL SELECT 0, 1, score >> 10 FROM import_players"
        " UNION ALL SELECT 1, 1, wave >> 10 FROM import_players UNION ALL SELECT 2, 1, kills >> 10 FROM import_players) AS v "
        "GROUP BY board, level, bucket ORDER BY board, level, bucket "
        "ON CONFLICT (board, level, bucket) DO UPDATE SET players = c.players + EXCLUDED.players; "
        "ALTER TABLE ranks ENABLE TRIGGER ranks_counted");
    if (!counted) return failed(counted.error());
    const auto last = base + static_cast<std::int64_t>(players.size());
    if (const Result<Rows> moved = connection.Execute("SELECT setval('rank_reached', $1)", {last}); !moved) return failed(moved.error());
    if (Status committed = connection.RunScript("COMMIT"); !committed) return committed;
    // Fresh statistics and visibility let the rank counts use index-only scans at once.
    return connection.RunScript("VACUUM (ANALYZE) accounts, ranks, rank_counts");
}

}  // namespace server::pg
