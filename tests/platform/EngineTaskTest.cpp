/*
 * Drives an engine by hand, one 1/60 s frame at a time, and checks in which frame a coroutine task
 * goes on, and when it is stopped and its locals destroyed. The tests start a Waiter's coroutines
 * with StartTask, run frames, then compare the shared journal, where each of Waiter's notes ends
 * in the frame count at which it was written. Taking the journal empties it, so a check sees just
 * what happened since the previous one. The last test sends a real request to a loopback server
 * through the same frame loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "tests/platform/EngineProbe.h"
#include "tests/platform/LoopbackHttpServer.h"

using engine_test::Journal;
using engine_test::kFrame;
using engine_test::RunFrames;
using platform::Engine;
using platform::GameObject;
using platform::NextFrame;
using platform::Task;
using platform::WaitForSeconds;
using platform::WaitUntil;

namespace {

// Counts how many of its kind are alive, to see a stopped task's locals go.
struct Tracer {
    // A coroutine's locals live in its frame, so the count drops when the task finishes and also
    // when its frame is destroyed in the middle of a wait.
    explicit Tracer(int& alive) : m_alive(alive) { ++m_alive; }
    ~Tracer() { --m_alive; }
    // A copy would lower the count on destruction without having raised it.
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;
    int& m_alive;
};

// A component with the tasks the tests start; each notes the frame it reached each step in.
class Waiter : public platform::Component {
public:
    explicit Waiter(Journal& journal) : m_journal(journal) {}

    // The part before the first wait runs inside StartTask, which is why the test finds "begin@0"
    // before any frame has run.
    Task Seconds(float seconds) {
        Note("begin");
        co_await WaitForSeconds{seconds};
        Note("after " + std::to_string(seconds));
    }
    // The flag is held by reference, so a change made after the start is seen; the bool must
    // outlive the task.
    Task Until(const bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        Note("flag");
    }
    Task Frames(int count, int& alive) {
        // Built before the first wait, so the count is already up when StartTask returns.
        const Tracer tracer(alive);
        for (int i = 0; i < count; ++i) co_await NextFrame{};
        Note("frames");
    }
    Task StopsItself() {
        co_await NextFrame{};
        // Stopping does not cut the running step short: the note below is still written, and the
        // task ends at the co_await after it.
        StopAllTasks();
        Note("still running until the next wait");
        co_await NextFrame{};
        Note("never");
    }
    // The handle is taken by value, so the coroutine frame holds its own copy for the whole wait.
    template <typename Handle>
    Task Request(Handle request) {
        co_await platform::WaitFor(request);
        Note("done");
    }

    void Update() override {
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    void Note(const std::string& what) {
        // The count is 0 before the first frame and 1 during it.
        m_journal.Add(what + "@" + std::to_string(GetEngine().GetTime().FrameCount()));
    }

    Journal& m_journal;
};

// GoogleTest builds a new fixture for each test, so frame counts start from 0 every time.
class EngineTasks : public ::testing::Test {
protected:
    Waiter& AddWaiter(const std::string& name = "waiter") {
        return engine.CreateObject(name).AddComponent<Waiter>(journal);
    }

    Journal journal;  // before the engine: its OnDestroy calls write here
    Engine engine{engine_test::TestSetup()};
};

// Stands for an HTTP request: any handle whose IsDone() turns true.
struct FakePending {
    bool done = false;
    bool IsDone() const { return done; }
};

}  // namespace

// A wait ends on the first frame whose summed scaled time reaches it. For 0.5 s at scale 0.5, a
// frame adds 1/120 s, so the task goes on in frame 60; 0.01 s is shorter than one frame and ends
// in frame 1, as does a wait of 0 s.
TEST_F(EngineTasks, SecondWaitsEndOnTheFrameThatReachesThemInScaledTime) {
    const struct {
        float seconds;
        float scale;
        int frame;  // the frame, counted from 1, in which the task goes on
    } cases[] = {
        {0.0f, 1.0f, 1},      {2.0f, 1.0f, 120},   {0.5f, 1.0f, 30},
        {0.01f, 1.0f, 1},     {30.0f, 1.0f, 1800}, {0.5f, 0.5f, 60},
        {0.001f, 0.001f, 60},  // a paused game's near stop: 1/1000 of the pace
    };
    for (const auto& c : cases) {
        Engine fresh{engine_test::TestSetup()};
        Journal notes;
        Waiter& waiter = fresh.CreateObject("waiter").AddComponent<Waiter>(notes);
        fresh.GetTime().SetTimeScale(c.scale);
        waiter.StartTask(waiter.Seconds(c.seconds));
        EXPECT_EQ(notes.Take(), "begin@0");
        // Stops one frame short to prove the wait has not ended early; for frame 1 this runs no
        // frames at all.
        RunFrames(fresh, c.frame - 1);
        EXPECT_EQ(notes.Take(), "") << c.seconds << " s at scale " << c.scale;
        fresh.RunFrame(kFrame);
        EXPECT_EQ(notes.Take(), "after " + std::to_string(c.seconds) + "@" + std::to_string(c.frame));
    }
}

TEST_F(EngineTasks, ConditionWaitsSeeWhatUpdateDidInTheSameFrame) {
    Waiter& waiter = AddWaiter();
    bool flag = false;
    waiter.StartTask(waiter.Until(flag));
    RunFrames(engine, 3);
    // Set after three frames, so Update raises the flag in frame 4. A condition tested before
    // Update would give "flag@5" instead.
    waiter.onUpdate = [&] { flag = true; };
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "flag@4");
}

TEST_F(EngineTasks, ATaskStartedDuringAFrameFirstWaitsOnTheNextOne) {
    Waiter& waiter = AddWaiter();
    const bool alwaysTrue = true;
    waiter.onUpdate = [&] {
        waiter.StartTask(waiter.Until(alwaysTrue));
        // Makes the hook run once; otherwise each later Update would start another task. It comes
        // last because it drops this lambda and its captures.
        waiter.onUpdate = nullptr;
    };
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "");
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "flag@2");
}

TEST_F(EngineTasks, WaitsForAnyHandleThatSaysItIsDone) {
    Waiter& waiter = AddWaiter();
    auto pending = std::make_shared<FakePending>();
    waiter.StartTask(waiter.Request(pending));
    RunFrames(engine, 5);
    EXPECT_EQ(journal.Take(), "");
    // Turned between frames 5 and 6, so frame 6 is the first that can see it.
    pending->done = true;
    engine.RunFrame(kFrame);
    EXPECT_EQ(journal.Take(), "done@6");
}

TEST_F(EngineTasks, DestroyingTheOwnerStopsItsTasksAndFreesTheirLocals) {
    Waiter& waiter = AddWaiter();
    Waiter& other = AddWaiter("other");
    int alive = 0;
    waiter.StartTask(waiter.Frames(10, alive));
    other.StartTask(other.Frames(3, alive));
    EXPECT_EQ(alive, 2);
    // The count is per owner: the other waiter's task is not included.
    EXPECT_EQ(engine.GetTasks().RunningCount(waiter), 1u);
    engine.Destroy(waiter.GetGameObject());
    engine.RunFrame(kFrame);
    EXPECT_EQ(alive, 1);
    RunFrames(engine, 20);
    // The surviving task resumes in frames 1, 2 and 3 and then notes. The stopped one would have
    // written "frames@10" within these 21 frames.
    EXPECT_EQ(journal.Take(), "frames@3");
    EXPECT_EQ(alive, 0);
}

TEST_F(EngineTasks, ASceneChangeStopsTheOldScenesTasks) {
    int alive = 0;
    engine.RegisterScene("Title", [&](Engine& e) {
        Waiter& waiter = e.CreateObject("PHP").AddComponent<Waiter>(journal);
        waiter.onUpdate = [&waiter, &alive] {
            waiter.StartTask(waiter.Frames(100, alive));
            waiter.onUpdate = nullptr;
        };
    });
    engine.RegisterScene("Lobby", [](Engine&) {});
    ASSERT_TRUE(engine.StartScene("Title"));
    // The hook starts the task in an Update, so it is waiting by the time the count is read.
    RunFrames(engine, 2);
    EXPECT_EQ(alive, 1);
    engine.LoadScene(platform::SceneName{"Lobby"});
    engine.RunFrame(kFrame);
    EXPECT_EQ(alive, 0);
    // More frames than the 100 waits the task had to go through, so a task that survived the
    // change would have left a note.
    RunFrames(engine, 200);
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(EngineTasks, ATaskMayStopItselfAndRunsOnlyToItsNextWait) {
    Waiter& waiter = AddWaiter();
    waiter.StartTask(waiter.StopsItself());
    RunFrames(engine, 5);
    // Frame 1 resumes the task after its first wait. Had it gone on past the second, "never" would
    // follow from frame 2.
    EXPECT_EQ(journal.Take(), "still running until the next wait@1");
    EXPECT_EQ(engine.GetTasks().RunningCount(waiter), 0u);
}

TEST_F(EngineTasks, AnHttpRequestCompletesThroughTheFramesWithoutHoldingOneUp) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Ready());
    server.Route("/kestrune/loginAccount.php", {200, "0|999", ""});
    server.SetBehaviour(LoopbackHttpServer::Behaviour::Hold);
    Waiter& waiter = AddWaiter();
    auto request = engine.GetHttp().Get(server.Url("/kestrune/loginAccount.php"));
    waiter.StartTask(waiter.Request(request));

    // While the server holds its reply, frames keep coming and the task keeps waiting.
    for (int i = 0; i < 20; ++i) {
        // Gives the network up to 10 ms per round; without it the 20 frames could be over before
        // the request got anywhere.
        engine.GetHttp().WaitForActivity(std::chrono::milliseconds(10));
        engine.RunFrame(kFrame);
    }
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(journal.Take(), "");

    server.Release();
    bool resumed = false;
    for (int i = 0; i < 200 && !resumed; ++i) {
        // Read before the frame runs, because the frame itself may complete the request.
        const bool doneBeforeFrame = request->IsDone();
        engine.RunFrame(kFrame);
        const std::string notes = journal.Take();
        resumed = !notes.empty();
        // The pump runs after the tasks, so a task only ever sees a request done before its frame.
        if (resumed) {
            EXPECT_TRUE(doneBeforeFrame) << notes;
        }
        // Once the request is done there is nothing to wait for, and the next frame resumes the
        // task.
        if (!request->IsDone()) engine.GetHttp().WaitForActivity(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(resumed);
    EXPECT_EQ(request->Text(), "0|999");
    EXPECT_EQ(server.Requests().size(), 1u);
}
