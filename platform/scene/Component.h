#pragma once
// The base of everything that hangs off a scene object: behaviours, widgets, effects.
//
// Lifecycle, as the engine calls it:
//   Awake     once, when the component exists on an object that is active in the hierarchy:
//             at once when added at run time, after the whole tree is built for a scene or a
//             template, or when its object first becomes active in the hierarchy (it or a
//             parent is activated, or it moves under an active parent).
//   Start     once, at the beginning of the first frame in which it is active and enabled;
//             a component added during a frame starts on the next one.
//   Update    every frame while its object is active and it is enabled, in creation order.
//   OnDestroy when its object is removed at the end of a frame (only if Awake ran).
// The owner is attached after construction: use Awake, not the constructor, for anything that
// needs the object, the engine or tasks.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/FrameSteps.h"
#include "platform/scene/Message.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Task.h"

namespace platform {

class Engine;
class GameObject;
class Transform;

class Component : public Tracked {
public:
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *m_gameObject; }
    Transform& GetTransform() const;
    // The engine this component's object lives in: the way game code reaches scenes, time,
    // input and the device services.
    Engine& GetEngine() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsActiveAndEnabled() const;

    // Starts a task owned by this component (see Task.h).
    void StartTask(Task task);
    void StopAllTasks();

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

    // Answers a message that carries nothing.
    void AnswerMessage(const Message<>& message, std::function<void()> handler);
    // Answers a message with the value it carries ("Damage" with a float).
    template <typename Arg>
    void AnswerMessage(const Message<Arg>& message, std::type_identity_t<std::function<void(const Arg&)>> handler) {
        AddHandler(std::string(message.name), [handler = std::move(handler)](const MessageValue& value) {
            const Arg* argument = std::get_if<Arg>(&value);
            if (argument != nullptr) handler(*argument);
            return argument != nullptr;
        });
    }

private:
    friend class World;
    friend class GameObject;
    friend class StepList;
    template <typename T, typename... Args>
    friend std::unique_ptr<T> MakeComponent(Args&&... args);
    using Handler = std::function<bool(const MessageValue&)>;  // false when the value does not fit

    void AddHandler(std::string name, Handler handler);
    // Delivers a named message to this component's handlers; true when one answered it.
    bool ReceiveMessage(std::string_view name, const MessageValue& value);

    GameObject* m_gameObject = nullptr;                       // set by the engine right after construction
    size_t m_slot = 0;                                        // position in the engine's creation-order list
    FrameSteps m_steps;                                       // from its type (MakeComponent); every step when unknown
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    std::vector<std::pair<std::string, Handler>> m_handlers;  // few per component, searched in order
};

// Makes a component for GameObject::AddComponent, knowing from its type which frame steps it
// takes part in. One made any other way is visited by every step, which is only slower.
template <typename T, typename... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->Component::m_steps = kFrameStepsOf<T>;
    return component;
}

}  // namespace platform
