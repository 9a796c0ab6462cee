/*
 * Keeps accounts, best results, names, reports and settings in one SQLite file, with an in-memory
 * index of places beside it for the boards. Writes run as jobs on the write queue, which has the
 * writer connection to itself once it is started; a job changes rows and hands back a publish step
 * that brings the index and the generation counters up to date after the commit. Lookups borrow a
 * reader connection, and ReadBoard pairs its snapshot of the file with the index under m_lock, so
 * the two agree. Open sets this up in a fixed order: lock, migration, readers, queue, index. A
 * store opened for operator commands goes without the lock, the checkpointer and the index.
 */
#include "server/sqlite/SqliteStore.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <utility>

#include "server/Await.h"
#include "server/NameKey.h"
#include "server/StoreSql.h"
#include "server/sqlite/SqliteSchema.h"

namespace server::sqlite {

namespace {

constexpr const char* kMinimumVersionSetting = "min_version";
constexpr Checkpointer::Pace kCheckpointPace{std::chrono::milliseconds(10), std::chrono::milliseconds(250)};
// A long log is ended by the writer once the checkpointer is at most a thirty-second of it behind,
// and at four times its length whatever it costs, so the file stays bounded under any load. A log
// started afresh is written over in place, which costs the commits half what growing a file does,
// and a short one is searched faster at every page read.
constexpr int kWalTailShare = 32;
constexpr int kWalCeilingFactor = 4;
// SQLite walks the writer's whole page cache at the end of each write transaction, so a large one
// costs every commit; the writer reads little beyond the pages it changes.
constexpr const char* kWriterCache = "PRAGMA cache_size = -4096";
constexpr std::size_t kCachedRows = 64;  // at least the rows a reply shows

// Each board's (value, reached) columns, in Board order.
constexpr std::string_view kKeyColumns = "score, score_reached, wave, wave_reached, kills, kills_reached";

// Fills the statements through their pointers and stops at the first SQL that fails, leaving the
// later ones unprepared. OpenConnection then gives up the whole connection, so a half-prepared one
// is not used.
Status PrepareAll(Database& database, std::initializer_list<std::pair<Statement*, std::string>> statements) {
    for (const auto& [statement, sql] : statements) {
        Result<Statement> prepared = database.Prepare(sql);
        if (!prepared) return Status::Fail(prepared.error());
        *statement = std::move(prepared).value();
    }
    return Success();
}

// SQLite hands integers back as 64 bits, and this cast does not check the range: a stored value
// beyond 32 bits would come out changed, without an error.
std::int32_t Int32(const Query& query, int column) { return static_cast<std::int32_t>(query.Int(column)); }

// Keeps NULL apart from zero: a NULL column gives an empty optional, a stored 0 gives 0.
std::optional<std::int32_t> OptionalInt32(const Query& query, int column) {
    const auto value = query.OptionalInt(column);
    return value ? std::optional<std::int32_t>(static_cast<std::int32_t>(*value)) : std::nullopt;
}

// Reads the six columns of kBoardColumnsSql from `first` on.
void BoardFields(const Query& query, int first, BoardRow& row) {
    row.slot = Int32(query, first);
    row.level = Int32(query, first + 1);
    // Filled by position, so the SQL's column order has to follow the member order of BestResults.
    // Two swapped columns would still compile and would show one best as another.
    row.results = {Int32(query, first + 2), Int32(query, first + 3), Int32(query, first + 4), Int32(query, first + 5)};
}

// Reads the six columns of kKeyColumns from `first` on.
std::array<RankKey, kBoardCount> BoardKeys(const Query& query, int first, std::int64_t account) {
    std::array<RankKey, kBoardCount> keys;
    for (std::size_t board = 0; board < kBoardCount; ++board) {
        // Two columns to a board. With `first` 0, board 1 reads columns 2 and 3 (wave,
        // wave_reached); with `first` 9, as ReadBoard calls it, columns 11 and 12.
        const int column = first + static_cast<int>(2 * board);
        keys[board] = {Int32(query, column), query.Int(column + 1), account};
    }
    return keys;
}

using Nothing = Result<WriteQueue::Publish>;

Nothing Unpublished() { return Nothing::Ok({}); }  // a write that changes nothing in memory

// Turns the error of a failed Step into the failure of a job. The row must have failed; a Step
// that merely found nothing is a success holding false.
Nothing Fail(const Result<bool>& row) { return Nothing::Fail(row.error()); }

}  // namespace

// The connection that changes the file. Its statements are shared by the jobs without a lock of
// their own, which holds up because the queue runs jobs on one thread; using them from elsewhere
// after Open would race with it.
struct SqliteStore::Writer {
    explicit Writer(Database opened) : database(std::move(opened)) {}

    // Declared before the statements, so it is destroyed after them: SQLite wants statements
    // finalized before their connection closes.
    Database database;
    Statement findAccount, insertAccount, loginAccount, loginUpdate, loginInsert, readSetting, writeSetting;
    Statement readKeys, submitRank, nameTaken, setName, insertReport, setBlocked;
    Statement importAccount, importRank, allKeys;

