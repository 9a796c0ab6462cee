#include "server/sqlite/Checkpointer.h"

#include "server/ThreadName.h"

namespace server::sqlite {

namespace {

// 4 MiB of 4 KiB pages, as much as the log keeps of its file when the writer starts it afresh.
constexpr int kLongIdleLogFrames = 1024;

}  // namespace

Checkpointer::Checkpointer(Database copier, Database syncer, Pace pace)
    : m_copier(std::move(copier)),
      m_syncer(std::move(syncer)),
      m_pace(pace),
      m_copyThread([this] {
          NameThisThread("kestrune-copy");
          Repeat([this] { return Copy(); });
      }),
      m_syncThread([this] {
          NameThisThread("kestrune-sync");
          Repeat([this] { return Sync(); });
      }) {}

Checkpointer::~Checkpointer() {
    {
        const std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_copyThread.join();
    m_syncThread.join();
}

// The wait returns the stop flag, so step runs once more after the stop is seen and the
// destructor's join waits for that last pass.
template <typename Step>
void Checkpointer::Repeat(Step step) {
    bool progressed = false;
    for (bool last = false; !last;) {
        {
            std::unique_lock lock(m_lock);
            last = m_wake.wait_for(lock, progressed ? m_pace.busy : m_pace.idle, [this] { return m_stopping; });
        }
        progressed = step();
    }
}

bool Checkpointer::Copy() {
    const Result<Database::WalProgress> done = m_copier.Checkpoint();
    if (!done) {
        m_copyFailures.Note("checkpoint failed: " + done.error());
        return false;
    }
    if (done->busy) return true;  // the writer is ending a log: look again soon
    const bool nothingNew = m_copied.exchange(done->copied, std::memory_order_relaxed) == done->copied;
    // Two passes in a row with nothing new, the second an idle pace after the first: the writer
    // is idle, not merely between two batches or held up by a checkpoint of its own.
    const bool idle = nothingNew && m_nothingNewBefore && done->copied == done->logged;
    m_nothingNewBefore = nothingNew;
    if (idle && done->logged >= kLongIdleLogFrames) EmptyLog();
    return !nothingNew;
}

void Checkpointer::EmptyLog() {
    const Result<Database::WalProgress> emptied = m_copier.TruncateWal();
    if (!emptied) return m_copyFailures.Note("checkpoint failed: " + emptied.error());
    if (!emptied->busy) m_copied.store(0, std::memory_order_relaxed);
}

bool Checkpointer::Sync() {
    const int copied = Copied();
    if (copied == m_synced) return false;
    m_synced = copied;
    const Status synced = m_syncer.SyncFile();
    if (!synced) m_syncFailures.Note("checkpoint sync failed: " + synced.error());
    return synced.ok();
}

}  // namespace server::sqlite
