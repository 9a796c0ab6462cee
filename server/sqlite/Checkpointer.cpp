#include "server/sqlite/Checkpointer.h"

#include "server/Log.h"

namespace server::sqlite {

Checkpointer::Checkpointer(Database database, std::chrono::milliseconds interval)
    : m_database(std::move(database)), m_interval(interval), m_thread([this] { Loop(); }) {}

Checkpointer::~Checkpointer() {
    {
        const std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void Checkpointer::Loop() {
    for (bool last = false; !last;) {
        {
            std::unique_lock lock(m_lock);
            last = m_wake.wait_for(lock, m_interval, [this] { return m_stopping; });
        }
        // PASSIVE copies what no reader still needs and never waits for the writer or a reader.
        const Status done = m_database.Execute("PRAGMA wal_checkpoint(PASSIVE)");
        if (!done) LogLine("checkpoint failed: " + done.error());
    }
}

}  // namespace server::sqlite
