/*
 * Owns the scene's objects and takes their components through Awake, Start, Update and OnDestroy.
 * Attaching or showing a component lists it for its next step and wakes it, or queues it while a
 * build is open. StartAndUpdate then runs the starts before the updates. Destroying only sets a
 * mark; RemoveDestroyed later calls OnDestroy on everything dying and then frees it. Component
 * slots tie this together: they are indexes into m_components, give the creation order, and are
 * renumbered after each removal.
 */
#include "platform/scene/World.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

constexpr int kMaxClearRounds = 8;  // objects made by OnDestroy while a scene goes get this many rounds

}  // namespace

World::World(Engine& engine) : m_engine(engine) {}

World::~World() = default;

GameObject& World::Create(std::string name, Transform* parent) {
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, m_nextId++, std::move(name))));
    GameObject& object = *m_objects.back();
    // With false the new object keeps its local values, so it begins at the parent's origin
    // instead of the world's.
    if (parent != nullptr) object.m_transform.SetParent(parent, false);
    m_byName.Add(object.m_name, object);
    m_byTag.Add(object.m_tag, object);
    return object;
}

GameObject* World::Find(std::string_view name) const {
    for (GameObject* object : m_byName.Lookup(name)) {
        if (object->IsActiveInHierarchy()) return object;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* object : m_byTag.Lookup(tag)) {
        if (object->IsActiveInHierarchy()) return object;
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (GameObject* object : m_byTag.Lookup(tag)) {
        if (object->IsActiveInHierarchy()) found.push_back(object);
    }
    return found;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_objects) {
        if (object->GetParent() == nullptr) roots.push_back(object.get());
    }
    return roots;
}

void World::Destroy(GameObject& object) {
    // Nothing is freed here, so callers may go on using the object until RemoveDestroyed runs.
    object.m_destroyed = true;
    m_anyDestroyed = true;
}

void World::DestroyAt(GameObject& object, double dueTime) { m_timed.push_back({&object, dueTime}); }

void World::EndBuild() {
    // Builds nest, and only the outermost end wakes the queue. The queue is moved out first, so an
    // Awake that opens another build fills a fresh one instead of the list being walked.
    if (--m_buildDepth > 0) return;
    std::vector<Component*> queue = std::exchange(m_awakeQueue, {});
    SortByCreation(queue);
    for (Component* component : queue) AwakeIfActive(*component);
}

void World::SortByCreation(std::vector<Component*>& components) {
    std::sort(components.begin(), components.end(),
              [](const Component* a, const Component* b) { return a->m_slot < b->m_slot; });
}

void World::AwakeIfActive(Component& component) {
    const GameObject& object = *component.m_gameObject;
    // A component skipped because its object is hidden stays unawoken, and OnShown tries it again.
    if (component.m_awoken || object.m_destroyed || !object.IsActiveInHierarchy()) return;
    // Set before the call, so that an Awake which hides and shows its own object does not run
    // twice.
    component.m_awoken = true;
    component.Awake();
}

StepList* World::StepFor(const Component& component) {
    const FrameSteps steps = component.m_steps;
    // A component that only starts is listed until its Start has run and then in neither list.
    if (!component.m_started) return steps.Any() ? &m_starting : nullptr;
    return steps.update ? &m_updating : nullptr;
}

void World::OnAttached(Component& component) {
    // The slot is the component's index in m_components. New ones go at the end, so comparing
    // slots compares age.
    component.m_slot = m_components.size();
    m_components.push_back(&component);
    StepList* step = StepFor(component);
    if (step != nullptr && component.m_gameObject->IsActiveInHierarchy()) step->Add(component);
    if (m_buildDepth > 0) {
        m_awakeQueue.push_back(&component);
    } else {
        AwakeIfActive(component);
    }
}

void World::OnShown(const std::vector<GameObject*>& shown) {
    // Everything is gathered before the first Awake runs, since an Awake may add components or
    // change the hierarchy. One Add for each list also merges the whole group at once instead of
    // inserting its members singly.
    std::vector<Component*> starting;
    std::vector<Component*> updating;
    std::vector<Component*> waiting;
    for (GameObject* object : shown) {
        for (const auto& component : object->m_components) {
            StepList* step = StepFor(*component);
            if (step == &m_starting) starting.push_back(component.get());
            if (step == &m_updating) updating.push_back(component.get());
            if (!component->m_awoken) waiting.push_back(component.get());
        }
    }
    m_starting.Add(std::move(starting));
    m_updating.Add(std::move(updating));
    if (m_buildDepth > 0) {
        m_awakeQueue.insert(m_awakeQueue.end(), waiting.begin(), waiting.end());
        return;
    }
    SortByCreation(waiting);
    for (Component* component : waiting) AwakeIfActive(*component);
}

void World::OnHidden(const std::vector<GameObject*>& hidden) {
    const auto takesPart = [](const auto& component) { return component->m_steps.Any(); };
    const bool anyListed = std::ranges::any_of(
        hidden, [&](const GameObject* object) { return std::ranges::any_of(object->m_components, takesPart); });
    if (!anyListed) return;  // plain widgets were never listed
    // This reads the current state, so the objects must already be inactive when OnHidden is
    // called.
    const auto isHidden = [](const Component& component) { return !component.m_gameObject->IsActiveInHierarchy(); };
    m_starting.RemoveIf(isHidden);
    m_updating.RemoveIf(isHidden);
}

void World::OnRenamed(GameObject& object, const std::string& oldName) {
    // The object already has its new name, so the old list can be found only through oldName.
    m_byName.Remove(oldName, object);
    m_byName.Add(object.m_name, object);
}

