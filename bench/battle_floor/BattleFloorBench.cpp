// A battle's frame on the wave battle's map "BaseInterrior": 30 agents from its two spawn points
// chasing a moving target, 100 ray casts and 30 character-controller moves (the goal: under
// 100 us), beside an empty frame; and building each map's navigation mesh (the goal: under
// 100 ms for the largest). The maps are the real scene files' colliders (MapLevel.h).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/battle_floor/MapLevel.h"
#include "platform/content/PlanBuild.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSetup.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"

namespace {

using platform::Vector3;

constexpr double kFrame = 1.0 / 60;
constexpr int kAgents = 30;
constexpr int kRaysPerFrame = 100;
constexpr int kWalkers = 30;

platform::EngineSetup Setup() {
    platform::EngineSetup setup;
    setup.seed = 1;
    setup.clockStart = platform::DateTime::FromParts(2024, 1, 1, 0, 0, 0);
    return setup;
}

// The map's level built into the running scene; the plan lives in the benchmark that starts it.
void BuildLevel(platform::Engine& engine, const platform::ScenePlan& level) { platform::BuildPlan(engine, level, {}); }

// The player the enemies chase: it runs round the hall, between its pillars and crates.
class CirclingTarget : public platform::Component {
public:
    void Update() override {
        m_angle += GetEngine().GetTime().DeltaTime() * 0.5f;
        GetTransform().SetPosition({std::cos(m_angle) * 12, 0, std::sin(m_angle) * 7 - 3});
    }

private:
    float m_angle = 0;
};

// An enemy: asks for the target's place every frame, as the game's chasers do.
class Chaser : public platform::Component {
public:
    explicit Chaser(const platform::Transform& target) : m_target(target) {}
    void Update() override { GetGameObject().GetComponent<platform::NavMeshAgent>()->SetDestination(m_target.GetPosition()); }

private:
    const platform::Transform& m_target;
};

// Shots and sight lines: rays from around the hall toward the target.
class Shooter : public platform::Component {
public:
    explicit Shooter(const platform::Transform& target) : m_target(target) {}
    void Update() override {
        const platform::Physics& physics = GetEngine().GetPhysics();
        const Vector3 aim = m_target.GetPosition() + Vector3{0, 1, 0};
        for (int i = 0; i < kRaysPerFrame; ++i) {
            const float angle = static_cast<float>(i) * 0.0628f;
            const Vector3 origin{std::cos(angle) * 25, 1.5f, std::sin(angle) * 13};
            if (physics.Raycast(origin, aim - origin, 60)) ++m_hits;
        }
        benchmark::DoNotOptimize(m_hits);
    }

private:
    const platform::Transform& m_target;
    long long m_hits = 0;
};

// A character the game walks itself: forward and back along a line, with a fall each frame.
class Walker : public platform::Component {
public:
    void Update() override {
        const float dt = GetEngine().GetTime().DeltaTime();
        m_time += dt;
        const float forward = std::sin(m_time) > 0 ? 3.0f : -3.0f;
        GetGameObject().GetComponent<platform::CharacterController>()->Move(Vector3{forward * dt, -9.8f * dt * dt, 0});
    }

private:
    float m_time = 0;
};

// What a battle frame holds; each part alone shows where the frame's time goes.
struct Parts {
    bool agents;
    bool rays;
    bool moves;
};

// A wave: half of it from each of the map's spawn points, the barracks' and the armoury's, in
// rows of five a little apart.
void AddChasers(platform::Engine& engine, const platform::Transform& target) {
    const Vector3 spawnPoints[] = {{-26, 0, 0}, {26, 0, 8}};
    for (int i = 0; i < kAgents; ++i) {
        platform::GameObject& enemy = engine.CreateObject("Enemy_" + std::to_string(i));
        const int inWave = i % (kAgents / 2);
        const Vector3 offset{static_cast<float>(inWave % 5) * 1.2f - 2.4f, 0, static_cast<float>(inWave / 5) * 1.2f - 1.2f};
        enemy.GetTransform().SetPosition(spawnPoints[i / (kAgents / 2)] + offset);
        enemy.AddComponent<platform::NavMeshAgent>();
        enemy.AddComponent<Chaser>(target);
    }
}

void AddWalkers(platform::Engine& engine) {
    for (int i = 0; i < kWalkers; ++i) {
        platform::GameObject& walker = engine.CreateObject("Walker_" + std::to_string(i));
        const float rows[] = {-12.5f, -5, 1};  // across the hall, clear of its cover
        walker.GetTransform().SetPosition({-15.75f + static_cast<float>(i % 10) * 3.5f, 1.1f, rows[i / 10]});
        walker.AddComponent<platform::CharacterController>();
        walker.AddComponent<Walker>();
    }
}

void BuildBattle(platform::Engine& engine, const platform::ScenePlan& level, Parts parts) {
    BuildLevel(engine, level);
    platform::GameObject& target = engine.CreateObject("Player");
    target.AddComponent<CirclingTarget>();
    if (parts.rays) target.AddComponent<Shooter>(target.GetTransform());
    if (parts.agents) AddChasers(engine, target.GetTransform());
    if (parts.moves) AddWalkers(engine);
}

void BM_EmptyFrame(benchmark::State& state) {
    platform::Engine engine(Setup());
    engine.RegisterScene("Empty", [](platform::Engine&) {});
    engine.StartScene("Empty");
    engine.RunFrame(kFrame);
    for (auto _ : state) engine.RunFrame(kFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_BattleFrame(benchmark::State& state, Parts parts) {
    const platform::Result<platform::ScenePlan> level = MapLevel("BaseInterrior");
    if (!level) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    platform::Engine engine(Setup());
    engine.RegisterScene("Battle", [&level, parts](platform::Engine& e) { BuildBattle(e, level.value(), parts); });
    engine.StartScene("Battle");
    if (engine.GetNavigation().GetMesh() == nullptr) state.SkipWithError("the level has no navigation mesh");
    for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);  // the agents under way, every Start done
    for (auto _ : state) engine.RunFrame(kFrame);
    // The agents and characters that really walk: stranded ones would be cheap and prove nothing.
    int chasing = 0;
    int grounded = 0;
    for (platform::GameObject* object : engine.GetRootObjects()) {
        const auto* agent = object->GetComponent<platform::NavMeshAgent>();
        if (agent != nullptr && agent->IsOnNavMesh() && agent->HasPath()) ++chasing;
        const auto* controller = object->GetComponent<platform::CharacterController>();
        if (controller != nullptr && controller->IsGrounded()) ++grounded;
    }
    state.counters["chasing"] = chasing;
    state.counters["grounded"] = grounded;
    state.counters["agents"] = parts.agents ? kAgents : 0;
    state.counters["rays"] = parts.rays ? kRaysPerFrame : 0;
    state.counters["moves"] = parts.moves ? kWalkers : 0;
}
BENCHMARK_CAPTURE(BM_BattleFrame, all, Parts{true, true, true})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, agents_only, Parts{true, false, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, rays_only, Parts{false, true, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, moves_only, Parts{false, false, true})->Unit(benchmark::kMicrosecond);

void BM_NavMesh(benchmark::State& state, const char* map) {
    const platform::Result<platform::ScenePlan> plan = MapLevel(map);
    if (!plan) {
        state.SkipWithError(plan.error().c_str());
        return;
    }
    platform::Engine engine(Setup());
    engine.RegisterScene("Map", [&plan](platform::Engine& e) { BuildLevel(e, plan.value()); });
    engine.StartScene("Map");
    const platform::TriangleSoup level = engine.GetPhysics().StaticGeometry();
    size_t polygons = 0;
    for (auto _ : state) {
        platform::Result<platform::NavMesh> mesh = platform::NavMesh::Build(level);
        if (!mesh) {
            state.SkipWithError(mesh.error().c_str());
            break;
        }
        polygons = mesh.value().PolygonCount();
    }
    state.counters["triangles"] = static_cast<double>(level.TriangleCount());
    state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK_CAPTURE(BM_NavMesh, Factory, "Factory")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavMesh, ShoppingMall, "ShoppingMall")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavMesh, ChinaTown, "ChinaTown")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavMesh, BaseInterrior, "BaseInterrior")->Unit(benchmark::kMillisecond);

}  // namespace