    // Parameters are bound by number, and some fill several columns: in loginInsert ?2 is created,
    // first_seen and last_seen at once, and in importRank ?8 is the reached mark of the three
    // boards. An account made by a submission, report, name or import has no first_seen, which the
    // coalesce in loginUpdate sets at its first login and keeps from then on.
    Status Prepare() {
        return PrepareAll(
            database,
            {
                {&findAccount, "SELECT id FROM accounts WHERE device_id = ?1"},
                {&insertAccount, "INSERT INTO accounts (device_id, created) VALUES (?1, ?2)"},
                // A login reads the account, then writes its row in place: an upsert's RETURNING
                // would build a temporary table for every login.
                {&loginAccount, "SELECT id, blocked FROM accounts WHERE device_id = ?1"},
                {&loginUpdate,
                 "UPDATE accounts SET first_seen = coalesce(first_seen, ?2), last_seen = ?2, client_version = ?3, "
                 "client_counter = ?4, device_kind = ?5 WHERE id = ?1"},
                {&loginInsert,
                 "INSERT INTO accounts (device_id, created, first_seen, last_seen, client_version, client_counter, device_kind) "
                 "VALUES (?1, ?2, ?2, ?2, ?3, ?4, ?5)"},
                {&readSetting, "SELECT value FROM settings WHERE name = ?1"},
                {&writeSetting, "INSERT INTO settings (name, value) VALUES (?1, ?2) ON CONFLICT (name) DO UPDATE SET value = excluded.value"},
                {&readKeys, Sql({"SELECT ", kKeyColumns, ", head_shots FROM ranks WHERE account = ?1"})},
                // Written as SubmitRankAsync works them out (bests that only rise), no RETURNING:
                // that would build a temporary table for every submission.
                {&submitRank,
                 "INSERT INTO ranks (account, submitted_name, slot, level, score, score_reached, wave, wave_reached, "
                 "kills, kills_reached, head_shots, updated) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) "
                 "ON CONFLICT (account) DO UPDATE SET submitted_name = excluded.submitted_name, slot = excluded.slot, "
                 "level = excluded.level, score = excluded.score, score_reached = excluded.score_reached, wave = excluded.wave, "
                 "wave_reached = excluded.wave_reached, kills = excluded.kills, kills_reached = excluded.kills_reached, "
                 "head_shots = excluded.head_shots, updated = excluded.updated"},
                // Another account holds the name or one like it (an older server's names may lack
                // a key), and the account itself does not hold the name already.
                {&nameTaken,
                 "SELECT EXISTS (SELECT 1 FROM accounts WHERE (name_key = ?3 OR name = ?2) AND id <> ?1) "
                 "AND NOT EXISTS (SELECT 1 FROM accounts WHERE id = ?1 AND name = ?2)"},
                {&setName, "UPDATE accounts SET name = ?2, name_key = ?3 WHERE id = ?1 AND name IS NOT ?2"},
                // A numbered report sent again after its reply was lost is here already.
                {&insertReport,
                 "INSERT INTO reports (account, at, kind, type, value, request) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                 "ON CONFLICT (account, request) WHERE request IS NOT NULL DO NOTHING"},
                {&setBlocked, "UPDATE accounts SET blocked = ?2 WHERE device_id = ?1"},
                {&importAccount, "INSERT INTO accounts (device_id, name, name_key, created) VALUES (?1, ?2, ?3, ?4)"},
                {&importRank,
                 "INSERT INTO ranks (account, slot, level, score, score_reached, wave, wave_reached, kills, kills_reached, "
                 "head_shots, updated) VALUES (?1, ?2, ?3, ?4, ?8, ?5, ?8, ?6, ?8, ?7, ?9)"},
                {&allKeys, Sql({"SELECT account, ", kKeyColumns, " FROM ranks"})},
            });
    }
};

// A connection for lookups. It has statements of its own because a prepared statement belongs to
// one connection, so several readers can work side by side.
struct SqliteStore::Reader {
    explicit Reader(Database opened) : database(std::move(opened)) {}

    Database database;
    Statement ownRow, boardRow, account, rank, reportCount, recentReports, ping;

