/*
 * Owns the device's services and drives the running scene frame by frame. Builders wait in maps
 * under their names: a scene builder fills the world from StartScene or at the end of a frame in
 * which LoadScene left a request, and a template builder adds one copy per Instantiate. Both run
 * inside a World::BuildScope, so components awake only once the objects are in place. RunFrame
 * fixes the order of the steps, and each works on what the earlier ones left.
 */
#include "platform/engine/Engine.h"

#include <chrono>
#include <utility>

#include "platform/ads/SimulatedAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/clock/Clock.h"
#include "platform/device/Device.h"
#include "platform/engine/EngineSetup.h"
#include "platform/http/HttpClient.h"
#include "platform/log/DebugLog.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/settings/Settings.h"

namespace platform {

namespace {

Clock MakeClock(const std::optional<DateTime>& start) { return start ? Clock(*start) : Clock::FromSystem(); }

Random MakeRandom(const std::optional<uint64_t>& seed) { return seed ? Random(*seed) : Random::FromEntropy(); }

}  // namespace

// Defined here so that Engine.h needs only forward declarations. The unique_ptr needs the complete
// type to delete it, which is why the Engine destructor must stay in this file as well.
struct Engine::Services {
    explicit Services(EngineSetup setup)
        : settings(std::move(setup.settings)),
          device(std::move(setup.device)),
          clock(MakeClock(setup.clockStart)),
          random(MakeRandom(setup.seed)),
          http(setup.http),
          ads(std::move(setup.videoPlacements)) {}

