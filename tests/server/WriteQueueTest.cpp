// The embedded store's write queue on a real file: jobs that queue up together commit together,
// and a job that fails is undone alone while the others of its batch commit.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

#include "server/sqlite/Sqlite.h"
#include "server/sqlite/WriteQueue.h"
#include "tests/server/ServerHarness.h"

namespace server::testing {
namespace {

using sqlite::Database;
using sqlite::WriteQueue;

class WriteQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        m_place = StorePlace::Create(StoreKind::Sqlite, reason);
        ASSERT_TRUE(m_place) << reason;
        Result<Database> opened = Database::Open(m_place->choice().sqlitePath);
        ASSERT_TRUE(opened) << opened.error();
        m_database = std::make_unique<Database>(std::move(opened).value());
        ASSERT_TRUE(m_database->Execute("PRAGMA journal_mode = WAL; CREATE TABLE numbers (value INTEGER NOT NULL UNIQUE)"));
        auto queue = WriteQueue::Start(*m_database, m_commitLock, [this](const auto& batch) { m_commits += batch ? 1 : 0; }, {});
        ASSERT_TRUE(queue) << queue.error();
        m_queue = std::move(queue).value();
    }

    // A job that inserts each value in turn, and on commit notes the first one as published.
    WriteQueue::Job Inserting(std::vector<int> values) {
        return [this, values]() -> Result<WriteQueue::Publish> {
            for (const int value : values) {
                const Status inserted = m_database->Execute(("INSERT INTO numbers VALUES (" + std::to_string(value) + ")").c_str());
                if (!inserted) return Result<WriteQueue::Publish>::Fail(inserted.error());
            }
            return Result<WriteQueue::Publish>::Ok([this, first = values.front()] { m_published.push_back(first); });
        };
    }

    std::set<int> Stored() {
        std::set<int> values;
        Result<sqlite::Statement> select = m_database->Prepare("SELECT value FROM numbers");
        EXPECT_TRUE(select);
        sqlite::Query query = select->Start();
        for (Result<bool> row = query.Step(); row && row.value(); row = query.Step()) values.insert(static_cast<int>(query.Int(0)));
        return values;
    }

    std::unique_ptr<StorePlace> m_place;
    std::unique_ptr<Database> m_database;
    std::shared_mutex m_commitLock;
    std::atomic<int> m_commits{0};
    std::vector<int> m_published;  // by the queue's thread, read once it has ended
    std::unique_ptr<WriteQueue> m_queue;
};

TEST_F(WriteQueueTest, AFailedJobIsUndoneAloneAndTheRestOfItsBatchCommitsOnce) {
    // The gate holds the queue's thread, so the three jobs behind it wait and form one batch.
    std::promise<void> held;
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    m_queue->Post([&held, opened]() -> Result<WriteQueue::Publish> {
        held.set_value();
        opened.wait();
        return Result<WriteQueue::Publish>::Ok({});
    }, [](Status) {});
    held.get_future().wait();
    std::vector<std::future<Status>> outcomes;
    const std::vector<std::vector<int>> jobs = {{10}, {20, 10}, {30}};  // the second breaks the unique value half-way
    for (const auto& values : jobs) {
        auto told = std::make_shared<std::promise<Status>>();
        outcomes.push_back(told->get_future());
        m_queue->Post(Inserting(values), [told](Status status) { told->set_value(std::move(status)); });
    }
    open.set_value();

    EXPECT_TRUE(outcomes[0].get());
    const Status failed = outcomes[1].get();
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().find("UNIQUE"), std::string::npos) << failed.error();
    EXPECT_TRUE(outcomes[2].get());
    m_queue.reset();  // ends the thread: what it published is settled

    EXPECT_EQ(Stored(), (std::set<int>{10, 30}));  // the failed job's 20 is undone with it
    EXPECT_EQ(m_published, (std::vector<int>{10, 30}));
    EXPECT_EQ(m_commits, 2);  // the gate's batch, then the three jobs' batch
}

}  // namespace
}  // namespace server::testing
