// One frame of a scene with 10,000 updating behaviours (the goal: well under 1 ms), one frame of
// a lobby-sized screen alone and of ten of them with nine hidden (the goal: within 1.2 x of the
// one screen), and finding objects by name and by tag in a scene of 10,000 objects.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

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

constexpr int kScreenPanels = 20;        // a screen's widgets sit in panels, as a lobby lays them out
constexpr int kWidgetsPerPanel = 50;     // 1,000 widgets a screen
constexpr int kBehavioursPerScreen = 6;  // the screen's controller, a clock, blinking and scrolling text

// A screen as the lobby has them: a root, panels of labels and sprites with a button each, and
// a handful of behaviours that update every frame.
platform::GameObject& BuildScreen(platform::Engine& engine, int screen) {
    platform::GameObject& root = engine.CreateObject("Screen_" + std::to_string(screen));
    for (int p = 0; p < kScreenPanels; ++p) {
        platform::GameObject& panel = engine.CreateObject("panel_" + std::to_string(p), &root.GetTransform());
        for (int w = 0; w < kWidgetsPerPanel; ++w) {
            platform::GameObject& widget = engine.CreateObject("widget_" + std::to_string(w), &panel.GetTransform());
            if (w == 0) {
                widget.AddComponent<platform::Button>();
            } else if (w % 2 == 0) {
                widget.AddComponent<platform::Label>().SetText("Gold 1,200");
            } else {
                widget.AddComponent<platform::Sprite>().SetSpriteName("icon_gold");
            }
        }
        if (p < kBehavioursPerScreen) panel.AddComponent<Ticker>();
    }
    return root;
}

// Times the frames of screenCount screens, all hidden but the first.
void RunScreens(benchmark::State& state, int screenCount) {
    platform::Engine engine(Setup());
    for (int s = 0; s < screenCount; ++s) BuildScreen(engine, s).SetActive(s == 0);
    engine.RunFrame(kFrame);  // every Start out of the way
    for (auto _ : state) engine.RunFrame(kFrame);
    state.counters["widgets"] = screenCount * kScreenPanels * kWidgetsPerPanel;
}

void BM_OneScreen(benchmark::State& state) { RunScreens(state, 1); }
BENCHMARK(BM_OneScreen)->Unit(benchmark::kMicrosecond);

void BM_TenScreensNineHidden(benchmark::State& state) { RunScreens(state, 10); }
BENCHMARK(BM_TenScreensNineHidden)->Unit(benchmark::kMicrosecond);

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
