// A battle's frame on a map-sized level: 30 agents chasing a moving target, 100 ray casts and 30
// character-controller moves (the goal: under 100 us), beside an empty frame; and building the
// navigation mesh of a level the size of the largest map (the goal: under 100 ms).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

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

// A walled floor with rows of pillars and crates across it, as the maps lay out their cover.
struct LevelShape {
    float width;
    float depth;
    int coverAcross;
    int coverDeep;
};
// The base's floor and cover (34 boxes), and the largest map's (53 boxes).
constexpr LevelShape kBase{60, 30, 6, 5};
constexpr LevelShape kLargest{50, 50, 7, 7};

void AddBox(platform::Engine& engine, const std::string& name, Vector3 position, Vector3 size) {
    platform::GameObject& box = engine.CreateObject(name);
    box.GetTransform().SetPosition(position);
    box.AddComponent<platform::StaticBox>().SetSize(size);
}

void BuildLevel(platform::Engine& engine, const LevelShape& shape) {
    const float halfWidth = shape.width / 2;
    const float halfDepth = shape.depth / 2;
    AddBox(engine, "Floor", {0, -0.5f, 0}, {shape.width, 1, shape.depth});
    AddBox(engine, "Wall_North", {0, 2.5f, halfDepth + 0.5f}, {shape.width + 1, 5, 1});
    AddBox(engine, "Wall_South", {0, 2.5f, -halfDepth - 0.5f}, {shape.width + 1, 5, 1});
    AddBox(engine, "Wall_West", {-halfWidth - 0.5f, 2.5f, 0}, {1, 5, shape.depth});
    AddBox(engine, "Wall_East", {halfWidth + 0.5f, 2.5f, 0}, {1, 5, shape.depth});
    const float stepX = shape.width / static_cast<float>(shape.coverAcross + 1);
    const float stepZ = shape.depth / static_cast<float>(shape.coverDeep + 1);
    for (int i = 1; i <= shape.coverAcross; ++i) {
        for (int j = 1; j <= shape.coverDeep; ++j) {
            const Vector3 at{-halfWidth + stepX * static_cast<float>(i), 0, -halfDepth + stepZ * static_cast<float>(j)};
            const bool pillar = (i + j) % 2 == 0;  // pillars and low crates in turn
            const std::string name = (pillar ? "Pillar_" : "Crate_") + std::to_string(i) + "_" + std::to_string(j);
            if (pillar) AddBox(engine, name, at + Vector3{0, 2.5f, 0}, {1, 5, 1});
            else AddBox(engine, name, at + Vector3{0, 0.6f, 0}, {1.5f, 1.2f, 1.5f});
        }
    }
}

// The player the enemies chase: it runs round the hall.
class CirclingTarget : public platform::Component {
public:
    void Update() override {
        m_angle += GetEngine().GetTime().DeltaTime() * 0.5f;
        GetTransform().SetPosition({std::cos(m_angle) * 12, 0, std::sin(m_angle) * 8});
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

void AddChasers(platform::Engine& engine, const platform::Transform& target) {
    for (int i = 0; i < kAgents; ++i) {
        platform::GameObject& enemy = engine.CreateObject("Enemy_" + std::to_string(i));
        enemy.GetTransform().SetPosition({-27.0f + static_cast<float>(i % 10) * 6, 0, i < 10 ? -13.0f : i < 20 ? 13.0f : 2.5f});
        enemy.AddComponent<platform::NavMeshAgent>();
        enemy.AddComponent<Chaser>(target);
    }
}

void AddWalkers(platform::Engine& engine) {
    for (int i = 0; i < kWalkers; ++i) {
        platform::GameObject& walker = engine.CreateObject("Walker_" + std::to_string(i));
        walker.GetTransform().SetPosition({-26.0f + static_cast<float>(i % 10) * 5.5f, 1.1f, -12.5f + static_cast<float>(i / 10) * 10});
        walker.AddComponent<platform::CharacterController>();
        walker.AddComponent<Walker>();
    }
}

void BuildBattle(platform::Engine& engine, Parts parts) {
    BuildLevel(engine, kBase);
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
    platform::Engine engine(Setup());
    engine.RegisterScene("Battle", [parts](platform::Engine& e) { BuildBattle(e, parts); });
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

void BM_NavMeshOfTheLargestLevel(benchmark::State& state) {
    platform::Engine engine(Setup());
    engine.RegisterScene("Largest", [](platform::Engine& e) { BuildLevel(e, kLargest); });
    engine.StartScene("Largest");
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
BENCHMARK(BM_NavMeshOfTheLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace
