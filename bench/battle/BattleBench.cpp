// A frame of the wave battle on "BaseInterrior" at waves 1, 21 and 60, each reached by playing
// every wave before it as a player who kills each batch as it comes, with that wave's whole
// batch out and chasing the player (the goal: under 50 us of the game's own code, game_us, at
// wave 21; the battle floor's navigation and physics steps and the live objects beside it); and
// an empty frame of the same engine. What a long battle leaves behind is in the figure: wave
// 60's frame should stay within 1.3 times wave 21's. The game is the real one: its content, state root, battle controller,
// spawners and soldiers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "battle/PlayManager.h"
#include "battle/enemy/EnemyHealth.h"
#include "battle/waves/EnemyTypes.h"
#include "battle/weapons/BulletHit.h"
#include "content/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/xml/TextResources.h"
#include "state/DataManager.h"
#include "state/GameMode.h"
#include "state/GameState.h"
#include "state/SceneNames.h"

namespace {

constexpr double kFrame = 1.0 / 60;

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

// The battle from the lobby's choice: the scene (re)loaded with the enemy count reset as the
// loading scene does, and its first frame run.
void StartBattle(platform::Engine& engine) {
    DataManager& data = DataManager::Instance();
    data.m_nGameState = GameState::PLAY;
    data.m_nGameMode = GameMode::UNLIMIT;
    data.m_nEnemyCount = 0;
    engine.LoadScene(SceneNames::BaseInterrior);
    engine.RunFrame(kFrame);  // the scene changes between frames
    engine.RunFrame(kFrame);  // the controller starts the first wave's announcement
}

// A player who kills each soldier as it comes: a bullet of lethal damage into its body, through
// the game's own bullet path, the frame after it came out (its first frame counted it).
class Marksman {
public:
    void ShootStanding(platform::Engine& engine) {
        std::set<uint64_t> out;
        for (platform::GameObject* object : engine.GetRootObjects()) {
            const EnemyHealth* health = object->GetComponent<EnemyHealth>();
            if (health == nullptr || health->IsDead()) continue;
            if (m_out.contains(object->GetId())) {
                Shoot(engine, *object);
            } else {
                out.insert(object->GetId());
            }
        }
        m_out = std::move(out);
    }

private:
    static void Shoot(platform::Engine& engine, platform::GameObject& body) {
        platform::RaycastHit hit;
        hit.collider = body.GetComponent<platform::Collider>();
        hit.object = &body;
        hit.point = body.GetTransform().GetPosition();
        ApplyBulletHit(engine, hit, kLethal);
    }

    static constexpr float kLethal = 1e6f;
    std::set<uint64_t> m_out;  // soldiers seen after the last frame, alive
};

// Plays waves 1 to wave - 1, each batch killed as it comes, then lets the wave's whole batch out.
void PlayToBatch(platform::Engine& engine, int wave) {
    StartBattle(engine);
    const DataManager& data = DataManager::Instance();
    Marksman marksman;
    while (data.m_nWave < wave) {
        engine.RunFrame(kFrame);
        marksman.ShootStanding(engine);
    }
    while (data.m_nEnemyCount < EnemyTypes::WaveBatchSize(wave)) engine.RunFrame(kFrame);
}

// A soldier stops being steered once it sees the player; after this many frames of chasing the
// battle is played again from wave 1, so every measured frame has the whole batch on its way.
constexpr int kChasingFrames = 30;
constexpr int kRounds = 4;

// A frame at the wave given, reached by playing every wave before it.
void BM_WaveBattleFrame(benchmark::State& state) {
    const int wave = static_cast<int>(state.range(0));
    DeviceFolder folder;
    platform::Engine engine(Setup(folder));
    PrepareGame(engine);
    engine.RegisterScene("Empty", [](platform::Engine&) {});
    engine.StartScene("Empty");
    engine.TimeFramePhases(true);
    int frames = kChasingFrames;
    int fewestChasing = EnemyTypes::WaveBatchSize(wave);
    size_t mostObjects = 0;
    platform::FramePhases spent;
    for (auto _ : state) {
        if (frames == kChasingFrames) {
            state.PauseTiming();
            PlayToBatch(engine, wave);
            frames = 0;
            state.ResumeTiming();
        }
        engine.RunFrame(kFrame);
        const platform::FramePhases& phases = engine.LastFramePhases();
        spent.game += phases.game;
        spent.navigation += phases.navigation;
        spent.physics += phases.physics;
        mostObjects = std::max(mostObjects, engine.ObjectCount());
        if (++frames == kChasingFrames) fewestChasing = std::min(fewestChasing, ChasingSoldiers(engine));
    }
    state.counters["wave"] = DataManager::Instance().m_nWave;
    state.counters["soldiers"] = DataManager::Instance().m_nEnemyCount;
    state.counters["fewest_chasing"] = fewestChasing;
    state.counters["objects"] = static_cast<double>(mostObjects);
    // Per frame: the game's own code, and the battle floor's two steps.
    const auto perFrame = [&state](double seconds) { return benchmark::Counter(seconds * 1e6 / static_cast<double>(state.iterations())); };
    state.counters["game_us"] = perFrame(spent.game);
    state.counters["navigation_us"] = perFrame(spent.navigation);
    state.counters["physics_us"] = perFrame(spent.physics);
}
BENCHMARK(BM_WaveBattleFrame)->Arg(1)->Arg(21)->Arg(60)->Iterations(kChasingFrames * kRounds)->Unit(benchmark::kMicrosecond);

}  // namespace
