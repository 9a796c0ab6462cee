#include "server/pg/PgStore.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "server/NameKey.h"
#include "server/StoreSql.h"
#include "server/pg/PgSchema.h"

namespace server::pg {

namespace {

constexpr const char* kUniqueViolation = "23505";
constexpr const char* kNameConstraint = "accounts_name_unique";
constexpr const char* kNameKeyConstraint = "accounts_name_key_unique";
// The row of settings that SetMinimumVersion writes and the login statement reads back as $6.
constexpr const char* kMinimumVersionSetting = "min_version";

// The account of $1, created at $2 when it is new. When another process creates it in the same
// instant, neither part yields it and the statement touches no row; the caller then retries.
constexpr std::string_view kAccountOf =
    "WITH known AS (SELECT id FROM accounts WHERE device_id = $1::text), "
    "added AS (INSERT INTO accounts (device_id, created) SELECT $1::text, $2::bigint WHERE NOT EXISTS (SELECT 1 FROM known) "
    "ON CONFLICT (device_id) DO NOTHING RETURNING id), "
    "account AS (SELECT id FROM known UNION ALL SELECT id FROM added) ";

// Indexed by board number, in the order score, wave, kills. The same numbers select the board in
// rank_groups during Import, so the order can't change here alone.
constexpr std::array<const char*, kBoardCount> kOwnStatements = {"own_score", "own_wave", "own_kills"};
constexpr std::array<const char*, kBoardCount> kTopStatements = {"top_score", "top_wave", "top_kills"};

// The players counted in the given ranges of one tree's levels, in one scan of its index: each
// (level, lowest, above) row a range of nodes from `lowest` on and below `above`. One subquery
// over a list of ranges, not one per level: PostgreSQL sets up every subquery anew at each call,
// which cost more than the scans.
std::string RangeSum(std::string_view tree, std::string_view where, const std::vector<std::string>& ranges) {
    // Expects at least one range, since VALUES with an empty list is not valid SQL. The coalesce
    // turns the NULL sum of no matching nodes into 0; without it the whole rank would become NULL.
    std::string list;
    for (const std::string& range : ranges) list += (list.empty() ? "" : ", ") + ("(" + range + ")");
    // Lateral, so that each range is an index range scan whatever the planner thinks of a join.
    return Sql({"(SELECT coalesce(sum(s.players), 0) FROM (VALUES ", list, ") AS q (level, lowest, above) CROSS JOIN LATERAL ",
                "(SELECT sum(c.players) AS players FROM ", tree, " c WHERE ", where,
                " AND c.level = q.level AND c.node >= q.lowest AND c.node < q.above) AS s)"});
}

// The parentheses matter: a cast binds tighter than a shift, so without them ::bigint would apply
// to the last operand of a bound alone.
std::string Range(int level, std::string_view lowest, std::string_view above) {
    return Sql({std::to_string(level), "::smallint, (", lowest, ")::bigint, (", above, ")::bigint"});
}

// How many players are ahead of r on one board, from the two trees of counts (migration 2 in
// PgSchema.cpp): at each level, the nodes before r's own under the same parent. Among the
// players of r's value, the 15 numbers at most that share r's lowest node are counted from the
// board's index; a node 0 is never kept, so the numbers below 16 and the full nodes of the lower
// levels stand in for it when r's number is past them.
std::string PlayersAheadSql(std::size_t board) {
    constexpr int kValueLevels = 8;  // 32 bits of inverted value, 4 a level
    constexpr int kTieLevels = 7;    // numbers below 2^32
    const std::string b = std::to_string(board);
    const std::string_view column = kBoardValueColumns[board];
    const std::string v = Sql({"r.", column});
    const std::string p = Sql({"r.", column, "_reached"});
    // Inverting puts higher values at lower nodes, so the players ahead are the nodes before r's.
    // The bigint keeps negative values in range: -1 becomes 2147483648, past the end of an
    // integer.
    const std::string inv = "(2147483647 - " + v + "::bigint)";
    // Left open on purpose: the two uses below add their own bound on the number and the closing
    // parenthesis.
    const std::string tied = Sql({"(SELECT count(*) FROM ranks x WHERE x.", column, " = ", v, " AND x.", column, "_reached"});
    std::vector<std::string> valueRanges;
    // For a value of 2147483356, the inverted value is 291. Level 0 takes nodes 288 to 290, level
    // 1 takes nodes 16 and 17 (inverted values 256 to 287), and level 2 takes node 0 (0 to 255).
    // Together they cover 0 to 290, each once; the higher levels give empty ranges.
    for (int k = 0; k < kValueLevels; ++k) {
        const std::string shift = std::to_string(4 * k);
        valueRanges.push_back(Range(k, Sql({"(", inv, " >> (", shift, " + 4)) << 4"}), Sql({inv, " >> ", shift})));
    }
    std::vector<std::string> tieRanges;
    // Starts at level 1 because the lowest 4 bits are counted from ranks itself. For number 291,
    // level 1 takes nodes 16 and 17 (numbers 256 to 287). Level 2 would need node 0, which is not
    // kept, so greatest() makes its range empty, from 1 to below 1.
    for (int j = 1; j <= kTieLevels; ++j) {
        const std::string shift = std::to_string(4 * j);
        tieRanges.push_back(Range(j, Sql({"greatest(1, (", p, " >> (", shift, " + 4)) << 4)"}), Sql({p, " >> ", shift})));
    }
    // Fills the gap left by a missing node 0. For number 291, level 1 has past = 256, so its nodes
    // 1 to 15 add numbers 16 to 255; level 2 has past = 4096 and stays empty. For number 50 no
    // such range opens, as the loop above already took level 1's nodes 1 and 2.
    for (int i = 1; i < kTieLevels; ++i) {  // empty unless r's number is past level i's first full nodes
        const std::string past = std::to_string(std::int64_t{1} << (4 * i + 4));
        tieRanges.push_back(Range(i, "1", Sql({"CASE WHEN ", p, " < ", past, " THEN 1 ELSE 16 END"})));
    }
    // The first count covers numbers that share r's block of 16: 288 to 290 for number 291. The
    // last adds those below 16, but not when r's own number is below 16, since the first count
    // then starts at 0 and has them already.
    return Sql({tied, " >= (", p, " >> 4) << 4 AND x.", column, "_reached < ", p, ") + ",
                RangeSum("rank_value_counts", Sql({"c.board = ", b}), valueRanges), " + ",
                RangeSum("rank_tie_counts", Sql({"c.board = ", b, " AND c.value = ", v}), tieRanges), " + CASE WHEN ", p,
                " < 16 THEN 0 ELSE ", tied, " < 16) END"});
}

// The board's version (see board_versions in PgSchema.cpp) and the asking player's row with its
// rank: always one row, its other columns empty for an unknown player.
std::string OwnRowSql(std::size_t board) {
    // ReadBoard reads these columns by position: 0 the version, 1 the name, 2 whether a rank row
    // exists, 3 to 8 the board columns, 9 the rank. A known account without a rank row gets rank
    // 0; otherwise the rank is one more than the players ahead.
    return Sql({"SELECT v.version, o.* FROM board_versions v LEFT JOIN (SELECT ", kShownNameSql, ", r.account IS NOT NULL, ",
                kBoardColumnsSql, ", CASE WHEN r.account IS NULL THEN 0 ELSE 1 + ", PlayersAheadSql(board),
                " END FROM accounts a LEFT JOIN ranks r ON r.account = a.id WHERE a.device_id = $1) AS o ON true WHERE v.board = ",
                std::to_string(board)});
}

// The board's version and its top rows, read in one snapshot; one row of version alone when the
// board is empty. The count of rows is written into the SQL: with it as a parameter, PostgreSQL
// either plans every call afresh (more than running it costs) or keeps a plan made for an
// unknown count, which scans the whole board.
std::string TopRowsSql(std::size_t board, std::size_t topRows) {
    // The order must agree with PlayersAheadSql, higher value first and then lower reached number,
    // or a player's own rank would differ from their place in this list. Only the digits of a
    // size_t are written into the text, so the limit can't break the SQL.
    const std::string_view value = kBoardValueColumns[board];
    return Sql({"SELECT v.version, t.* FROM board_versions v LEFT JOIN LATERAL (SELECT ", kShownNameSql, ", ", kBoardColumnsSql,
                " FROM ranks r JOIN accounts a ON a.id = r.account ORDER BY r.", value, " DESC, r.", value, "_reached, r.account LIMIT ",
                std::to_string(topRows), ") AS t ON true WHERE v.board = ", std::to_string(board)});
}

Connection::Statements AllStatements() {
    Connection::Statements statements = {
        {"login",
         "INSERT INTO accounts (device_id, created, first_seen, last_seen, client_version, client_counter, device_kind) "
         "VALUES ($1, $2, $2, $2, $3, $4, $5) ON CONFLICT (device_id) DO UPDATE SET "
         "first_seen = coalesce(accounts.first_seen, EXCLUDED.first_seen), last_seen = EXCLUDED.last_seen, "
         "client_version = EXCLUDED.client_version, client_counter = EXCLUDED.client_counter, device_kind = EXCLUDED.device_kind "
         "RETURNING blocked, (SELECT value FROM settings WHERE name = $6)"},
        {"submit_rank", "SELECT submit_rank($1, $2, $3, $4, $5, ARRAY[$6, $7, $8]::integer[], $9)"},
        {"register_name", "SELECT register_name($1, $2, $3, $4)"},
        // A numbered report sent again after its reply was lost is here already.
        {"append_report",
         Sql({kAccountOf, "INSERT INTO reports (account, at, kind, type, value, request) SELECT id, $2, $3, $4, $5, $6 FROM account "
                          "ON CONFLICT (account, request) WHERE request IS NOT NULL DO NOTHING"})},
        {"set_blocked", "UPDATE accounts SET blocked = $2 WHERE device_id = $1"},
        {"set_setting", "INSERT INTO settings (name, value) VALUES ($1, $2) ON CONFLICT (name) DO UPDATE SET value = EXCLUDED.value"},
        {"find_account",
         "SELECT id, name, blocked, client_version, client_counter, device_kind, first_seen, last_seen FROM accounts WHERE device_id = $1"},
        {"find_rank", "SELECT submitted_name, slot, level, score, wave, kills, head_shots, updated FROM ranks WHERE account = $1"},
        {"report_count", "SELECT count(*) FROM reports WHERE account = $1"},
        {"recent_reports", "SELECT at, kind, type, value, request FROM reports WHERE account = $1 ORDER BY id DESC LIMIT $2"},
        {"ping", "SELECT count(*) FROM settings"},
    };
    for (std::size_t board = 0; board < kBoardCount; ++board) {
        statements.emplace_back(kOwnStatements[board], OwnRowSql(board));
        statements.emplace_back(kTopStatements[board], TopRowsSql(board, kShownTopRows));
    }
    return statements;
}

// Reads the six columns of kBoardColumnsSql from `first` on.
void BoardFields(const Rows& rows, int row, int first, BoardRow& out) {
    // The own row starts these at column 3 and a top row at column 2, because the own row has an
    // extra flag before them.
    out.slot = rows.Int32(row, first);
    out.level = rows.Int32(row, first + 1);
    out.results = {rows.Int32(row, first + 2), rows.Int32(row, first + 3), rows.Int32(row, first + 4), rows.Int32(row, first + 5)};
}

std::string CopyRows(const std::vector<ImportedPlayer>& players, const std::vector<std::optional<std::string>>& keys) {
    std::string data;
    data.reserve(players.size() * 96);
    for (std::size_t position = 0; position < players.size(); ++position) {
        const ImportedPlayer& player = players[position];
        data += std::to_string(position);
        data += '\t';
        AppendCopyField(data, player.deviceId);
        data += '\t';
        AppendCopyFieldOrNull(data, player.name);
        data += '\t';
        AppendCopyFieldOrNull(data, keys[position]);
        const BestResults& best = player.results;
        for (const std::int32_t field : {player.slot, player.level, best.score, best.wave, best.kills, best.headShots}) {
            data += '\t';
            data += std::to_string(field);
        }
        data += '\n';
    }
    return data;
}

// T stands only in the return type, so callers must name it.
template <typename T>
Result<T> Failed(const std::string& error) {
    return Result<T>::Fail(error);
}

}  // namespace

Result<std::unique_ptr<PgStore>> PgStore::Open(const Options& options) {
    using Opened = Result<std::unique_ptr<PgStore>>;
    std::vector<std::unique_ptr<Connection>> connections;
    {
        // Opened without statements, because the tables they name may not exist until
        // PrepareSchema has run. The block closes this connection before the pool's own are
        // opened.
        Result<std::unique_ptr<Connection>> first = Connection::Open(options.conninfo, {});
        if (!first) return Opened::Fail(first.error());
        const Status schema = PrepareSchema(*first.value());
        if (!schema) return Opened::Fail(schema.error());
    }
    // A setting of 0 still gives one connection. If one fails to open, Open fails as a whole and
    // the vector releases those already made.
    for (unsigned i = 0; i < std::max(1U, options.connections); ++i) {
        Result<std::unique_ptr<Connection>> connection = Connection::Open(options.conninfo, AllStatements());
        if (!connection) return Opened::Fail(connection.error());
        connections.push_back(std::move(connection).value());
    }
    return Opened::Ok(std::unique_ptr<PgStore>(new PgStore(std::move(connections))));
}

// The worker count is read from m_connections, so that member must be declared before m_workers:
// members are initialized in declaration order, whatever the order written here.
PgStore::PgStore(std::vector<std::unique_ptr<Connection>> connections)
    : m_connections(std::move(connections)), m_workers(std::make_unique<WorkerPool>(m_connections.Size())) {}

PgStore::~PgStore() = default;

// The time noted includes the commit only because no transaction is open; inside a BEGIN it would
// measure the statement without it. A failed statement is not noted.
Result<Rows> PgStore::Write(Connection& connection, const char* statement, std::initializer_list<Param> params) const {
    const auto started = std::chrono::steady_clock::now();
    Result<Rows> rows = connection.Run(statement, params);
    if (rows) NoteCommit(std::chrono::steady_clock::now() - started);  // each statement commits on its own
    return rows;
}

// Reads a table rather than merely checking the connection, so a missing settings table or a lack
// of rights to it also shows up.
Status PgStore::Ping() {
    auto connection = Healthy();
    if (!connection) return Status::Fail(connection.error());
    const Result<Rows> rows = connection.value()->Run("ping", {});
    return rows ? Success() : Status::Fail(rows.error());
}

// The job holds its own copy of the login, so the caller's may go away at once. It also holds
// this, so the store must outlive the jobs posted to it. The reply is called from within the job,
// not before this method returns its caller's arguments.
void PgStore::RecordLoginAsync(const Login& login, Reply<LoginFacts> done) {
    m_workers->Post([this, login, done = std::move(done)] { done(RecordLogin(login)); });
}

void PgStore::SubmitRankAsync(const RankSubmission& submission, Reply<Done> done) {
    m_workers->Post([this, submission, done = std::move(done)] { done(SubmitRank(submission)); });
}

// The id is captured as a string, not as the view that ReadBoard takes, so it stays valid until
// the job runs.
void PgStore::ReadBoardAsync(const std::string& deviceId, Board board, std::size_t topRows, Reply<BoardView> done) {
    m_workers->Post([this, deviceId, board, topRows, done = std::move(done)] { done(ReadBoard(deviceId, board, topRows)); });
}

void PgStore::RegisterNameAsync(const std::string& deviceId, const std::string& name, std::int64_t atMs, Reply<NameOutcome> done) {
    m_workers->Post([this, deviceId, name, atMs, done = std::move(done)] { done(RegisterName(deviceId, name, atMs)); });
}

void PgStore::AppendReportAsync(const Report& report, Reply<Done> done) {
    m_workers->Post([this, report, done = std::move(done)] { done(AppendReport(report)); });
}

void PgStore::PingAsync(Reply<Done> done) {
    m_workers->Post([this, done = std::move(done)] { done(Ping()); });
}

// Checks the connection before handing it out. The caller must keep the returned lease in a
// variable while it uses the connection; on failure the lease ends here.
Result<Pool<Connection>::Lease> PgStore::Healthy() {
    Pool<Connection>::Lease lease = m_connections.Acquire();
    const Status healthy = lease->EnsureHealthy();
    if (!healthy) return Result<Pool<Connection>::Lease>::Fail(healthy.error());
    return Result<Pool<Connection>::Lease>::Ok(std::move(lease));
}

Result<LoginFacts> PgStore::RecordLogin(const Login& login) {
    auto connection = Healthy();
    if (!connection) return Failed<LoginFacts>(connection.error());
    const Result<Rows> rows = Write(
        *connection.value(), "login", {login.deviceId, login.atMs, login.version.Text(), login.counter, login.deviceKind, kMinimumVersionSetting});
    if (!rows) return Failed<LoginFacts>(rows.error());
    LoginFacts facts;
    facts.blocked = rows->Flag(0, 0);
    // NULL means that no minimum version was ever set, and the field stays empty. A stored text
    // that doesn't parse fails the login instead of being taken as no minimum, though the login's
    // own row is committed by then.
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
    // The order is that of the submit_rank parameters: score, wave and kills become the array, and
    // head shots stay apart.
    const Result<Rows> rows = Write(*connection.value(), "submit_rank", {submission.deviceId, submission.atMs, submission.name, submission.slot,
                                                                       submission.level, best.score, best.wave, best.kills, best.headShots});
    return rows ? Success() : Status::Fail(rows.error());
}

// Reads the player's own row first, because it also brings the board's current version, which
// decides whether the kept top rows still serve. When they do, one statement answers the whole
// request.
Result<BoardView> PgStore::ReadBoard(std::string_view deviceId, Board board, std::size_t topRows) {
    auto lease = Healthy();
    if (!lease) return Failed<BoardView>(lease.error());
    Connection& connection = *lease.value();
    const auto index = static_cast<std::size_t>(board);
    const Result<Rows> own = connection.Run(kOwnStatements[index], {deviceId});
    if (!own) return Failed<BoardView>(own.error());
    BoardView view;
    view.own.name = own->OptionalText(0, 1);
    // Without a rank row there are no results to read, and the own entry keeps its defaults apart
    // from the name.
    if (own->Flag(0, 2)) {
        BoardFields(own.value(), 0, 3, view.own);
        view.own.rank = own->Int32(0, 9);
    }
    const std::int64_t version = own->Int(0, 0);
    if (topRows == kShownTopRows && m_top[index].Find(version, view.top)) return Result<BoardView>::Ok(std::move(view));
    // The game always asks for the rows it shows; other counts (operators, tests) are planned each time.
    const Result<Rows> top = topRows == kShownTopRows ? connection.Run(kTopStatements[index], {})
                                                      : connection.Execute(TopRowsSql(index, topRows));
    if (!top) return Failed<BoardView>(top.error());
    // An empty board still yields one row holding the version alone; its NULL in column 2 ends the
    // loop before an entry is added.
    for (int row = 0; row < top->Count() && !top->IsNull(row, 2); ++row) {
        BoardRow& entry = view.top.emplace_back();
        entry.rank = row + 1;
        entry.name = top->OptionalText(row, 1);
        BoardFields(top.value(), row, 2, entry);
    }
    // Kept under the version read together with these rows, not the one from the own row: the
    // board may have changed between the two statements.
    if (topRows == kShownTopRows) m_top[index].Keep(top->Int(0, 0), view.top);
    return Result<BoardView>::Ok(std::move(view));
}

// The lock covers the version and the rows together, so a reader can't pair one version with
// another's rows. Version 0 counts as nothing kept and never matches.
bool PgStore::TopRows::Find(std::int64_t version, std::vector<BoardRow>& out) {
    const std::lock_guard guard(m_lock);
    if (m_version == 0 || m_version != version) return false;
    out = m_rows;
    return true;
}

// If one reader fetched version 7 and another version 8, and the second gets here first, the first
// one's rows are dropped rather than replacing newer ones.
void PgStore::TopRows::Keep(std::int64_t version, const std::vector<BoardRow>& rows) {
    const std::lock_guard guard(m_lock);
    if (version < m_version) return;  // a reader that read before the last keeper
    m_version = version;
    m_rows = rows;
}

Result<NameOutcome> PgStore::RegisterName(std::string_view deviceId, std::string_view name, std::int64_t atMs) {
    const Result<std::string> key = NameKey(name);
    if (!key) return Failed<NameOutcome>(key.error());
    auto connection = Healthy();
    if (!connection) return Failed<NameOutcome>(connection.error());
    const Result<Rows> rows = Write(*connection.value(), "register_name", {deviceId, name, key.value(), atMs});
    if (rows) return Result<NameOutcome>::Ok(NameOutcome::Accepted);
    // The same name, or one that looks like it, is another account's.
    const Failure& failure = connection.value()->LastFailure();
    const bool taken = failure.constraint == kNameConstraint || failure.constraint == kNameKeyConstraint;
    if (failure.sqlState == kUniqueViolation && taken) return Result<NameOutcome>::Ok(NameOutcome::Taken);
    return Failed<NameOutcome>(rows.error());
}

Status PgStore::AppendReport(const Report& report) {
    auto connection = Healthy();
    if (!connection) return Status::Fail(connection.error());
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Result<Rows> rows = Write(*connection.value(), "append_report",
                                        {report.deviceId, report.atMs, ReportKindName(report.kind), report.type, report.value, report.request});
        if (!rows) return Status::Fail(rows.error());
        if (rows->Affected() > 0) return Success();
    }
    // The second attempt finds an account that another process created during the first, so a
    // numbered report that it did not store is one the account already has. Telling that apart
    // in the statement itself would cost every report a little.
    if (report.request) return Success();
    return Status::Fail("the account was neither found nor created");
}

