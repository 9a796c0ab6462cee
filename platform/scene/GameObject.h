#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform with children, and the
// components that give it behaviour. Objects are made by the engine (Engine::CreateObject,
// Engine::Instantiate) and removed by it at the end of the frame in which they are destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Message.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace platform {

class Engine;
class World;

class GameObject : public Tracked {
public:
    static constexpr std::string_view kUntagged = "Untagged";
    static constexpr int kLayerCount = 32;

    ~GameObject();

    Engine& GetEngine() const;
    // Creation order across the engine's life; the order Update and searches follow.
    uint64_t GetId() const { return m_id; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name);
    const std::string& GetTag() const { return m_tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int GetLayer() const { return m_layer; }
    // 0 to 31; other values are ignored.
    void SetLayer(int layer);

    bool IsActiveSelf() const { return m_activeSelf; }
    // Active itself and every parent active: only then do its components run.
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    // Destroy was called; the object goes at the end of this frame.
    bool IsDestroyed() const { return m_destroyed; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    GameObject* GetParent() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = MakeComponent<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    // A component made elsewhere (a content file's component type makes it, best with
    // MakeComponent); returns it.
    Component& AddComponent(std::unique_ptr<Component> component) {
        Component& added = *component;
        Attach(std::move(component));
        return added;
    }
    // The first component of type T (or derived from it) on this object, or nullptr.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : m_components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }
    // Searches this object, then its descendants depth first (inactive ones only on request).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Transform* child : m_transform.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    // Every T on this object and its descendants, depth first in child order.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Searches this object, then its parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr; object = object->GetParent()) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // Named messages reach the components of an active object that answer them, in component
    // order; true when at least one answered. Upwards also tries each parent in turn. The value
    // must be of the message's own type: no conversion is made.
    bool SendMessage(const Message<>& message) { return Deliver(message.name, {}); }
    template <typename Arg, typename Value>
        requires std::is_same_v<std::remove_cvref_t<Value>, Arg>
    bool SendMessage(const Message<Arg>& message, Value&& value) {
        return Deliver(message.name, MessageValue(std::forward<Value>(value)));
    }
    bool SendMessageUpwards(const Message<>& message) { return DeliverUpwards(message.name, {}); }
    template <typename Arg, typename Value>
        requires std::is_same_v<std::remove_cvref_t<Value>, Arg>
    bool SendMessageUpwards(const Message<Arg>& message, Value&& value) {
        return DeliverUpwards(message.name, MessageValue(std::forward<Value>(value)));
    }

private:
    friend class World;
    friend class Transform;
    bool Deliver(std::string_view name, const MessageValue& value);
    bool DeliverUpwards(std::string_view name, const MessageValue& value);
    GameObject(World& world, uint64_t id, std::string name);
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (const Transform* child : m_transform.Children()) child->GetGameObject().CollectInChildren(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Brings the cached activity of this object and its descendants up to date after its own
    // flag or its parent changed, and tells the world about those that flipped.
    void RefreshActivity();
    void CollectFlipped(std::vector<GameObject*>& flipped);

    World& m_world;
    const uint64_t m_id;
    std::string m_name;
    std::string m_tag{kUntagged};
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;  // kept up to date at each change: frames and searches read it all the time
    bool m_destroyed = false;         // removed at the end of the frame
    bool m_farewell = false;          // OnDestroy has been sent; the object is being freed
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;  // in the order they were added
};

}  // namespace platform
