/*
 * Passes a component's requests on to its object and engine, and keeps its message handlers.
 * Everything that goes through the object needs the owner attached first.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

Transform& Component::GetTransform() const { return m_gameObject->GetTransform(); }

Engine& Component::GetEngine() const { return m_gameObject->GetEngine(); }

bool Component::IsActiveAndEnabled() const { return m_enabled && m_gameObject->IsActiveInHierarchy(); }

void Component::StartTask(Task task) { GetEngine().GetTasks().Start(*this, std::move(task)); }

void Component::StopAllTasks() { GetEngine().GetTasks().StopOwnedBy(*this); }

// Each handler under the name runs, even after one has answered; the result only tells whether at
// least one accepted the value.
bool Component::ReceiveMessage(std::string_view name, const MessageValue& value) {
    bool answered = false;
    // By index and on a copy: a handler may answer one more message, which moves the list.
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers[i].first != name) continue;
        const Handler handler = m_handlers[i].second;
        if (handler(value)) answered = true;
    }
    return answered;
}

void Component::AnswerMessage(const Message<>& message, std::function<void()> handler) {
    // Wrapped to fit the common handler type: the value is ignored, so a message of this name
    // counts as answered whatever it carries.
    AddHandler(std::string(message.name), [handler = std::move(handler)](const MessageValue&) {
        handler();
        return true;
    });
}

void Component::AddHandler(std::string name, Handler handler) {
    m_handlers.emplace_back(std::move(name), std::move(handler));
}

}  // namespace platform
