// A frame of the wave battle on "BaseInterrior" at wave 21, the whole batch of ten soldiers out
// and chasing the player (the goal: under 50 us of the game's own code, game_us; the battle
// floor's navigation and physics steps beside it), and an empty frame of the same engine.
// The game is the real one: its content, state root, battle controller, spawners and soldiers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/PlayManager.h"
#include "battle/enemy/EnemyHealth.h"
#include "content/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/xml/TextResources.h"
#include "state/DataManager.h"
#include "state/GameMode.h"
#include "state/GameState.h"
#include "state/SceneNames.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWave = 21;

// A device folder of its own, gone with the benchmark.
struct DeviceFolder {
    DeviceFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~DeviceFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

platform::EngineSetup Setup(const DeviceFolder& folder) {
    platform::EngineSetup setup;
    setup.settings = platform::Settings::Load(platform::TextResources::Default().Root() / "settings.ini",
                                              {{"save.dir", folder.path.string()}, {"server.url", "http://127.0.0.1:9/kestrune/"}})
                         .value();
    setup.device.SetPersistentDataPath(folder.path);
    setup.seed = 1;
    setup.clockStart = platform::DateTime::FromParts(2024, 1, 1, 0, 0, 0);
    return setup;
}

int ChasingSoldiers(const platform::Engine& engine) {
    int chasing = 0;
    for (platform::GameObject* object : engine.GetRootObjects()) {
        const auto* agent = object->GetComponent<platform::NavMeshAgent>();
        if (object->GetComponent<EnemyHealth>() != nullptr && agent != nullptr && agent->IsActiveAndEnabled()) ++chasing;
    }
    return chasing;
}

void BM_EmptyFrame(benchmark::State& state) {
    DeviceFolder folder;
    platform::Engine engine(Setup(folder));
    engine.RegisterScene("Empty", [](platform::Engine&) {});
    engine.StartScene("Empty");
    engine.RunFrame(kFrame);
    for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The battle from the lobby's choice to the moment its wave-21 batch is out: the scene (re)loaded
// with the enemy count reset as the loading scene does, the first announcement let run with the
// wave number at 21, and the ten soldiers released one by one.
void StartBatch(platform::Engine& engine) {
    DataManager& data = DataManager::Instance();
    data.m_nGameState = GameState::PLAY;
    data.m_nGameMode = GameMode::UNLIMIT;
    data.m_nEnemyCount = 0;
    engine.LoadScene(SceneNames::BaseInterrior);
    engine.RunFrame(kFrame);  // the scene changes between frames
    engine.RunFrame(kFrame);  // the controller starts the first wave's announcement
    data.m_nWave = kWave;
    const double start = engine.GetTime().PreciseTimeSinceStart();
    while (engine.GetTime().PreciseTimeSinceStart() < start + 4.8) engine.RunFrame(kFrame);
}

// A soldier stops being steered once it sees the player; after this many frames of chasing the
// battle starts over, so every measured frame has the whole batch on its way.
constexpr int kChasingFrames = 30;

void BM_WaveBattleFrame(benchmark::State& state) {
    DeviceFolder folder;
    platform::Engine engine(Setup(folder));
    PrepareGame(engine);
    engine.RegisterScene("Empty", [](platform::Engine&) {});
    engine.StartScene("Empty");
    engine.TimeFramePhases(true);
    int frames = kChasingFrames;
    int fewestChasing = kWave;
    platform::FramePhases spent;
    for (auto _ : state) {
        if (frames == kChasingFrames) {
            state.PauseTiming();
            StartBatch(engine);
            frames = 0;
            state.ResumeTiming();
        }
        engine.RunFrame(kFrame);
        const platform::FramePhases& phases = engine.LastFramePhases();
        spent.game += phases.game;
        spent.navigation += phases.navigation;
        spent.physics += phases.physics;
        if (++frames == kChasingFrames) fewestChasing = std::min(fewestChasing, ChasingSoldiers(engine));
    }
    state.counters["wave"] = DataManager::Instance().m_nWave;
    state.counters["soldiers"] = DataManager::Instance().m_nEnemyCount;
    state.counters["fewest_chasing"] = fewestChasing;
    // Per frame: the game's own code (the goal's figure), and the battle floor's two steps.
    const auto perFrame = [&state](double seconds) { return benchmark::Counter(seconds * 1e6 / static_cast<double>(state.iterations())); };
    state.counters["game_us"] = perFrame(spent.game);
    state.counters["navigation_us"] = perFrame(spent.navigation);
    state.counters["physics_us"] = perFrame(spent.physics);
}
BENCHMARK(BM_WaveBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