void World::OnRetagged(GameObject& object, const std::string& oldTag) {
    m_byTag.Remove(oldTag, object);
    m_byTag.Add(object.m_tag, object);
}

void World::StartAndUpdate() {
    // Components added during this step (or by a Start) wait for the next frame.
    const size_t endSlot = m_components.size();
    // With 10 components the slots are 0 to 9 and endSlot is 10; one added by a Start gets slot 10
    // and is passed over.
    RunStarts(endSlot);
    RunUpdates(endSlot);
}

void World::RunStarts(size_t endSlot) {
    m_starting.Walk(endSlot, [](Component& component) {
        // A disabled component stays in m_starting and is tried again next frame.
        if (!component.m_awoken || component.m_started || !component.IsActiveAndEnabled()) return;
        // Set before Start runs, so that a Start which hides and shows its own object gets it
        // listed for updates, not for a second start.
        component.m_started = true;
        component.Start();
    });
    // The started move on at once, so that the updates that follow see them.
    std::vector<Component*> updating;
    // The predicate also collects, which works because RemoveIf asks once about each component; a
    // second call would list it twice for updates.
    m_starting.RemoveIf([&](Component& component) {
        if (component.m_started && component.m_steps.update) updating.push_back(&component);
        return component.m_started;
    });
    m_updating.Add(std::move(updating));
}

void World::RunUpdates(size_t endSlot) {
    m_updating.Walk(endSlot, [](Component& component) {
        if (component.IsActiveAndEnabled()) component.Update();
    });
}

void World::RemoveDestroyed(double now) {
    // Entries whose object is already gone are dropped, and due ones become ordinary destroys.
    // Destroy sets flags and leaves m_timed alone, so calling it inside erase_if does not disturb
    // the pass.
    std::erase_if(m_timed, [&](const TimedDestroy& timed) {
        GameObject* object = timed.object.Get();
        if (object == nullptr) return true;
        if (!Time::HasReached(now, timed.dueTime)) return false;
        Destroy(*object);
        return true;
    });
    if (!m_anyDestroyed) return;
    SayFarewells();
    FreeDying();
    m_anyDestroyed = false;  // objects destroyed by OnDestroy went in this round too
}

void World::RemoveAll() {
    // An OnDestroy may create objects outside the dying hierarchy. They survive the current round,
    // are marked in the next, and after the last round are freed without OnDestroy.
    for (int round = 0; round < kMaxClearRounds && !m_objects.empty(); ++round) {
        for (const auto& object : m_objects) object->m_destroyed = true;
        m_anyDestroyed = false;
        SayFarewells();
        FreeDying();
    }
    // Whatever OnDestroy keeps making goes without a farewell.
    for (const auto& object : m_objects) object->m_farewell = true;
    FreeDying();
    m_timed.clear();
}

bool World::IsDying(const GameObject& object) {
    // A child dies with any marked ancestor, even if it was never marked itself.
    for (const GameObject* o = &object; o != nullptr; o = o->GetParent()) {
        if (o->m_destroyed) return true;
    }
    return false;
}

void World::SayFarewells() {
    // OnDestroy may destroy more objects or hang new ones under dying ones: go round until
    // every dying object has had its OnDestroy, exactly once, oldest first.
    for (;;) {
        std::vector<GameObject*> due;
        for (const auto& object : m_objects) {
            if (!object->m_farewell && IsDying(*object)) due.push_back(object.get());
        }
        if (due.empty()) return;
        for (GameObject* object : due) {
            // Both flags are set before OnDestroy: the first keeps the object out of the next
            // pass, the second keeps components added from now on from waking and condemns
            // whatever is hung under it.
            object->m_farewell = true;
            object->m_destroyed = true;
            // OnDestroy may add components and reallocate the vector, so the size and the element
            // are read afresh each time.
            for (size_t i = 0; i < object->m_components.size(); ++i) {
                Component& component = *object->m_components[i];
                if (component.m_awoken) component.OnDestroy();
            }
        }
    }
}

// First removes every pointer to the dying objects and their components from tasks, step lists,
// indexes and surviving parents, then frees the objects. The order matters, because the isFreed
// test reads each component's object.
void World::FreeDying() {
    const auto isFreed = [](const Component& component) { return component.GetGameObject().m_farewell; };
    m_engine.GetTasks().StopWhere(isFreed);
    m_starting.RemoveIf(isFreed);
    m_updating.RemoveIf(isFreed);
    for (const auto& object : m_objects) {
        if (!object->m_farewell) continue;
        // Slots are still valid indexes here, so each entry is cleared directly and the gaps are
        // closed in one pass below.
        for (const auto& component : object->m_components) m_components[component->m_slot] = nullptr;
        m_byName.Remove(object->m_name, *object);
        m_byTag.Remove(object->m_tag, *object);
        Transform* parent = object->m_transform.GetParent();
        if (parent != nullptr && !parent->GetGameObject().m_farewell) parent->RemoveChild(object->m_transform);
    }
    std::erase_if(m_objects, [](const auto& object) { return object->m_farewell; });
    std::erase(m_components, nullptr);
    // If slot 1 of 0, 1 and 2 was freed, the last becomes 1. Relative order is unchanged, so the
    // step lists stay sorted, but a Walk in progress would hold outdated slot numbers, so this
    // must not run inside one.
    for (size_t slot = 0; slot < m_components.size(); ++slot) m_components[slot]->m_slot = slot;
}

}  // namespace platform
