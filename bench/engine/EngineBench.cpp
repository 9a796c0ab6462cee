// One frame of a scene with 10,000 updating behaviours (the goal: well under 1 ms), and finding
// objects by name and by tag in a scene of that size.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

constexpr int kBehaviours = 10'000;
constexpr int kGroups = 100;  // the behaviours hang under this many parents, as scene objects do
constexpr double kFrame = 1.0 / 60;

// What most of the game's behaviours do each frame: add the frame time to a timer and act on
// a threshold.
class Ticker : public platform::Component {
public:
    void Update() override {
        m_time += GetEngine().GetTime().DeltaTime();
        if (m_time > 1.0f) {
            m_time = 0;
            ++m_ticks;
        }
    }
    int Ticks() const { return m_ticks; }

private:
    float m_time = 0;
    int m_ticks = 0;
};

platform::EngineSetup Setup() {
    platform::EngineSetup setup;
    setup.seed = 1;
    setup.clockStart = platform::DateTime::FromParts(2024, 1, 1, 0, 0, 0);
    return setup;
}

// A scene of kBehaviours objects named "object_N", tagged "Enemy" every tenth.
void BuildScene(platform::Engine& engine) {
    std::vector<platform::Transform*> groups;
    for (int g = 0; g < kGroups; ++g) groups.push_back(&engine.CreateObject("group_" + std::to_string(g)).GetTransform());
    for (int i = 0; i < kBehaviours; ++i) {
        platform::GameObject& object = engine.CreateObject("object_" + std::to_string(i), groups[i % kGroups]);
        if (i % 10 == 0) object.SetTag("Enemy");
        object.AddComponent<Ticker>();
    }
}

void BM_FrameOf10000Behaviours(benchmark::State& state) {
    platform::Engine engine(Setup());
    BuildScene(engine);
    engine.RunFrame(kFrame);  // every Start out of the way
    for (auto _ : state) engine.RunFrame(kFrame);
    state.counters["behaviours"] = kBehaviours;
}
BENCHMARK(BM_FrameOf10000Behaviours)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    platform::Engine engine(Setup());
    BuildScene(engine);
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) names.push_back("object_" + std::to_string(i * 157 % kBehaviours));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Find(names[next]));
        next = (next + 1) % names.size();
    }
}
BENCHMARK(BM_FindByName);

void BM_FindByNameThatIsMissing(benchmark::State& state) {
    platform::Engine engine(Setup());
    BuildScene(engine);
    for (auto _ : state) benchmark::DoNotOptimize(engine.Find("UI Root"));
}
BENCHMARK(BM_FindByNameThatIsMissing);

void BM_FindWithTag(benchmark::State& state) {
    platform::Engine engine(Setup());
    BuildScene(engine);
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindWithTag("Enemy"));
}
BENCHMARK(BM_FindWithTag);

}  // namespace
