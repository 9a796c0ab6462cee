/*
 * Runs queued jobs in shared transactions on one thread and reports their outcomes from another. A
 * job travels from Post into m_pending, Loop takes up to kMaxBatch of them, and RunBatch runs them
 * between BEGIN and COMMIT and then calls their publishes. The callbacks, paired with their
 * statuses, go through m_outcomes to Deliver, which calls them in order. Each hand-over has its
 * own mutex, condition variable and atomic flag; the flag only ends a spin early, while the mutex
 * guards the data. The writer thread must end before the delivery thread, or its last outcomes
 * would find nobody to tell them.
 */
#include "server/sqlite/WriteQueue.h"

#include "server/ThreadName.h"

namespace server::sqlite {

namespace {

constexpr std::size_t kMaxBatch = 256;  // bounds how long one transaction holds the file

// Falling asleep and being woken costs a thread some tens of microseconds here, and the writer's
// next job or the next batch's outcomes most often come sooner than that: each thread looks for
// its next work this long before it sleeps. Its waker then finds no sleeper to wake.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(50);

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Gives no result, since running out of time and seeing the flag are treated alike: the caller
// goes on to take its lock and test the real condition.
void SpinBriefly(const std::atomic<bool>& ready) {
    const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    while (!ready.load(std::memory_order_acquire)) {
        for (int i = 0; i < 64; ++i) CpuRelax();
        if (std::chrono::steady_clock::now() >= until) return;
    }
}

}  // namespace

Result<std::unique_ptr<WriteQueue>> WriteQueue::Start(Database& database, std::shared_mutex& commitLock, Batches batches,
                                                      Upkeep upkeep) {
    using Started = Result<std::unique_ptr<WriteQueue>>;
    Framing framing;
    const std::pair<Statement*, const char*> statements[] = {
        {&framing.begin, "BEGIN IMMEDIATE"}, {&framing.savepoint, "SAVEPOINT job"}, {&framing.release, "RELEASE job"},
        {&framing.rollbackTo, "ROLLBACK TO job"}, {&framing.commit, "COMMIT"}, {&framing.rollback, "ROLLBACK"},
    };
    // No thread exists yet, so a statement that fails to prepare just returns its error.
    for (const auto& [statement, sql] : statements) {
        Result<Statement> prepared = database.Prepare(sql);
        if (!prepared) return Started::Fail(prepared.error());
        *statement = std::move(prepared).value();
    }
    return Started::Ok(std::unique_ptr<WriteQueue>(new WriteQueue(commitLock, std::move(batches), std::move(upkeep), std::move(framing))));
}

WriteQueue::WriteQueue(std::shared_mutex& commitLock, Batches batches, Upkeep upkeep, Framing framing)
    : m_framing(std::move(framing)),
      m_commitLock(commitLock),
      m_batches(std::move(batches)),
      m_upkeep(std::move(upkeep)),
      m_delivery([this] { Deliver(); }),
      m_thread([this] { Loop(); }) {}

Status WriteQueue::Step(Statement& statement) {
    Query query = statement.Start();
    return query.Run();
}

WriteQueue::~WriteQueue() {
    {
        // Set under the lock, so that Loop cannot test its condition, miss the flag and then sleep
        // through the notification.
        const std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    {
        // Only after the join: Deliver leaves once this is set and m_outcomes is empty, and until
        // then the last batch could still add to it.
        const std::lock_guard guard(m_outcomeLock);
        m_writerEnded = true;
    }
    m_outcomeWake.notify_one();
    m_delivery.join();
}

void WriteQueue::Post(Job job, Done done) {
    {
        const std::lock_guard guard(m_lock);
        m_pending.push_back(Pending{std::move(job), std::move(done)});
        m_jobsWaiting.store(true, std::memory_order_release);
    }
    m_wake.notify_one();
}

// The callback may refer to the promise on this stack because get() holds the frame until it is
// set. A job must not call this: it would wait for a batch that its own thread has to run.
Status WriteQueue::Run(Job job) {
    std::promise<Status> outcome;
    std::future<Status> finished = outcome.get_future();
    Post(std::move(job), [&outcome](Status status) { outcome.set_value(std::move(status)); });
    return finished.get();
}

void WriteQueue::Loop() {
    NameThisThread("kestrune-writer");
    std::vector<Pending> batch;
    for (;;) {
        SpinBriefly(m_jobsWaiting);
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
            // Stopping alone does not end the loop, so jobs still queued at destruction are run
            // first.
            if (m_pending.empty()) return;  // stopping, and nothing left
            while (!m_pending.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(m_pending.front()));
                m_pending.pop_front();
            }
            // With 300 jobs waiting, 256 are taken and the flag stays true for the other 44, so
            // the next spin ends at once.
            m_jobsWaiting.store(!m_pending.empty(), std::memory_order_relaxed);
        }
        RunBatch(batch);
        batch.clear();
        if (m_upkeep) m_upkeep();
    }
}