    // Callers read columns by number, so a change to a SELECT here must be carried into them. In
    // ownRow the name is column 0, the has-a-rank flag 1, the board columns 2 to 7, the account id
    // 8 and the keys 9 to 14. Its LEFT JOIN still gives a row for an account without a rank, with
    // the flag at 0 and the rank columns NULL.
    Status Prepare() {
        return PrepareAll(
            database,
            {
                {&ownRow, Sql({"SELECT ", kShownNameSql, ", r.account IS NOT NULL, ", kBoardColumnsSql, ", a.id, ", kKeyColumns,
                               " FROM accounts a LEFT JOIN ranks r ON r.account = a.id WHERE a.device_id = ?1"})},
                {&boardRow, Sql({"SELECT ", kShownNameSql, ", ", kBoardColumnsSql,
                                 " FROM ranks r JOIN accounts a ON a.id = r.account WHERE r.account = ?1"})},
                {&account,
                 "SELECT id, name, blocked, client_version, client_counter, device_kind, first_seen, last_seen "
                 "FROM accounts WHERE device_id = ?1"},
                {&rank, "SELECT submitted_name, slot, level, score, wave, kills, head_shots, updated FROM ranks WHERE account = ?1"},
                {&reportCount, "SELECT count(*) FROM reports WHERE account = ?1"},
                {&recentReports, "SELECT at, kind, type, value, request FROM reports WHERE account = ?1 ORDER BY id DESC LIMIT ?2"},
                {&ping, "SELECT count(*) FROM settings"},
            });
    }
};

namespace {

// Opens a connection of either kind and prepares its statements; the writer migrates the
// schema first, since its statements need the tables.
template <typename Connection>
Result<std::unique_ptr<Connection>> OpenConnection(const std::string& path, bool migrate) {
    using Opened = Result<std::unique_ptr<Connection>>;
    Result<Database> database = Database::Open(path);
    if (!database) return Opened::Fail(database.error());
    // The database moves into its final home before anything is prepared, so the statements are
    // made on the connection object they will live beside.
    auto connection = std::make_unique<Connection>(std::move(database).value());
    if (migrate) {
        if (Status schema = PrepareSchema(connection->database); !schema) return Opened::Fail(schema.error());
    }
    if (Status prepared = connection->Prepare(); !prepared) return Opened::Fail(prepared.error());
    return Opened::Ok(std::move(connection));
}

}  // namespace

// Takes over the opened parts; Open still has to add the queue and, for serving, the checkpointer
// and the index. Whether `serving` holds a lock is what later tells the two modes apart.
SqliteStore::SqliteStore(std::optional<FileLock> serving, std::unique_ptr<Writer> writer, std::vector<std::unique_ptr<Reader>> readers)
    : m_serving(std::move(serving)),
      m_writer(std::move(writer)),
      m_readers(std::move(readers)) {}

// Defined here, where Writer and Reader are complete types: the unique_ptrs that own them cannot
// destroy an incomplete one.
SqliteStore::~SqliteStore() = default;

Result<std::unique_ptr<SqliteStore>> SqliteStore::Open(const Options& options) {
    using Opened = Result<std::unique_ptr<SqliteStore>>;
    std::optional<FileLock> serving;
    // The lock is taken before the database is opened or migrated, so a server refused here has
    // changed nothing in it. Operator commands skip the lock and can therefore open the file while
    // a server holds it.
    if (options.mode == Mode::Serve) {
        Result<FileLock> lock = FileLock::Acquire(options.path + ".lock");
        if (!lock) return Opened::Fail("cannot serve " + options.path + ": " + lock.error());
        serving.emplace(std::move(lock).value());
    }
    // The writer comes first because it migrates the schema; the readers are opened without
    // migration and their statements would not prepare against missing tables.
    Result<std::unique_ptr<Writer>> writer = OpenConnection<Writer>(options.path, true);
    if (!writer) return Opened::Fail(writer.error());
    std::vector<std::unique_ptr<Reader>> readers;
    // A setting of 0 still opens one reader, since every lookup needs to borrow one.
    for (unsigned i = 0; i < std::max(1U, options.readers); ++i) {
        Result<std::unique_ptr<Reader>> reader = OpenConnection<Reader>(options.path, false);
        if (!reader) return Opened::Fail(reader.error());
        readers.push_back(std::move(reader).value());
    }
    std::unique_ptr<Writer> opened = std::move(writer).value();
    std::unique_ptr<SqliteStore> store(new SqliteStore(std::move(serving), std::move(opened), std::move(readers)));
    // The callbacks below keep this pointer rather than `store`, which is a local that is moved
    // out on return. The object itself stays at the same address.
    SqliteStore* const raw = store.get();
    WriteQueue::Upkeep upkeep;
    // Upkeep stays an empty function for operator commands, so EndLongWal, which uses the
    // checkpointer, runs just where there is one.
    if (store->m_serving) {
        Result<Database> copier = Database::Open(options.path);
        if (!copier) return Opened::Fail(copier.error());
        Result<Database> syncer = Database::Open(options.path);
        if (!syncer) return Opened::Fail(syncer.error());
        // A negative cache_size is counted in KiB, so this limits the writer's cache to 4 MiB.
        const Status cache = store->m_writer->database.Execute(kWriterCache);
        if (!cache) return Opened::Fail(cache.error());
        store->m_writer->database.CountWalFrames();
        store->m_checkpointer = std::make_unique<Checkpointer>(std::move(copier).value(), std::move(syncer).value(), kCheckpointPace);
        // At least 1, so that a zero or negative option cannot turn both of EndLongWal's
        // thresholds into values that any log reaches.
        store->m_longWalFrames = std::max(1, options.longWalFrames);
        upkeep = [raw] { raw->EndLongWal(); };
    }
    // Started after the checkpointer and the frame limit are set, because the queue's callbacks
    // use them. From here on the writer connection is touched through the queue.
    Result<std::unique_ptr<WriteQueue>> queue = WriteQueue::Start(
        store->m_writer->database, store->m_lock, [raw](const Result<std::chrono::nanoseconds>& batch) { raw->NoteBatch(batch); },
        std::move(upkeep));
    if (!queue) return Opened::Fail(queue.error());
    store->m_queue = std::move(queue).value();
    if (store->m_serving) {
        // Loading runs as a job, so the index is published by the same path as later writes. Open
        // waits for it, so no caller meets a serving store whose index is still empty.
        const Status loaded = store->m_queue->Run([&store] { return store->LoadRankIndex(); });
        if (!loaded) return Opened::Fail(loaded.error());
    }
    return Opened::Ok(std::move(store));
}

// Healthy means two things: the last write batch succeeded, and a reader can read a real table.
// The write state is remembered from NoteBatch rather than tried here, so after a failure Ping
// keeps failing until a later batch goes through.
Status SqliteStore::Ping() {
    {
        const std::lock_guard guard(m_writeFailureLock);
        if (m_writeFailure) return Status::Fail("store cannot write: " + *m_writeFailure);
    }
    auto reader = m_readers.Acquire();
    Query query = reader->ping.Start();
    // A count gives a row even for an empty table, so an error is the one thing to look for.
    const Result<bool> row = query.Step();
    return row ? Success() : Status::Fail(row.error());
}

// Called by the queue with the outcome of a batch: the time it took, or its error. Any success
// clears the remembered failure. The string is written here and read in Ping on other threads,
// hence the lock.
void SqliteStore::NoteBatch(const Result<std::chrono::nanoseconds>& batch) {
    if (batch) NoteCommit(batch.value());
    const std::lock_guard guard(m_writeFailureLock);
    m_writeFailure = batch ? std::nullopt : std::optional<std::string>(batch.error());
}

// SQLite starts the log afresh only at a write that finds all of it copied, which under a steady
// load the checkpointer alone never sees: the writer copies the last stretch itself, between batches.
void SqliteStore::EndLongWal() {
    const int frames = m_writer->database.WalFrames();
    if (frames < m_longWalFrames) return;
    // With m_longWalFrames at 3200, a log of 3200 frames of which 3150 are copied is 50 behind,
    // within the allowed 100, and is ended now. At 500 behind it is left for a later batch, until
    // 12800 frames force the copy. The share is an integer division, so below 32 it is 0 and the
    // log must be wholly copied before it is ended early.
    const int behind = frames - m_checkpointer->Copied();  // negative for a log started afresh since its last pass
    const bool tooLong = frames >= kWalCeilingFactor * m_longWalFrames;
    if (!tooLong && (behind < 0 || behind > m_longWalFrames / kWalTailShare)) return;
    const Result<Database::WalProgress> done = m_writer->database.Checkpoint();
    // Noted and not passed on: the batch before this is already committed, and the same test runs
    // again on a later call while the log stays long.
    if (!done) m_walEndFailures.Note("checkpoint failed: " + done.error());
}

// The first step of the methods that work on the rank index, which Open loads for serving alone.
// Without it a board would be read from an empty index as if nobody had played.
Status SqliteStore::RequireServing() const {
    if (m_serving) return Success();
    return Status::Fail("the store was opened for operator commands, without the rank index");
}

// Builds the index from the ranks table. The rows are read inside the job, and the boards are
// replaced in the returned publish step, so readers go on using the old index until then. Import
// calls it again to rebuild.
Result<WriteQueue::Publish> SqliteStore::LoadRankIndex() {
    using Loaded = Result<WriteQueue::Publish>;
    // Held by pointer so the keys outlive this call. Captured by value they would also be const in
    // the lambda, and the move into Assign would quietly become a copy.
    auto keys = std::make_shared<std::array<std::vector<RankKey>, kBoardCount>>();
    Query query = m_writer->allKeys.Start();
    for (;;) {
        const Result<bool> row = query.Step();
        if (!row) return Loaded::Fail(row.error());
        if (!row.value()) break;
        const auto accountKeys = BoardKeys(query, 1, query.Int(0));
        for (std::size_t board = 0; board < kBoardCount; ++board) {
            (*keys)[board].push_back(accountKeys[board]);
            // Brings the counter up to the highest mark in the file: if that is 41, the next
            // submission gets 42, later than all stored ones. Taking the maximum means a rebuild
            // never lowers it.
            m_lastReached = std::max(m_lastReached, accountKeys[board].reached);
        }
    }
    return Loaded::Ok([this, keys] {
        for (std::size_t board = 0; board < kBoardCount; ++board) {
            m_boards[board].Assign(std::move((*keys)[board]));
            // Raised for every board, because cached rows read before the swap may no longer match
            // the new index.
            ++m_generations[board];
        }
    });
}

// Gives the id of the device's account, creating a nameless one if there is none; `atMs` is used
// just for the new row's created time. Call it inside a queue job: it uses the writer's
// statements, and LastInsertId is right only while no other insert comes between.
Result<std::int64_t> SqliteStore::EnsureAccount(std::string_view deviceId, std::int64_t atMs) {
    {
        Query find = m_writer->findAccount.Start();
        const Result<bool> row = find.Bind(1, deviceId).Step();
        if (!row) return Result<std::int64_t>::Fail(row.error());
        if (row.value()) return Result<std::int64_t>::Ok(find.Int(0));
    }
    Query insert = m_writer->insertAccount.Start();
    const Status inserted = insert.Bind(1, deviceId).Bind(2, atMs).Run();
    if (!inserted) return Result<std::int64_t>::Fail(inserted.error());
    return Result<std::int64_t>::Ok(m_writer->database.LastInsertId());
}

// Records the login whether or not the account is blocked; the flag goes back in `facts` for the
// caller to act on. A device seen for the first time leaves facts.blocked as it was.
Status SqliteStore::RecordLoginRow(const Login& login, LoginFacts& facts) {
    std::optional<std::int64_t> account;
    {
        Query find = m_writer->loginAccount.Start();
        const Result<bool> row = find.Bind(1, login.deviceId).Step();
        if (!row) return Status::Fail(row.error());
        if (row.value()) {
            account = find.Int(0);
            facts.blocked = find.Int(1) != 0;
        }
    }
    // Both statements number version, counter, device kind and time alike, so one chain of binds
    // serves them. Just ?1 differs: the account id for the update, the device id for the insert.
    Query write = account ? m_writer->loginUpdate.Start() : m_writer->loginInsert.Start();
    if (account) write.Bind(1, *account);
    else write.Bind(1, login.deviceId);
    write.Bind(2, login.atMs).Bind(3, login.version.Text()).Bind(4, std::int64_t{login.counter}).Bind(5, login.deviceKind);
    return write.Run();
}

// Adapts a job that fills a T to the queue, whose jobs carry no value. Job and reply share one T
// on the heap: the job writes it, and the reply moves it out if the status is a success. After a
// failure the caller gets the error and the half-filled value is dropped.
template <typename T>
void SqliteStore::Queue(std::function<Result<WriteQueue::Publish>(T&)> job, Reply<T> done) {
    auto out = std::make_shared<T>();
    m_queue->Post([job = std::move(job), out] { return job(*out); },
                  [out, done = std::move(done)](Status status) {
                      done(status ? Result<T>::Ok(std::move(*out)) : Result<T>::Fail(status.error()));
                  });
}

Result<LoginFacts> SqliteStore::RecordLogin(const Login& login) {
    return Await<LoginFacts>([&](Reply<LoginFacts> done) { RecordLoginAsync(login, std::move(done)); });
}

void SqliteStore::RecordLoginAsync(const Login& login, Reply<LoginFacts> done) {
    // The login is captured by copy, since the job may run after the caller's object is gone.
    Queue<LoginFacts>([this, login](LoginFacts& facts) -> Result<WriteQueue::Publish> {
        const Status recorded = RecordLoginRow(login, facts);
        if (!recorded) return Nothing::Fail(recorded.error());
        // Read on each login from the table, so a minimum set by an operator command in another
        // process counts without a restart. With no such row, minimumVersion stays empty.
        Query setting = m_writer->readSetting.Start();
        const Result<bool> row = setting.Bind(1, std::string_view(kMinimumVersionSetting)).Step();
        if (!row) return Fail(row);
        if (row.value()) {
            facts.minimumVersion = ClientVersion::Parse(setting.Text(0).value_or(""));
            // A stored value that does not parse fails the login, instead of passing for no
            // minimum at all.
            if (!facts.minimumVersion) return Nothing::Fail("the stored minimum version is not X.Y.Z");
        }
        return Unpublished();
    }, std::move(done));
}

Status SqliteStore::SubmitRank(const RankSubmission& submission) {
    return Await<Done>([&](Reply<Done> done) { SubmitRankAsync(submission, std::move(done)); });
}

void SqliteStore::SubmitRankAsync(const RankSubmission& submission, Reply<Done> done) {
    // Answered at once on the calling thread; nothing is queued and no account is created.
    if (const Status serving = RequireServing(); !serving) return done(serving);
    Queue<Done>([this, submission](Done&) -> Result<WriteQueue::Publish> {
        const Result<std::int64_t> account = EnsureAccount(submission.deviceId, submission.atMs);
        if (!account) return Nothing::Fail(account.error());
        // The row as it stood before this submission, empty for a first one. Its keys are needed
        // twice: to decide which bests rise, and to find the old entries in the index after the
        // commit.
        std::optional<std::array<RankKey, kBoardCount>> before;
        std::int32_t headShots = 0;
        {
            Query read = m_writer->readKeys.Start();
            const Result<bool> row = read.Bind(1, account.value()).Step();
            if (!row) return Fail(row);
            if (row.value()) {
                before = BoardKeys(read, 0, account.value());
                headShots = Int32(read, 6);
            }
        }
        // Every best only rises, and its reached mark moves only when it does; worked out here,
        // on the one writer thread, from the row just read.
        const BestResults& sent = submission.results;
        // A counter, not a time, so two submissions never share a mark. One value serves the three
        // boards, and it is used up even if no best rises.
        const std::int64_t reached = ++m_lastReached;
        const std::array<std::int32_t, kBoardCount> values{sent.score, sent.wave, sent.kills};
        std::array<RankKey, kBoardCount> after;
        for (std::size_t board = 0; board < kBoardCount; ++board) {
            // An equal result keeps the old key. With a stored score of 500 reached at 7, sending
            // 500 leaves {500, 7}, while 501 gives 501 with the new mark. A first submission takes
            // the new mark on every board, even for a result of 0.
            const bool kept = before && values[board] <= (*before)[board].value;
            after[board] = kept ? (*before)[board] : RankKey{values[board], reached, account.value()};
        }
        Query write = m_writer->submitRank.Start();
        write.Bind(1, account.value()).Bind(2, submission.name).Bind(3, std::int64_t{submission.slot}).Bind(4, std::int64_t{submission.level});
        for (std::size_t board = 0; board < kBoardCount; ++board) {
            // Boards 0, 1 and 2 fill parameters 5 and 6, 7 and 8, 9 and 10, in the order
            // submitRank lists them.
            const int column = 5 + static_cast<int>(2 * board);
            write.Bind(column, std::int64_t{after[board].value}).Bind(column + 1, after[board].reached);
        }
        // Head shots have no board, so the higher count is kept without a reached mark. Name, slot
        // and level are those of the latest submission, even when no best rises.
        const Status written = write.Bind(11, std::int64_t{std::max(headShots, sent.headShots)}).Bind(12, submission.atMs).Run();
        if (!written) return Nothing::Fail(written.error());
        // Runs after the job has returned, so it holds copies of both sets of keys. Changing the
        // index earlier would show places from a write that might still fail.
        return Nothing::Ok([this, before, after] {
            for (std::size_t board = 0; board < kBoardCount; ++board) {
                // Every row shows the character, the level and all four bests, so a row in the
                // cached places changes even when its place on this board does not.
                if (before) TouchTop(board, (*before)[board]);
                // A board whose best stood needs no move in the index. If the score goes from 500
                // to 600 and the wave stays, the score entry is replaced and the wave entry is
                // left in place.
                if (!before || !((*before)[board] == after[board])) {
                    if (before) m_boards[board].Erase((*before)[board]);
                    m_boards[board].Insert(after[board]);
                }
                TouchTop(board, after[board]);
            }
        });
    }, std::move(done));
}

// Marks the board's cached rows as out of date if the key stands within the first kCachedRows
// places. A change at place 70 leaves them valid, since no more than 64 rows are cached. One
// submission may raise the counter twice, which does no harm: it is compared, not counted.
void SqliteStore::TouchTop(std::size_t board, const RankKey& key) {
    if (m_boards[board].IsAmongFirst(key, kCachedRows)) ++m_generations[board];
}

// Gathers the device's own row and place and the board's first rows. The own row is read from the
// file on every call; the top rows come from the cache when the generation shows that nothing in
// them has changed.
Result<BoardView> SqliteStore::ReadBoard(std::string_view deviceId, Board board, std::size_t topRows) {
    using Read = Result<BoardView>;
    const Status serving = RequireServing();
    if (!serving) return Read::Fail(serving.error());
    const auto boardIndex = static_cast<std::size_t>(board);
    auto reader = m_readers.Acquire();
    // A deferred transaction takes its snapshot at the first read, made here under the shared
    // lock: no write can commit between that snapshot and the index read beside it.
    Result<Transaction> snapshot = Transaction::Begin(reader->database, "BEGIN");
    if (!snapshot) return Read::Fail(snapshot.error());
    BoardView view;
    std::vector<RankKey> top;
    std::uint64_t generation = 0;
    {
        // Held for one short query and the index lookups. The top rows are read after it is
        // released, from the same snapshot, so they still match the keys without holding up the
        // writer.
        const std::shared_lock lock(m_lock);
        Query own = reader->ownRow.Start();
        const Result<bool> row = own.Bind(1, deviceId).Step();
        if (!row) return Read::Fail(row.error());
        // An unknown device leaves the own row at its defaults, and an account without a rank
        // gives a name but no place. Neither is an error.
        if (row.value()) view.own.name = own.Text(0);
        if (row.value() && own.Int(1) != 0) {
            BoardFields(own, 2, view.own);
            // The key is rebuilt from the file's row and must equal the one in the index, mark
            // included. Reading both under one lock is what guarantees it.
            const RankKey key = BoardKeys(own, 9, own.Int(8))[boardIndex];
            view.own.rank = static_cast<std::int32_t>(m_boards[boardIndex].Position(key));
        }
        // Taken together with the top keys, so the number describes exactly this state of the
        // board.
        generation = m_generations[boardIndex];
        top = m_boards[boardIndex].Top(topRows);
    }
    TopRows& cache = m_top[boardIndex];
    {
        const std::lock_guard guard(cache.lock);
        // The cache may hold more rows than asked for, never fewer: 20 cached rows answer a
        // request for 10 with the first ten. They also answer a request for 50 on a board of 20
        // players, because the comparison is with the keys found and not with topRows.
        if (cache.generation == generation && cache.rows.size() >= top.size()) {
            view.top.assign(cache.rows.begin(), cache.rows.begin() + static_cast<std::ptrdiff_t>(top.size()));
            return Read::Ok(std::move(view));
        }
    }
    for (const RankKey& key : top) {
        Query query = reader->boardRow.Start();
        const Result<bool> row = query.Bind(1, key.account).Step();
        if (!row) return Read::Fail(row.error());
        // Skipping the row would shift the places of those below it, so a mismatch between index
        // and file is reported instead.
        if (!row.value()) return Read::Fail("the rank index names an account that the file does not hold");
        BoardRow& entry = view.top.emplace_back();
        // The size already counts the new entry, so the first row gets rank 1.
        entry.rank = static_cast<std::int32_t>(view.top.size());
        entry.name = query.Text(0);
        BoardFields(query, 1, entry);
    }
    const Status ended = snapshot->Commit();
    if (!ended) return Read::Fail(ended.error());
    // A longer list is not kept: TouchTop ignores changes past kCachedRows, so its lower rows
    // could go stale unnoticed.
    if (topRows <= kCachedRows) {
        const std::lock_guard guard(cache.lock);
        // A slow reader may arrive with an older snapshot after another has stored newer rows; it
        // must not put the old ones back. An equal generation may overwrite, which lets a longer
        // list replace a shorter one.
        if (generation >= cache.generation) {
            cache.generation = generation;
            cache.rows = view.top;
        }
    }
    return Read::Ok(std::move(view));
}

Result<NameOutcome> SqliteStore::RegisterName(std::string_view deviceId, std::string_view name, std::int64_t atMs) {
    return Await<NameOutcome>([&](Reply<NameOutcome> done) { RegisterNameAsync(std::string(deviceId), std::string(name), atMs, std::move(done)); });
}

void SqliteStore::RegisterNameAsync(const std::string& deviceId, const std::string& name, std::int64_t atMs, Reply<NameOutcome> done) {
    // Worked out before queueing, so a name that yields no key is refused on the calling thread,
    // without creating an account or taking the writer's time.
    Result<std::string> key = NameKey(name);
    if (!key) return done(Result<NameOutcome>::Fail(key.error()));
    Queue<NameOutcome>([this, deviceId, name, key = std::move(key).value(), atMs](NameOutcome& outcome) -> Result<WriteQueue::Publish> {
        // Set first, so the early return for a taken name needs nothing more. The account stays
        // created even then.
        outcome = NameOutcome::Taken;
        const Result<std::int64_t> account = EnsureAccount(deviceId, atMs);
        if (!account) return Nothing::Fail(account.error());
        {
            Query taken = m_writer->nameTaken.Start();
            // The SELECT is made of EXISTS tests and so always yields one row, which is why
            // row.value() is not checked.
            const Result<bool> row = taken.Bind(1, account.value()).Bind(2, name).Bind(3, key).Step();
            if (!row) return Fail(row);
            if (taken.Int(0) != 0) return Unpublished();
        }
        // Changes no row if the account already has exactly this name; the outcome is Accepted all
        // the same, so a repeated request gets the same answer.
        Query rename = m_writer->setName.Start();
        const Status renamed = rename.Bind(1, account.value()).Bind(2, name).Bind(3, key).Run();
        if (!renamed) return Nothing::Fail(renamed.error());
        outcome = NameOutcome::Accepted;
        // A name can show in any row: its own, or hide another row's submitted name.
        return Nothing::Ok([this] {
            // The index itself stays as it is, because its keys hold no names. Just the cached
            // rows must be read again.
            for (std::uint64_t& generation : m_generations) ++generation;
        });
    }, std::move(done));
}

// Builds the job shared by the waiting and the asynchronous call. The report is taken by value and
// moved into the job, which may outlive the caller's copy.
WriteQueue::Job SqliteStore::ReportJob(Report report) {
    return [this, report = std::move(report)]() -> Result<WriteQueue::Publish> {
        const Result<std::int64_t> account = EnsureAccount(report.deviceId, report.atMs);
        if (!account) return Nothing::Fail(account.error());
        Query insert = m_writer->insertReport.Start();
        insert.Bind(1, account.value()).Bind(2, report.atMs).Bind(3, ReportKindName(report.kind));
        // A repeated request number inserts nothing and still succeeds, so a client that resends
        // gets the answer it missed. Reports without a number are stored each time, since the
        // conflict rule covers only those that have one.
        const Status inserted = insert.Bind(4, report.type).Bind(5, report.value).Bind(6, report.request).Run();
        if (!inserted) return Nothing::Fail(inserted.error());
        return Unpublished();
    };
}

Status SqliteStore::AppendReport(const Report& report) { return m_queue->Run(ReportJob(report)); }

void SqliteStore::AppendReportAsync(const Report& report, Reply<Done> done) {
    m_queue->Post(ReportJob(report), std::move(done));
}

// Gives false for a device without an account and creates none. The job may refer to locals
// because Run returns after it has finished.
Result<bool> SqliteStore::SetBlocked(std::string_view deviceId, bool blocked) {
    bool found = false;
    const Status done = m_queue->Run([&]() -> Result<WriteQueue::Publish> {
        Query update = m_writer->setBlocked.Start();
        const Status updated = update.Bind(1, deviceId).Bind(2, std::int64_t{blocked ? 1 : 0}).Run();
        if (!updated) return Nothing::Fail(updated.error());
        // SQLite counts the rows an UPDATE matched, even if the value was the same, so blocking an
        // already blocked account still counts as found.
        found = m_writer->database.Changes() > 0;
        return Unpublished();
    });
    if (!done) return Result<bool>::Fail(done.error());
    return Result<bool>::Ok(found);
}

// Stores the version as text, replacing an earlier one; RecordLoginAsync parses it back at the
// next login.
Status SqliteStore::SetMinimumVersion(const ClientVersion& version) {
    return m_queue->Run([&]() -> Result<WriteQueue::Publish> {
        Query write = m_writer->writeSetting.Start();
        const Status written = write.Bind(1, std::string_view(kMinimumVersionSetting)).Bind(2, version.Text()).Run();
        if (!written) return Nothing::Fail(written.error());
        return Unpublished();
    });
}

// Works in both modes, as it reads the file and not the index. An unknown device is a success with
// an empty optional, so callers can tell it from a failed read.
Result<std::optional<AccountView>> SqliteStore::FindAccount(std::string_view deviceId, std::size_t recentReports) {
    using Found = Result<std::optional<AccountView>>;
    auto reader = m_readers.Acquire();
    // One snapshot for the four queries: without it a report added in between could appear in the
    // list but not in the count.
    Result<Transaction> snapshot = Transaction::Begin(reader->database, "BEGIN");
    if (!snapshot) return Found::Fail(snapshot.error());
    AccountView view;
    std::int64_t account = 0;
    {
        Query query = reader->account.Start();
        const Result<bool> row = query.Bind(1, deviceId).Step();
        if (!row) return Found::Fail(row.error());
        if (!row.value()) return Found::Ok(std::nullopt);
        account = query.Int(0);
        view.deviceId = std::string(deviceId);
        view.name = query.Text(1);
        view.blocked = query.Int(2) != 0;
        view.clientVersion = query.Text(3);
        view.counter = OptionalInt32(query, 4);
        view.deviceKind = query.Text(5);
        view.firstSeenMs = query.OptionalInt(6);
        view.lastSeenMs = query.OptionalInt(7);
    }
    {
        Query query = reader->rank.Start();
        const Result<bool> row = query.Bind(1, account).Step();
        if (!row) return Found::Fail(row.error());
        if (row.value()) {
            view.rank = RankRecord{query.Text(0), Int32(query, 1), Int32(query, 2),
                                   {Int32(query, 3), Int32(query, 4), Int32(query, 5), Int32(query, 6)}, query.Int(7)};
        }
    }
    {
        Query query = reader->reportCount.Start();
        const Result<bool> row = query.Bind(1, account).Step();
        if (!row) return Found::Fail(row.error());
        // The full number of reports, which may exceed the list below: with 120 stored and 20
        // asked for, this is 120 and the list holds the newest 20.
        view.reportCount = query.Int(0);
    }
    Query query = reader->recentReports.Start();
    query.Bind(1, account).Bind(2, static_cast<std::int64_t>(recentReports));
    for (;;) {
        const Result<bool> row = query.Step();
        if (!row) return Found::Fail(row.error());
        if (!row.value()) break;
        const auto kind = ParseReportKind(query.Text(1).value_or(""));
        // One unreadable kind fails the whole lookup, so no report goes missing from the list
        // unseen.
        if (!kind) return Found::Fail("a stored report has an unknown kind");
        // The members are filled by position in an order that differs from the SELECT's: the time
        // is column 0 there but comes fifth here.
        view.recentReports.push_back({view.deviceId, *kind, OptionalInt32(query, 2), OptionalInt32(query, 3), query.Int(0), query.OptionalInt(4)});
    }
    return Found::Ok(std::move(view));
}

// Adds new accounts with their ranks in a single job, so one failing row fails the import. When
// serving, the job ends with LoadRankIndex, which reads through the same connection and so sees
// the rows just added before they are committed.
Status SqliteStore::Import(const std::vector<ImportedPlayer>& players, std::int64_t atMs) {
    // The keys of the whole list are made before anything is queued, so a bad name is found while
    // the file is still untouched. Entry i belongs to player i.
    const Result<std::vector<std::optional<std::string>>> keys = ImportedNameKeys(players);
    if (!keys) return Status::Fail(keys.error());
    return m_queue->Run([&]() -> Result<WriteQueue::Publish> {
        for (std::size_t i = 0; i < players.size(); ++i) {
            const ImportedPlayer& player = players[i];
            Query account = m_writer->importAccount.Start();
            const Status added = account.Bind(1, player.deviceId).Bind(2, player.name).Bind(3, keys.value()[i]).Bind(4, atMs).Run();
            if (!added) return Nothing::Fail(added.error());
            const BestResults& best = player.results;
            Query rank = m_writer->importRank.Start();
            // The id must be taken here, straight after the account's insert and before the
            // rank's, since the next insert may replace it.
            rank.Bind(1, m_writer->database.LastInsertId()).Bind(2, std::int64_t{player.slot}).Bind(3, std::int64_t{player.level});
            rank.Bind(4, std::int64_t{best.score}).Bind(5, std::int64_t{best.wave}).Bind(6, std::int64_t{best.kills});
            // Each player gets one mark for the three boards, in list order: if the counter stands
            // at 10, the first player gets 11 and the second 12.
            const Status ranked = rank.Bind(7, std::int64_t{best.headShots}).Bind(8, ++m_lastReached).Bind(9, atMs).Run();
            if (!ranked) return Nothing::Fail(ranked.error());
        }
        // The file now holds the new players too: the index is rebuilt from it once committed.
        return m_serving ? LoadRankIndex() : Unpublished();
    });
}

}  // namespace server::sqlite
