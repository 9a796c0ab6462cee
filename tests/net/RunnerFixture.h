#pragma once
// An engine with one scene, a loopback HTTP server, and the statics of the state root and the
// request runner reset around each test.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "net/PHP.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "state/DataManager.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/support/GameStatics.h"

class RunnerFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    RunnerFixture() {
        ResetGameStatics();
        m_engine.RegisterScene("Title", [](platform::Engine&) {});
        m_engine.RegisterScene("Lobby", [](platform::Engine&) {});
        m_engine.StartScene("Title");
    }
    ~RunnerFixture() override {
        ResetGameStatics();
    }

    // Frames until the condition holds (checked after each frame); false when it never did
    // within maxFrames. Between frames it lets pending transfers make real progress.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (m_engine.GetHttp().Pending() > 0) m_engine.GetHttp().WaitForActivity(std::chrono::milliseconds(20));
            m_engine.RunFrame(kFrame);
            if (done()) return true;
        }
        return false;
    }
    // Frames of game time only, as fast as they go: a transfer may or may not finish meanwhile.
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) m_engine.RunFrame(kFrame);
    }
    // Sends the request and runs frames until its reply has been through the runner's own step.
    void SendAndSettle(const std::string& url, bool bLog) {
        PHP& php = PHP::Instance(m_engine);
        php.SendPacket(url, bLog);
        ASSERT_TRUE(RunUntil([&] { return m_engine.GetHttp().Pending() == 0; }));
        RunFrames(2);
    }

    LoopbackHttpServer m_server;
    platform::Engine m_engine;
};
