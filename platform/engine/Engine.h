#pragma once
// The engine: one explicit object that holds the running scene, the clock of game time, the
// input, the resumable tasks and the device's services, and runs one frame per RunFrame.
//
// Game code reaches it from any component: GetEngine() (or GetGameObject().GetEngine()).
// There is no global instance; a test or the runner makes one Engine and drives it.
//
// A frame, in this order:
//   1. game time advances; the device clock moves on by the unscaled frame time; advert
//      events that arrived since the last frame are delivered
//   2. input is sampled
//   3. Start for components due to start, then Update of every active, enabled component,
//      in creation order
//   4. navigation agents move toward their destinations (by the scaled frame time); the
//      crowd steers every tenth of a second of game time, and between its steps each agent
//      walks on at the velocity it was given
//   5. physics: the scaled frame time is added to the time owed, and as many fixed steps of
//      Physics::kFixedDeltaTime run as it pays for (moved colliders followed, bodies moved,
//      trigger contacts found); then the trigger contacts of those steps are delivered
//   6. resumable tasks whose wait is over continue
//   7. HTTP transfers are pumped
//   8. destroyed objects are removed
//   9. a requested scene load takes effect: every object goes, the new scene is built with
//      a fresh collision world
// Objects created during a frame first update on the next one.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FramePhases.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneName.h"
#include "platform/scene/Task.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace platform {

// Builds a scene's objects, as an editor-saved scene would appear.
using SceneBuilder = std::function<void(Engine&)>;
// Builds one copy of a stored template and returns its root.
using TemplateBuilder = std::function<GameObject&(Engine&)>;

// The device's services live behind these declarations, so that code which only uses the
// scene does not compile against them; include the service's own header to call it.
struct EngineSetup;  // platform/engine/EngineSetup.h
class AudioSystem;  // platform/audio/AudioSystem.h
class Clock;
class Device;
class HttpClient;
class MobileAdsSdk;
class Navigation;  // platform/nav/Navigation.h
class Physics;     // platform/physics/Physics.h
class Random;
class Settings;
class SimulatedAds;
class VideoAdsSdk;

class Engine {
public:
    Engine();  // the default setup: this machine's clock, fresh dice, default settings and device
    explicit Engine(EngineSetup setup);
    ~Engine();  // removes every object, so OnDestroy runs
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Content: scenes by name, templates by resource path ("Enemy/Enemy_11").
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;

    // Builds the first scene at once, before any frame runs. False for an unknown name, and
    // once a scene is running (a scene then changes through LoadScene, between frames).
    bool StartScene(std::string_view name);
    // Asks for a scene; it replaces the current one at the end of the frame. The last request
    // of a frame wins. False (and nothing asked) for an unknown name.
    bool LoadScene(SceneName name);
    const std::string& GetSceneName() const { return m_sceneName; }

    // Objects.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A copy of the template at path, at the template's own place; nullptr for an unknown path.
    GameObject* Instantiate(std::string_view path);
    // The same, placed at a world position and rotation and then put under parent.
    GameObject* Instantiate(std::string_view path, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // The object and its children go at the end of the frame (after delaySeconds of game time).
    void Destroy(GameObject& object) { m_world.Destroy(object); }
    void Destroy(GameObject& object, float delaySeconds);
    // The oldest active object of that name (or tag); nullptr when none.
    GameObject* Find(std::string_view name) const { return m_world.Find(name); }
    GameObject* FindWithTag(std::string_view tag) const { return m_world.FindWithTag(tag); }
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const { return m_world.FindAllWithTag(tag); }
    // Every object of that name, active or not, oldest first.
    std::vector<GameObject*> FindAllNamed(std::string_view name) const { return m_world.FindAllNamed(name); }
    // Objects without a parent, oldest first.
    std::vector<GameObject*> GetRootObjects() const { return m_world.Roots(); }
    size_t ObjectCount() const { return m_world.ObjectCount(); }

    // Runs one frame that took unscaledDelta seconds.
    void RunFrame(double unscaledDelta);
    // Times the phases of every frame from now on; the last frame's are kept.
    void TimeFramePhases(bool on) { m_timePhases = on; }
    const FramePhases& LastFramePhases() const { return m_phases; }

    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    Input& GetInput() { return m_input; }
    const Input& GetInput() const { return m_input; }
    TaskScheduler& GetTasks() { return m_tasks; }

    // The device's services.
    const Settings& GetSettings() const;
    Device& GetDevice();
    const Device& GetDevice() const;
    Clock& GetClock();
    Random& GetRandom();
    HttpClient& GetHttp();
    // Clips, the listener and what played (recorded headless).
    AudioSystem& GetAudio();
    // The running scene's navigation mesh and agents.
    Navigation& GetNavigation();
    // The running scene's collision world: queries, bodies, trigger contacts.
    Physics& GetPhysics();
    MobileAdsSdk& GetMobileAds();
    VideoAdsSdk& GetVideoAds();
    // The advert networks as this machine has them: the runner and tests set fill and outcome.
    SimulatedAds& GetSimulatedAds();

private:
    void BuildScene(const std::string& name);
    // Builds a template copy and places it before any of its components awakes.
    GameObject* MakeFromTemplate(std::string_view path, const std::function<void(Transform&)>& place);

    struct Services;
    std::unique_ptr<Services> m_services;

    Time m_time;
    Input m_input;
    TaskScheduler m_tasks{m_time};
    World m_world{*this};  // after the tasks: objects stop their tasks as they go

    std::map<std::string, SceneBuilder, std::less<>> m_scenes;
    std::map<std::string, TemplateBuilder, std::less<>> m_templates;
    std::string m_sceneName;
    std::optional<std::string> m_requestedScene;  // applied at the end of the frame
    bool m_timePhases = false;
    FramePhases m_phases;
};

}  // namespace platform
