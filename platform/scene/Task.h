#pragma once
// Resumable tasks: coroutines that a component starts and that wait across frames.
//
//   Task PHP::WaitForRequest(std::shared_ptr<HttpRequest> request) {
//       co_await WaitFor(request);           // any handle with IsDone()
//       ParketParsing(request->Body());
//   }
//   ... StartTask(WaitForRequest(request));
//
// A task runs at once up to its first wait, then resumes in the task step of a later frame
// (never the frame it was started in). It belongs to the component that started it and is
// stopped, its locals destroyed, when that component's object is removed. Write tasks as member
// functions or free functions taking their inputs by value: a coroutine lambda's captures die
// with the lambda, before the task resumes.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;
class Time;

// Waits until this much scaled time has passed (a time scale of 0.001 makes it 1000 times longer).
struct WaitForSeconds {
    float seconds = 0;
};
// Waits until the condition holds; it is checked once per task step.
struct WaitUntil {
    std::function<bool()> condition;
};
// Waits for the next task step.
struct NextFrame {};

// Waits until a pending operation (an HTTP request, say) reports IsDone(); the handle is kept alive.
template <typename Handle>
WaitUntil WaitFor(Handle handle) {
    return WaitUntil{[handle = std::move(handle)] { return handle->IsDone(); }};
}

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the task is waiting for at its current suspension.
    struct Wait {
        double deadline = -1;               // scaled time to reach, or negative for none
        std::function<bool()> condition;    // set for WaitUntil
    };

    struct promise_type {
        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Game code does not throw; an escaping exception is a fault, not a result.
        void unhandled_exception() noexcept { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitUntil wait);
        std::suspend_always await_transform(NextFrame);

        Wait wait;
        const Time* time = nullptr;  // the engine's clock, set when the task is started
    };

    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    ~Task();

    bool IsDone() const { return !m_handle || m_handle.done(); }

private:
    friend class TaskScheduler;
    explicit Task(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

// The engine's list of running tasks, resumed in the order they were started.
class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time) : m_time(time) {}
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task up to its first wait and keeps it if it is not finished.
    void Start(const Component& owner, Task task);
    // The frame's task step: resumes every task whose wait is over.
    void ResumeDue();
    void StopOwnedBy(const Component& owner);
    // Stops the tasks of every owner for which isGone holds (one pass for many owners).
    void StopWhere(const std::function<bool(const Component&)>& isGone);
    void StopAll();
    size_t RunningCount(const Component& owner) const;

private:
    struct Entry {
        const Component* owner;  // whose removal stops the task
        Task task;
        uint64_t startFrame;     // the frame it started in is not one it resumes in
        bool stopped = false;
    };

    bool IsDue(const Entry& entry) const;
    void Resume(Entry& entry);
    void Sweep();  // drops finished and stopped tasks, when none is running

    const Time& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;  // stable addresses while tasks start tasks
    int m_running = 0;                              // depth of task steps in progress
};

}  // namespace platform
