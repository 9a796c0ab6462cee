/*
 * Keeps an object's own state and tells the world about changes to its name, tag, activity and
 * components. State is updated first and reported after, so the world sees the new values.
 * Messages go through the object to its components and, on request, up the chain of parents.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/World.h"

namespace platform {

GameObject::GameObject(World& world, uint64_t id, std::string name)
    : m_world(world), m_id(id), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::GetEngine() const { return m_world.GetEngine(); }

void GameObject::SetName(std::string name) {
    if (name == m_name) return;
    // The old name goes along because the object itself no longer holds it.
    const std::string old = std::exchange(m_name, std::move(name));
    m_world.OnRenamed(*this, old);
}

void GameObject::SetTag(std::string tag) {
    if (tag == m_tag) return;
    const std::string old = std::exchange(m_tag, std::move(tag));
    m_world.OnRetagged(*this, old);
}

void GameObject::SetLayer(int layer) {
    if (layer >= 0 && layer < kLayerCount) m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    m_activeSelf = active;
    RefreshActivity();
}

void GameObject::RefreshActivity() {
    // The whole branch is brought up to date before the world hears of it, so its callbacks do not
    // meet a half-changed tree.
    std::vector<GameObject*> flipped;
    CollectFlipped(flipped);
    if (flipped.empty()) return;
    // One flag speaks for the whole list: a descendant flips only along with its parent, in the
    // same direction.
    if (m_activeInHierarchy) {
        m_world.OnShown(flipped);
    } else {
        m_world.OnHidden(flipped);
    }
}

void GameObject::CollectFlipped(std::vector<GameObject*>& flipped) {
    const GameObject* parent = GetParent();
    // Switching an object on under an inactive parent changes only its own flag: this stays false
    // and nothing is reported.
    const bool active = m_activeSelf && (parent == nullptr || parent->m_activeInHierarchy);
    if (active == m_activeInHierarchy) return;  // nothing below it changes either
    m_activeInHierarchy = active;
    flipped.push_back(this);
    for (const Transform* child : m_transform.Children()) child->GetGameObject().CollectFlipped(flipped);
}

GameObject* GameObject::GetParent() const {
    const Transform* parent = m_transform.GetParent();
    return parent != nullptr ? &parent->GetGameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Owner and list entry are set before the world is told, so the component can already reach
    // its object and engine.
    attached.m_gameObject = this;
    m_components.push_back(std::move(component));
    m_world.OnAttached(attached);
}

bool GameObject::Deliver(std::string_view name, const MessageValue& value) {
    if (!IsActiveInHierarchy()) return false;
    bool answered = false;
    // By index: a handler may add components to this object.
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (m_components[i]->ReceiveMessage(name, value)) answered = true;
    }
    return answered;
}

bool GameObject::DeliverUpwards(std::string_view name, const MessageValue& value) {
    bool answered = false;
    // An answer does not stop the climb, and an inactive object is passed over while its parents
    // are still tried.
    for (GameObject* object = this; object != nullptr; object = object->GetParent()) {
        if (object->Deliver(name, value)) answered = true;
    }
    return answered;
}

}  // namespace platform
