#pragma once
// The objects of the running scene and their lifecycle: creation order, Awake, Start and
// Update passes, searches, and removal at the end of the frame. The engine owns one World;
// game code reaches it through the Engine's object functions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/NameIndex.h"
#include "platform/scene/Ref.h"
#include "platform/scene/StepList.h"

namespace platform {

class Component;
class Engine;
class GameObject;
class Transform;

class World {
public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& GetEngine() const { return m_engine; }

    GameObject& Create(std::string name, Transform* parent);
    // The first active object of that name, oldest first.
    GameObject* Find(std::string_view name) const;
    const std::vector<GameObject*>& FindAllNamed(std::string_view name) const { return m_byName.Lookup(name); }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return m_objects.size(); }

    // Marks the object and its children for removal at the end of the frame.
    void Destroy(GameObject& object);
    // The same once game time reaches dueTime (scaled seconds since start).
    void DestroyAt(GameObject& object, double dueTime);

    // While a build is open (a scene or a template being made), new components wait for
    // their Awake until the whole tree exists and its fields are set; builds nest.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : m_world(world) { ++m_world.m_buildDepth; }
        ~BuildScope() { m_world.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& m_world;
    };

    // The frame's behaviour step: Start for those due, then Update, for the components that
    // existed when the frame began. Only components on active objects that take part in a step
    // are visited, so hidden screens and plain widgets cost nothing.
    void StartAndUpdate();
    // The frame's removal step, timed destroys included.
    void RemoveDestroyed(double now);
    // Removes every object (a scene change, or the engine shutting down).
    void RemoveAll();

    // Called by GameObject.
    void OnAttached(Component& component);
    // The objects whose activity in the hierarchy flipped, a subtree's worth in one change.
    void OnShown(const std::vector<GameObject*>& shown);
    void OnHidden(const std::vector<GameObject*>& hidden);
    void OnRenamed(GameObject& object, const std::string& oldName);
    void OnRetagged(GameObject& object, const std::string& oldTag);

private:
    struct TimedDestroy {
        Ref<GameObject> object;
        double dueTime;
    };

    void EndBuild();
    static void SortByCreation(std::vector<Component*>& components);
    void AwakeIfActive(Component& component);
    // The step list a component on an active object belongs in, or null when no step needs it.
    StepList* StepFor(const Component& component);
    void RunStarts(size_t endSlot);
    void RunUpdates(size_t endSlot);
    static bool IsDying(const GameObject& object);  // destroyed itself or under a destroyed parent
    void SayFarewells();
    void FreeDying();

    Engine& m_engine;
    uint64_t m_nextId = 1;
    std::vector<std::unique_ptr<GameObject>> m_objects;  // creation order
    std::vector<Component*> m_components;                // creation order; null once removed
    std::vector<Component*> m_awakeQueue;                // waiting for the open build to close
    StepList m_starting;                                 // on active objects, not started yet
    StepList m_updating;                                 // on active objects, started, with an Update of their own
    bool m_anyDestroyed = false;                         // Destroy was called since the last removal
    std::vector<TimedDestroy> m_timed;
    NameIndex m_byName;
    NameIndex m_byTag;
    int m_buildDepth = 0;
};

}  // namespace platform
