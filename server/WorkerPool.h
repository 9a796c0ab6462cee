#pragma once
// A fixed number of threads that run posted tasks in the order they came, so that calls which
// wait on a database do not wait on the thread that posted them. The destructor runs what is
// queued, then ends the threads.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class WorkerPool {
public:
    using Task = std::function<void()>;

    explicit WorkerPool(unsigned threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    void Post(Task task);

private:
    void Work();

    std::mutex m_lock;               // guards the two below
    std::condition_variable m_wake;  // a task came, or the pool stops
    std::deque<Task> m_tasks;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;  // last: they start once the rest exists
};

}  // namespace server