    Settings settings;
    Device device;
    Clock clock;
    Random random;
    HttpClient http;
    SimulatedAds ads;
    AudioSystem audio;
    Navigation navigation;
    Physics physics;
};

Engine::Engine() : Engine(EngineSetup{}) {}

Engine::Engine(EngineSetup setup) : m_services(std::make_unique<Services>(std::move(setup))) {}

Engine::~Engine() {
    // Done by hand while every member is still alive. Left to member destruction, the world would
    // go after the scene maps and the scene name, which an OnDestroy can still reach through the
    // engine.
    m_world.RemoveAll();
    m_tasks.StopAll();
}

const Settings& Engine::GetSettings() const { return m_services->settings; }
Device& Engine::GetDevice() { return m_services->device; }
const Device& Engine::GetDevice() const { return m_services->device; }
Clock& Engine::GetClock() { return m_services->clock; }
Random& Engine::GetRandom() { return m_services->random; }
HttpClient& Engine::GetHttp() { return m_services->http; }
AudioSystem& Engine::GetAudio() { return m_services->audio; }
Navigation& Engine::GetNavigation() { return m_services->navigation; }
Physics& Engine::GetPhysics() { return m_services->physics; }
MobileAdsSdk& Engine::GetMobileAds() { return m_services->ads.MobileAds(); }
VideoAdsSdk& Engine::GetVideoAds() { return m_services->ads.VideoAds(); }
SimulatedAds& Engine::GetSimulatedAds() { return m_services->ads; }

// Registering a name again replaces its builder; the running scene is not touched.
void Engine::RegisterScene(std::string name, SceneBuilder builder) { m_scenes[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return m_scenes.find(name) != m_scenes.end(); }

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) {
    m_templates[std::move(path)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view path) const { return m_templates.find(path) != m_templates.end(); }

bool Engine::StartScene(std::string_view name) {
    // An empty m_sceneName means no scene has been built yet; BuildScene fills it.
    if (!HasScene(name) || !m_sceneName.empty()) return false;
    BuildScene(std::string(name));
    return true;
}

bool Engine::LoadScene(SceneName name) {
    if (!HasScene(name.value)) return false;
    // Only the name is noted, since replacing the scene here would remove objects whose code may
    // be making this call.
    m_requestedScene = std::string(name.value);
    return true;
}

void Engine::BuildScene(const std::string& name) {
    m_world.RemoveAll();  // their tasks stop with them, their agents leave the navigation
    m_services->navigation.ClearMesh();
    m_services->physics.Reset();  // the colliders have left: a fresh world for the new scene
    // Name and scene time are set before the builder runs, so code that awakes with the scene
    // already sees the new ones.
    m_sceneName = name;
    m_time.MarkSceneLoaded();
    {
        // The inner block closes the scope before the static geometry is read below; widening it
        // to the whole function would read the geometry too early.
        const World::BuildScope build(m_world);
        // The find needs no check: StartScene and LoadScene have both tested the name, and scenes
        // are never unregistered.
        m_scenes.find(name)->second(*this);
    }
    // The level's shape is known once its static boxes have awoken with the scene.
    const TriangleSoup level = m_services->physics.StaticGeometry();
    // A scene without static geometry is left with the mesh cleared above.
    if (level.TriangleCount() == 0) return;
    // BuildMesh answers with an empty text on success. A failure is only logged, and the scene
    // runs on without a mesh.
    if (const std::string failed = m_services->navigation.BuildMesh(level); !failed.empty()) {
        DebugLog::Write("scene " + name + " has no navigation mesh: " + failed);
    }
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) { return m_world.Create(std::move(name), parent); }

GameObject* Engine::Instantiate(std::string_view path) { return MakeFromTemplate(path, [](Transform&) {}); }

GameObject* Engine::Instantiate(std::string_view path, Vector3 position, Quaternion rotation, Transform* parent) {
    return MakeFromTemplate(path, [&](Transform& root) {
        root.SetPositionAndRotation(position, rotation);
        root.SetParent(parent, true);
    });
}

GameObject* Engine::MakeFromTemplate(std::string_view path, const std::function<void(Transform&)>& place) {
    const auto found = m_templates.find(path);
    if (found == m_templates.end()) return nullptr;
    // Lives until the return, so place has moved the root before the scope closes.
    const World::BuildScope build(m_world);
    GameObject& root = found->second(*this);
    place(root.GetTransform());
    return &root;
}

void Engine::Destroy(GameObject& object, float delaySeconds) {
    // The delay becomes a moment of game time: called at 12 s with 2.5, the object is due at 14.5.
    // RunFrame passes the same time to RemoveDestroyed.
    m_world.DestroyAt(object, m_time.PreciseTimeSinceStart() + delaySeconds);
}

namespace {

// Laps of real time, each written into its phase (or added to it); nothing when not timing.
class PhaseTimer {
public:
    explicit PhaseTimer(bool on) : m_on(on) {
        if (m_on) m_last = std::chrono::steady_clock::now();
    }
    void Lap(double& phase, bool add = false) {
        if (!m_on) return;
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - m_last).count();
        // Game code is timed in two laps: 2 ms of updates is assigned, replacing the last frame's
        // value, then 1 ms of contacts is added, giving 3 ms.
        phase = add ? phase + seconds : seconds;
        m_last = now;
    }

private:
    bool m_on;
    std::chrono::steady_clock::time_point m_last;
};

}  // namespace

void Engine::RunFrame(double unscaledDelta) {
    m_time.BeginFrame(unscaledDelta);
    m_services->clock.Advance(unscaledDelta);  // the clock ignores a step that is not a real one
    m_services->ads.DeliverEvents();
    m_input.Sample();
    // Starts after adverts and input, so their time is not counted; tasks and HTTP fall after the
    // last lap. The switch is read once here, so turning it on during Update takes effect on the
    // next frame.
    PhaseTimer timer(m_timePhases);
    m_world.StartAndUpdate();
    timer.Lap(m_phases.game);
    m_services->navigation.Step(m_time.DeltaTime());
    timer.Lap(m_phases.navigation);
    m_services->physics.Step(m_time.DeltaTime());
    timer.Lap(m_phases.physics);
    m_services->physics.DeliverContacts();
    timer.Lap(m_phases.game, true);
    m_tasks.ResumeDue();
    m_services->http.Pump();
    // Comes after updates, contacts and tasks, so an object that any of them destroys without
    // delay goes in this same frame.
    m_world.RemoveDestroyed(m_time.PreciseTimeSinceStart());
    // The exchange clears the request before building, so a LoadScene made while the new scene is
    // being built survives for the next frame. The temporary holding the name lives until
    // BuildScene returns.
    if (m_requestedScene) BuildScene(*std::exchange(m_requestedScene, std::nullopt));
}

}  // namespace platform
