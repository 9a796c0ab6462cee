#pragma once
// A thin owner of SQLite handles: a connection, its prepared statements and one use of a
// statement at a time. Values always travel as bound parameters, never inside SQL text.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "server/Result.h"

namespace server::sqlite {

// One execution of a prepared statement. Leaving the scope resets the statement, so no
// half-read query keeps a snapshot or a lock open.
class Query {
public:
    explicit Query(sqlite3_stmt* statement) : m_statement(statement) {}
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query();

    Query& Bind(int index, std::int64_t value);
    Query& Bind(int index, std::string_view text);
    Query& Bind(int index, const std::string& text) { return Bind(index, std::string_view(text)); }
    Query& Bind(int index, const std::optional<std::string>& text);  // NULL when there is none
    Query& Bind(int index, const std::optional<std::int64_t>& value);  // narrower numbers convert

    Result<bool> Step();  // true with a row to read, false when finished
    Status Run();         // to the end; rows, if any, are not read

    std::int64_t Int(int column) const;
    std::optional<std::int64_t> OptionalInt(int column) const;
    std::optional<std::string> Text(int column) const;

private:
    sqlite3_stmt* m_statement;
    int m_bindError = SQLITE_OK;  // the first failed bind, reported by the next step
};

class Statement {
public:
    Statement() = default;  // prepared later; Start() must not be called before
    explicit Statement(sqlite3_stmt* statement) : m_statement(statement) {}
    Query Start() { return Query(m_statement.get()); }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> m_statement;
};

class Database {
public:
    // Opens or creates the file, waiting up to five seconds on another process's lock.
    static Result<Database> Open(const std::string& path);

    Status Execute(const char* sql);  // one or more statements without parameters
    Result<Statement> Prepare(std::string_view sql);
    std::int64_t LastInsertId() const { return sqlite3_last_insert_rowid(m_handle.get()); }
    int Changes() const { return sqlite3_changes(m_handle.get()); }  // rows the last statement changed

    // How much of the write-ahead log is already copied into the file.
    struct WalProgress {
        bool busy = false;  // another connection was checkpointing, so nothing was done
        int copied = 0;     // frames, from the log's start
        int logged = 0;     // frames in the log
    };
    // Copies into the file what no reader still needs, waiting for no writer or reader.
    Result<WalProgress> Checkpoint();
    // Copies all of the log and empties its file, waiting briefly for the writer and the readers
    // (busy when they take longer): for an idle writer, since it holds back writes while it runs.
    Result<WalProgress> TruncateWal();
    Status SyncFile();  // makes what is written to the database file (not its log) durable
    // From now on the connection counts the log's frames after each of its commits, and makes
    // no automatic checkpoints.
    void CountWalFrames();
    int WalFrames() const { return m_walFrames ? *m_walFrames : 0; }  // after this connection's last commit

private:
    struct Close {
        void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
    };
    explicit Database(sqlite3* handle) : m_handle(handle) {}
    Result<WalProgress> CheckpointIn(int mode);

    std::unique_ptr<int> m_walFrames;  // where the commit hook writes, once counting; outlives the handle
    std::unique_ptr<sqlite3, Close> m_handle;
};

// A transaction that rolls back unless it was committed.
class Transaction {
public:
    static Result<Transaction> Begin(Database& database, const char* begin = "BEGIN IMMEDIATE");
    Transaction(Transaction&& other) noexcept : m_database(std::exchange(other.m_database, nullptr)) {}
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    Status Commit();

private:
    explicit Transaction(Database& database) : m_database(&database) {}

    Database* m_database;  // null once committed or rolled back
};

}  // namespace server::sqlite
