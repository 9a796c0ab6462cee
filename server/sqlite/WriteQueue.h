#pragma once
// Every write of the embedded store runs on one thread, and the writes that queue up while a
// transaction commits go together into the next one, each inside its own savepoint: a commit
// costs the same for one write as for a hundred, so this is what lets writes scale.
//
// A job returns what to publish once its batch is durable (the rank index change); publishing
// happens under the commit lock, exclusively, right after COMMIT, so a reader holding the lock
// shared sees the file and the published state agree. The outcomes are then handed to a second
// thread that tells each caller, so that waking the callers never delays the next batch.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "server/Result.h"
#include "server/sqlite/Sqlite.h"

namespace server::sqlite {

class WriteQueue {
public:
    using Publish = std::function<void()>;  // may be empty
    using Job = std::function<Result<Publish>()>;
    using Done = std::function<void(Status)>;  // told the outcome after COMMIT, on the queue's delivery thread

    // Told each batch's outcome as a whole, before its callers are: its COMMIT's duration, or why
    // its BEGIN, a savepoint step or its COMMIT failed.
    using Batches = std::function<void(const Result<std::chrono::nanoseconds>&)>;
    using Upkeep = std::function<void()>;  // runs on the queue's thread after each batch, outside any transaction

    // Fails when the statements that frame a batch cannot be prepared.
    static Result<std::unique_ptr<WriteQueue>> Start(Database& database, std::shared_mutex& commitLock, Batches batches,
                                                     Upkeep upkeep);
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;
    ~WriteQueue();  // runs what is queued, then ends the thread

    // Queues the job; done learns whether it and its batch's commit succeeded. Done must be quick
    // (it delays the outcomes behind it) and may not queue another job and wait for it.
    void Post(Job job, Done done);

    // Post, and wait for the outcome.
    Status Run(Job job);

private:
    struct Pending {
        Job job;
        Done done;
    };

    // The statements that frame a batch, prepared once: they run for every job.
    struct Framing {
        Statement begin, savepoint, release, rollbackTo, commit, rollback;
    };

    WriteQueue(std::shared_mutex& commitLock, Batches batches, Upkeep upkeep, Framing framing);
    using Outcomes = std::vector<std::pair<Done, Status>>;

    void Loop();
    void RunBatch(std::vector<Pending>& batch);
    void Deliver();
    static Status Step(Statement& statement);

    Framing m_framing;                  // likewise
    std::shared_mutex& m_commitLock;    // taken exclusively from COMMIT to the last publish
    Batches m_batches;
    Upkeep m_upkeep;
    std::mutex m_lock;                  // guards the two below
    std::condition_variable m_wake;     // a job came, or the queue stops
    std::deque<Pending> m_pending;
    bool m_stopping = false;
    std::atomic<bool> m_jobsWaiting{false};  // m_pending is not empty; read unlocked, to spin on
    std::mutex m_outcomeLock;              // guards the two below
    std::condition_variable m_outcomeWake;  // outcomes came, or the writer has ended
    std::deque<Outcomes> m_outcomes;
    std::atomic<bool> m_outcomesWaiting{false};  // m_outcomes is not empty; likewise
    bool m_writerEnded = false;
    std::thread m_delivery;  // declared after what they use: they start once it exists
    std::thread m_thread;
};

}  // namespace server::sqlite
