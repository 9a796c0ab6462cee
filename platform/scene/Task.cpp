/*
 * Carries coroutines from frame to frame: a co_await stores a wait in the promise and suspends,
 * and the scheduler's task step polls that wait and resumes the coroutine when it is over.
 * Stopping a task only marks its entry. Sweep later destroys marked and finished entries, and only
 * when m_running is zero, so a running task can start or stop tasks, even itself.
 */
#include "platform/scene/Task.h"

#include <algorithm>
#include <utility>

#include "platform/time/Time.h"

namespace platform {

std::suspend_always Task::promise_type::await_transform(WaitForSeconds wait) {
    // The wait becomes an absolute deadline: 1.5 seconds asked for at 12.0 gives 13.5.
    this->wait = Wait{time->PreciseTimeSinceStart() + wait.seconds, {}};
    return {};
}

std::suspend_always Task::promise_type::await_transform(WaitUntil wait) {
    this->wait = Wait{-1, std::move(wait.condition)};
    return {};
}

std::suspend_always Task::promise_type::await_transform(NextFrame) {
    this->wait = Wait{};
    return {};
}

Task::Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Task::~Task() {
    if (m_handle) m_handle.destroy();
}

void TaskScheduler::Start(const Component& owner, Task task) {
    if (task.IsDone()) return;
    // A new task is suspended before its first statement, so the clock is in place before a
    // WaitForSeconds can read it.
    task.m_handle.promise().time = &m_time;
    m_entries.push_back(std::make_unique<Entry>(Entry{&owner, std::move(task), m_time.FrameCount()}));
    Resume(*m_entries.back());
}

void TaskScheduler::ResumeDue() {
    ++m_running;
    const uint64_t frame = m_time.FrameCount();
    // Tasks started during this step start in it and wait for the next one.
    const size_t count = m_entries.size();
    // A resumed task may append entries and make the vector reallocate, hence the index. The
    // raised m_running keeps Sweep from removing entries, so indexes below count stay valid. A
    // task started in frame 10 is passed over until frame 11.
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.stopped && !entry.task.IsDone() && entry.startFrame < frame && IsDue(entry)) Resume(entry);
    }
    --m_running;
    Sweep();
}

bool TaskScheduler::IsDue(const Entry& entry) const {
    const Task::Wait& wait = entry.task.m_handle.promise().wait;
    // A condition decides alone; the deadline counts only when there is none.
    if (wait.condition) return wait.condition();
    return Time::HasReached(m_time.PreciseTimeSinceStart(), wait.deadline);
}

void TaskScheduler::Resume(Entry& entry) {
    ++m_running;
    // Cleared before resuming, because the coroutine stores its next wait during resume(). This
    // also releases whatever the old condition captured.
    entry.task.m_handle.promise().wait = Task::Wait{};
    entry.task.m_handle.resume();
    --m_running;
    Sweep();
}

void TaskScheduler::StopOwnedBy(const Component& owner) {
    StopWhere([&](const Component& candidate) { return &candidate == &owner; });
}

void TaskScheduler::StopWhere(const std::function<bool(const Component&)>& isGone) {
    for (const auto& entry : m_entries) {
        // The owner is dereferenced here, so tasks must be stopped before their component is
        // freed.
        if (isGone(*entry->owner)) entry->stopped = true;
    }
    Sweep();
}

void TaskScheduler::StopAll() {
    for (const auto& entry : m_entries) entry->stopped = true;
    Sweep();
}

size_t TaskScheduler::RunningCount(const Component& owner) const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return entry->owner == &owner && !entry->stopped && !entry->task.IsDone();
    }));
}

void TaskScheduler::Sweep() {
    if (m_running > 0) return;  // a running coroutine must not lose its frame under it
    std::erase_if(m_entries, [](const auto& entry) { return entry->stopped || entry->task.IsDone(); });
}

}  // namespace platform
