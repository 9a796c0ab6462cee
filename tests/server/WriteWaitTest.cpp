// A write that waits on the store (its tables locked by another client) holds no I/O thread:
// with a single one, a board read on another connection is answered meanwhile, and the write
// is answered once the lock goes.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "server/pg/Pg.h"
#include "server/sqlite/Sqlite.h"
#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

// Holds the store's write lock while it lives, as an operator's long transaction would.
class WriteLock {
public:
    virtual ~WriteLock() = default;
};

class SqliteWriteLock final : public WriteLock {
public:
    explicit SqliteWriteLock(sqlite::Database database) : m_database(std::move(database)) {
        auto begun = sqlite::Transaction::Begin(m_database);
        EXPECT_TRUE(begun) << begun.error();
        if (begun) m_transaction.emplace(std::move(begun).value());
    }

private:
    sqlite::Database m_database;
    std::optional<sqlite::Transaction> m_transaction;  // rolled back at the end
};

class PgWriteLock final : public WriteLock {
public:
    explicit PgWriteLock(std::unique_ptr<pg::Connection> connection) : m_connection(std::move(connection)) {
        // Readers pass an EXCLUSIVE lock; every write to the accounts waits for it.
        EXPECT_TRUE(m_connection->RunScript("BEGIN; LOCK TABLE accounts IN EXCLUSIVE MODE"));
    }
    ~PgWriteLock() override { m_connection->RunScript("ROLLBACK"); }

private:
    std::unique_ptr<pg::Connection> m_connection;
};

class WriteWaitTest : public ServerTest {
protected:
    std::unique_ptr<WriteLock> LockWrites() {
        const StoreChoice& choice = m_place->choice();
        if (choice.pgConninfo) {
            auto connection = pg::Connection::Open(*choice.pgConninfo, {});
            EXPECT_TRUE(connection) << connection.error();
            return std::make_unique<PgWriteLock>(std::move(connection).value());
        }
        auto database = sqlite::Database::Open(choice.sqlitePath);
        EXPECT_TRUE(database) << database.error();
        return std::make_unique<SqliteWriteLock>(std::move(database).value());
    }
};

struct WaitingWrite {
    const char* target;
    const char* reply;
};

TEST_P(WriteWaitTest, AWaitingWriteLeavesTheOnlyIoThreadFreeForReads) {
    RestartWithIoThreads(1);
    SubmitRank("reader", "Rea", 10, 1, 1);
    const WaitingWrite writes[] = {
        {"/kestrune/loginAccount.php?id=w1&ver=1.0.0&count=1&device=android", "0|0"},
        {"/kestrune/UpdateRank.php?id=w2&name=Wan&player=0&level=1&score=5&wave=1&kill=1&head=0", "1004|"},
        {"/kestrune/updateName.php?id=w3&name=Wes", "1002|"},
    };
    for (const WaitingWrite& write : writes) {
        auto writer = LoopbackClient::Connect(Port());
        auto reader = LoopbackClient::Connect(Port());
        ASSERT_TRUE(writer && reader);
        auto lock = LockWrites();
        ASSERT_TRUE(writer->Send("GET " + std::string(write.target) + " HTTP/1.1\r\nHost: test\r\n\r\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the write reaches the store and waits
        const auto read = reader->Get("/kestrune/readRankList.php?id=reader&option=0");
        ASSERT_TRUE(read) << write.target << ": " << read.error();
        EXPECT_EQ(read->body.substr(0, 7), "1001|1!") << write.target;
        lock.reset();
        const auto written = writer->ReadReply();
        ASSERT_TRUE(written) << write.target << ": " << written.error();
        EXPECT_EQ(written->body, write.reply) << write.target;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, WriteWaitTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreKindName);

}  // namespace
}  // namespace server::testing
