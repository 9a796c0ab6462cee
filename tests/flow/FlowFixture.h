#pragma once
// An engine with the game's own scenes on a described device: a scratch folder for its files,
// a fixed clock and seed, and a loopback HTTP server as the game server (404 to everything
// unless a test routes a reply). The debug log is collected in m_log. The state root and the
// request runner are reset around each test, as a new process would have them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/GameScenes.h"
#include "flow/StateRoot.h"
#include "net/PHP.h"
#include "platform/clock/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/log/DebugLog.h"
#include "platform/xml/TextResources.h"
#include "state/DataManager.h"
#include "tests/platform/LoopbackHttpServer.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/GameStatics.h"

struct DeviceFacts {
    int language = 10;
    platform::ScreenSize screen{1920, 1080};
    std::string identifier = "device-under-test";
};

class FlowFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    FlowFixture() {
        ResetGameStatics();
        platform::DebugLog::SetSink([this](std::string_view line) { m_log += std::string(line) + '\n'; });
    }
    ~FlowFixture() override {
        m_engine.reset();
        ResetGameStatics();
        platform::DebugLog::SetSink({});
    }

    // The engine of this test, with every scene of the game registered; no scene runs yet.
    platform::Engine& MakeEngine(const DeviceFacts& facts = {}) {
        platform::EngineSetup setup;
        setup.settings = platform::Settings::Load(platform::TextResources::Default().Root() / "settings.ini",
                                                  {{"save.dir", m_folder.Path().string()},
                                                   {"server.url", m_server.Url("/kestrune/")}})
                             .value();
        setup.device.SetUniqueIdentifier(facts.identifier);
        setup.device.SetSystemLanguage(facts.language);
        setup.device.SetResolution(facts.screen.width, facts.screen.height, true);
        setup.device.SetPersistentDataPath(m_folder.Path());
        setup.clockStart = platform::ParseLocalDateTime("2024-05-01 09:00:00").value();
        setup.seed = 7;
        m_engine = std::make_unique<platform::Engine>(std::move(setup));
        PrepareGame(*m_engine);
        return *m_engine;
    }
    platform::Engine& Start(const std::string& scene, const DeviceFacts& facts = {}) {
        platform::Engine& engine = MakeEngine(facts);
        EXPECT_TRUE(engine.StartScene(scene));
        return engine;
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) m_engine->RunFrame(kFrame);
    }
    // Frames until that much game time has passed since the start.
    void RunUntil(double seconds) {
        while (m_engine->GetTime().PreciseTimeSinceStart() + 1e-9 < seconds) m_engine->RunFrame(kFrame);
    }
    // Runs frames until the scene changes; the game time it changed at, or a negative number.
    double TimeOfSceneChange(double limitSeconds) {
        const std::string scene = m_engine->GetSceneName();
        while (m_engine->GetTime().PreciseTimeSinceStart() < limitSeconds) {
            m_engine->RunFrame(kFrame);
            if (m_engine->GetSceneName() != scene) return m_engine->GetTime().PreciseTimeSinceStart();
        }
        return -1;
    }
    // Whether the named object is there and active in the hierarchy.
    bool Shows(const std::string& name) const {
        for (const platform::GameObject* object : m_engine->FindAllNamed(name)) {
            if (object->IsActiveInHierarchy()) return true;
        }
        return false;
    }

    ScratchFolder m_folder{"kestrune-flow"};
    LoopbackHttpServer m_server;
    std::unique_ptr<platform::Engine> m_engine;
    std::string m_log;  // the debug log's lines
};
