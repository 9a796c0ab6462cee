/*
 * Runs posted tasks on threads that share one locked queue. Tasks are taken in posting order, but
 * with several threads they may overlap and finish in another.
 */
#include "server/WorkerPool.h"

#include <algorithm>

#include "server/ThreadName.h"

namespace server {

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < std::max(1U, threads); ++i) m_threads.emplace_back([this] {
        NameThisThread("kestrune-work");
        Work();
    });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard guard(m_lock);
        // Set under the lock, so a worker cannot test the flag, miss the wake-up and then sleep
        // for good.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void WorkerPool::Post(Task task) {
    {
        const std::lock_guard guard(m_lock);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void WorkerPool::Work() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty()) return;  // stopping, and nothing left
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // Runs unlocked, so other workers can take tasks meanwhile; an exception escaping a task
        // ends the process.
        task();
    }
}

}  // namespace server
