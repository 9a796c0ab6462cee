#pragma once
// Copies the write-ahead log back into the database file from a thread of its own, so that the
// slow part of WAL (writing pages home and syncing the file) never sits inside a commit. The
// writer connection makes no automatic checkpoints while this runs.
//
// Under a steady load the copy never catches up with the log's end, and SQLite starts a log
// afresh only once all of it is copied and the file synced, so the writer finishes the job now
// and then (see SqliteStore). Two threads keep what is left for it small: one copies, one syncs
// the file behind it (SQLite syncs only at a copy that reaches the log's end, which under load
// none does, so the pages would otherwise pile up for the writer to sync).
//
// A long log that two passes in a row find wholly copied, with nothing new (the writer idle), is
// emptied, and its file cut to nothing: a quiet server keeps no large log on the disk.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/RateLimitedLog.h"
#include "server/sqlite/Sqlite.h"

namespace server::sqlite {

class Checkpointer {
public:
    struct Pace {
        std::chrono::milliseconds busy;  // between passes while the log grows
        std::chrono::milliseconds idle;  // after a pass that found nothing new
    };
    // Two connections to one file: one copies, one syncs.
    Checkpointer(Database copier, Database syncer, Pace pace);
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;
    ~Checkpointer();  // one last checkpoint, then the threads end

    // The log's frames copied as of the last pass; from any thread. Counts from the log's start,
    // so it runs ahead of a log started afresh until the next pass.
    int Copied() const { return m_copied.load(std::memory_order_relaxed); }

private:
    // Runs step at the pace until the stop; step tells whether it did something.
    template <typename Step>
    void Repeat(Step step);
    bool Copy();
    bool Sync();
    void EmptyLog();

    Database m_copier;  // each used by its own thread alone
    Database m_syncer;
    const Pace m_pace;
    std::atomic<int> m_copied{0};
    int m_synced = 0;  // what m_copied was at the last sync; the sync thread's
    bool m_nothingNewBefore = false;  // the copy thread's: its last pass found nothing new
    RateLimitedLog m_copyFailures;  // a full disk fails every pass
    RateLimitedLog m_syncFailures;
    std::mutex m_lock;               // guards m_stopping
    std::condition_variable m_wake;  // the stop
    bool m_stopping = false;
    std::thread m_copyThread;  // declared last: they start once the rest exists
    std::thread m_syncThread;
};

}  // namespace server::sqlite