// A result of false means that no account has this id; the call itself did not fail.
Result<bool> PgStore::SetBlocked(std::string_view deviceId, bool blocked) {
    auto connection = Healthy();
    if (!connection) return Failed<bool>(connection.error());
    const Result<Rows> rows = connection.value()->Run("set_blocked", {deviceId, blocked ? "true" : "false"});
    if (!rows) return Failed<bool>(rows.error());
    return Result<bool>::Ok(rows->Affected() > 0);
}

// Stored as text that RecordLogin parses. Each login reads the setting anew, so a change applies
// from the next login without a restart.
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
        view.recentReports.push_back({view.deviceId, *kind, reports->OptionalInt32(row, 2), reports->OptionalInt32(row, 3), reports->Int(row, 0),
                                      reports->OptionalInt(row, 4)});
    }
    return finish(Found::Ok(std::move(view)));
}

Status PgStore::Import(const std::vector<ImportedPlayer>& players, std::int64_t atMs) {
    const Result<std::vector<std::optional<std::string>>> keys = ImportedNameKeys(players);
    if (!keys) return Status::Fail(keys.error());
    auto lease = Healthy();
    if (!lease) return Status::Fail(lease.error());
    Connection& connection = *lease.value();
    if (Status begun = connection.RunScript("BEGIN"); !begun) return begun;
    const auto failed = [&connection](const std::string& error) {
        connection.RunScript("ROLLBACK");
        return Status::Fail(error);
    };
    const Status staged = connection.RunScript(
        "CREATE TEMP TABLE import_players (position bigint NOT NULL, device_id text NOT NULL, name text, name_key text, slot integer NOT NULL, "
        "level integer NOT NULL, score integer NOT NULL, wave integer NOT NULL, kills integer NOT NULL, head_shots integer NOT NULL) "
        "ON COMMIT DROP");
    if (!staged) return failed(staged.error());
    const Status copied = connection.CopyIn("COPY import_players FROM STDIN", CopyRows(players, keys.value()));
    if (!copied) return failed(copied.error());
    const Result<Rows> accounts = connection.Execute(
        "INSERT INTO accounts (device_id, name, name_key, created) "
        "SELECT device_id, name, name_key, $1 FROM import_players ORDER BY position",
        {atMs});
    if (!accounts) return failed(accounts.error());
    // Numbered after whoever reached the same value before, in the list's order among themselves.
    const Result<Rows> ranks = connection.Execute(
        "INSERT INTO ranks (account, slot, level, score, score_reached, wave, wave_reached, kills, kills_reached, head_shots, updated) "
        "SELECT a.id, p.slot, p.level, "
        "p.score, coalesce((SELECT arrivals FROM rank_groups WHERE board = 0 AND value = p.score), 0) "
        "+ row_number() OVER (PARTITION BY p.score ORDER BY p.position), "
        "p.wave, coalesce((SELECT arrivals FROM rank_groups WHERE board = 1 AND value = p.wave), 0) "
        "+ row_number() OVER (PARTITION BY p.wave ORDER BY p.position), "
        "p.kills, coalesce((SELECT arrivals FROM rank_groups WHERE board = 2 AND value = p.kills), 0) "
        "+ row_number() OVER (PARTITION BY p.kills ORDER BY p.position), "
        "p.head_shots, $1 FROM import_players p JOIN accounts a ON a.device_id = p.device_id",
        {atMs});
    if (!ranks) return failed(ranks.error());
    // Counted once for all rows, rather than player by player.
    if (Status counted = connection.RunScript("SELECT rebuild_rank_counts(); SELECT bump_boards('{0,1,2}')"); !counted) {
        return failed(counted.error());
    }
    if (Status committed = connection.RunScript("COMMIT"); !committed) return committed;
    // Fresh statistics and visibility let the rank counts use index-only scans at once.
    return connection.RunScript("VACUUM (ANALYZE) accounts, ranks, rank_groups, rank_value_counts, rank_tie_counts");
}

}  // namespace server::pg