void WriteQueue::Deliver() {
    NameThisThread("kestrune-reply");
    for (;;) {
        Outcomes outcomes;
        SpinBriefly(m_outcomesWaiting);
        {
            std::unique_lock lock(m_outcomeLock);
            m_outcomeWake.wait(lock, [this] { return m_writerEnded || !m_outcomes.empty(); });
            if (m_outcomes.empty()) return;  // the writer has ended and everything is told
            outcomes = std::move(m_outcomes.front());
            m_outcomes.pop_front();
            m_outcomesWaiting.store(!m_outcomes.empty(), std::memory_order_relaxed);
        }
        // Called without the lock, so a slow callback does not keep the writer from handing over
        // its next batch.
        for (auto& [done, outcome] : outcomes) done(std::move(outcome));
    }
}

// If the second of three jobs fails, its changes are undone and it alone is told its error, while
// the other two commit. If COMMIT then fails, all three are told COMMIT's error.
void WriteQueue::RunBatch(std::vector<Pending>& batch) {
    std::vector<Status> outcomes(batch.size(), Success());
    std::vector<Publish> publishes(batch.size());
    // A failed job is undone alone; a failed BEGIN, savepoint step or COMMIT fails the batch,
    // since what the file then holds is no longer known job by job.
    Status whole = Step(m_framing.begin);
    for (std::size_t i = 0; i < batch.size() && whole; ++i) {
        whole = Step(m_framing.savepoint);
        if (!whole) break;
        Result<Publish> ran = batch[i].job();
        if (ran) {
            publishes[i] = std::move(ran).value();
        } else {
            outcomes[i] = Status::Fail(ran.error());
            whole = Step(m_framing.rollbackTo);
        }
        // Needed after a rollback too: ROLLBACK TO undoes the changes but leaves the savepoint
        // open, and the next job would nest inside it.
        if (whole) whole = Step(m_framing.release);
    }
    std::chrono::nanoseconds committed{};
    if (whole) {
        const std::unique_lock lock(m_commitLock);
        // Read once the lock is held, so the reported duration leaves out the wait for readers.
        const auto committing = std::chrono::steady_clock::now();
        whole = Step(m_framing.commit);
        committed = std::chrono::steady_clock::now() - committing;
        for (std::size_t i = 0; whole && i < batch.size(); ++i) {
            // A failed job never filled its publish, and a successful one may return an empty one;
            // calling an empty function would throw.
            if (outcomes[i] && publishes[i]) publishes[i]();
        }
    }
    if (!whole) Step(m_framing.rollback);  // harmless when BEGIN itself failed
    using BatchOutcome = Result<std::chrono::nanoseconds>;
    m_batches(whole ? BatchOutcome::Ok(committed) : BatchOutcome::Fail(whole.error()));
    Outcomes told;
    told.reserve(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) told.emplace_back(std::move(batch[i].done), whole ? std::move(outcomes[i]) : whole);
    {
        const std::lock_guard guard(m_outcomeLock);
        m_outcomes.push_back(std::move(told));
        m_outcomesWaiting.store(true, std::memory_order_release);
    }
    m_outcomeWake.notify_one();
}

}  // namespace server::sqlite
