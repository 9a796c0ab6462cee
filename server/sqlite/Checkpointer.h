#pragma once
// Copies the write-ahead log back into the database file from a thread of its own, so that the
// slow part of WAL (writing pages home and syncing the file) never sits inside a commit. The
// writer connection has its automatic checkpoints turned off while this runs.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/sqlite/Sqlite.h"

namespace server::sqlite {

class Checkpointer {
public:
    Checkpointer(Database database, std::chrono::milliseconds interval);
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;
    ~Checkpointer();  // one last checkpoint, then the thread ends

private:
    void Loop();

    Database m_database;  // its own connection, used by its thread alone
    const std::chrono::milliseconds m_interval;
    std::mutex m_lock;               // guards m_stopping
    std::condition_variable m_wake;  // the stop
    bool m_stopping = false;
    std::thread m_thread;  // declared last: starts once the rest exists
};

}  // namespace server::sqlite
