#include "server/sqlite/Sqlite.h"

#include "server/sqlite/WalAppendVfs.h"

namespace server::sqlite {

namespace {

// A log started afresh is cut back to this many bytes, so one burst of writes does not keep its
// file large for good.
constexpr const char* kWalSizeLimit = "PRAGMA journal_size_limit = 4194304";

constexpr int kBusyWaitMs = 5000;  // for another process's lock
// An emptying of the log holds back new writes while it waits for the writer and the readers:
// it gives up soon rather than stall them, and is tried again at a later pass.
constexpr int kTruncateWaitMs = 100;

// A null handle gives the general text for the code; a live one gives the connection's latest
// message, so it must be read before another call replaces it.
std::string Describe(sqlite3* handle, int code) {
    const char* message = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
    return std::string("sqlite: ") + message;
}

}  // namespace

Query::~Query() {
    // A reset keeps the bound values, so they are cleared too: a parameter left unbound in the
    // next use is then NULL and not a leftover.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

Query& Query::Bind(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(m_statement, index, value);
    if (m_bindError == SQLITE_OK) m_bindError = code;
    return *this;
}

Query& Query::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller may pass a temporary.
    const int code = sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (m_bindError == SQLITE_OK) m_bindError = code;
    return *this;
}

Query& Query::Bind(int index, const std::optional<std::string>& text) {
    if (text) return Bind(index, std::string_view(*text));
    const int code = sqlite3_bind_null(m_statement, index);
    if (m_bindError == SQLITE_OK) m_bindError = code;
    return *this;
}

Query& Query::Bind(int index, const std::optional<std::int64_t>& value) {
    if (value) return Bind(index, *value);
    const int code = sqlite3_bind_null(m_statement, index);
    if (m_bindError == SQLITE_OK) m_bindError = code;
    return *this;
}

Result<bool> Query::Step() {
    // The statement does not run with a failed bind. The text comes from the code alone, since
    // later calls may have replaced the connection's message.
    if (m_bindError != SQLITE_OK) return Result<bool>::Fail(Describe(nullptr, m_bindError));
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW) return Result<bool>::Ok(true);
    if (code == SQLITE_DONE) return Result<bool>::Ok(false);
    return Result<bool>::Fail(Describe(sqlite3_db_handle(m_statement), code));
}

Status Query::Run() {
    for (;;) {
        const Result<bool> row = Step();
        if (!row) return Status::Fail(row.error());
        if (!row.value()) return Success();
    }
}

std::int64_t Query::Int(int column) const { return sqlite3_column_int64(m_statement, column); }

std::optional<std::int64_t> Query::OptionalInt(int column) const {
    if (sqlite3_column_type(m_statement, column) == SQLITE_NULL) return std::nullopt;
    return Int(column);
}

std::optional<std::string> Query::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    // The size is asked for after the text, because it then counts the bytes of the UTF-8 form
    // just returned. The copy is needed since SQLite's pointer dies with the next step or reset.
    if (text == nullptr) return std::nullopt;
    const int size = sqlite3_column_bytes(m_statement, column);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

Result<Database> Database::Open(const std::string& path) {
    sqlite3* handle = nullptr;
    // Each connection serves one thread at a time (the store's locks see to it).
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path.c_str(), &handle, flags, WalAppendVfsName());
    Database database(handle);
    if (code != SQLITE_OK) return Result<Database>::Fail(Describe(handle, code) + " (" + path + ")");
    sqlite3_busy_timeout(handle, kBusyWaitMs);
    sqlite3_extended_result_codes(handle, 1);
    // A million players' rows and indexes are a few hundred megabytes: map the file and keep a
    // large page cache, so that lookups cost no system calls.
    const Status tuned = database.Execute("PRAGMA mmap_size = 1073741824; PRAGMA cache_size = -65536;");
    const Status limited = tuned ? database.Execute(kWalSizeLimit) : tuned;
    if (!limited) return Result<Database>::Fail(limited.error() + " (" + path + ")");
    // The log and its index outlive the last connection (the log emptied), so that a server can
    // start again on a full disk: creating the index afresh needs space, reusing it does not.
    int persist = 1;
    sqlite3_file_control(handle, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    return Result<Database>::Ok(std::move(database));
}

Status Database::Execute(const char* sql) {
    const int code = sqlite3_exec(m_handle.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Status::Fail(Describe(m_handle.get(), code));
    return Success();
}

Result<Statement> Database::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(m_handle.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &statement, nullptr);
    if (code != SQLITE_OK) return Result<Statement>::Fail(Describe(m_handle.get(), code));
    return Result<Statement>::Ok(Statement(statement));
}

Result<Database::WalProgress> Database::Checkpoint() { return CheckpointIn(SQLITE_CHECKPOINT_PASSIVE); }

Result<Database::WalProgress> Database::TruncateWal() {
    sqlite3_busy_timeout(m_handle.get(), kTruncateWaitMs);
    Result<WalProgress> done = CheckpointIn(SQLITE_CHECKPOINT_TRUNCATE);
    sqlite3_busy_timeout(m_handle.get(), kBusyWaitMs);
    return done;
}

Result<Database::WalProgress> Database::CheckpointIn(int mode) {
    WalProgress progress;
    const int code = sqlite3_wal_checkpoint_v2(m_handle.get(), nullptr, mode, &progress.logged, &progress.copied);
    progress.busy = code == SQLITE_BUSY;
    if (code != SQLITE_OK && !progress.busy) return Result<WalProgress>::Fail(Describe(m_handle.get(), code));
    return Result<WalProgress>::Ok(progress);
}

Status Database::SyncFile() {
    sqlite3_file* file = nullptr;
    // Asks SQLite for its own open file and syncs through that; pMethods is null when the file is
    // not open.
    int code = sqlite3_file_control(m_handle.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (code == SQLITE_OK && file != nullptr && file->pMethods != nullptr) code = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    if (code != SQLITE_OK) return Status::Fail(Describe(nullptr, code));
    return Success();
}

void Database::CountWalFrames() {
    // The counter lives on the heap so that the address given to the hook stays valid when the
    // Database is moved.
    m_walFrames = std::make_unique<int>(0);
    sqlite3_wal_hook(
        m_handle.get(),
        [](void* frames, sqlite3*, const char*, int length) {
            *static_cast<int*>(frames) = length;
            return SQLITE_OK;
        },
        m_walFrames.get());
}

Result<Transaction> Transaction::Begin(Database& database, const char* begin) {
    const Status started = database.Execute(begin);
    if (!started) return Result<Transaction>::Fail(started.error());
    return Result<Transaction>::Ok(Transaction(database));
}

Transaction::~Transaction() {
    if (m_database != nullptr) m_database->Execute("ROLLBACK");
}

Status Transaction::Commit() {
    // Cleared first so that the destructor does not roll back again. A failed COMMIT can leave the
    // transaction open, hence the explicit ROLLBACK.
    Database* database = std::exchange(m_database, nullptr);
    const Status committed = database->Execute("COMMIT");
    if (!committed) database->Execute("ROLLBACK");
    return committed;
}

}  // namespace server::sqlite
