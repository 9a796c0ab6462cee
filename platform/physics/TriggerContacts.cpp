/*
 * Turns the contact manifolds of each step into enter, stay and exit events by comparing two
 * sorted pair lists, the last step's and this one's. Update gathers the touching pairs, merges the
 * two lists and queues one event per pair; Deliver later tells the listeners on both objects. The
 * pair lists hold raw pointers, so Forget has to drop a leaving collider's pairs before the next
 * Update reads them, while queued events hold Refs that Deliver checks first.
 */
#include "platform/physics/TriggerContacts.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/TriggerListener.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

Collider* ColliderOf(const btCollisionObject* object) { return static_cast<Collider*>(object->getUserPointer()); }

// Bullet keeps a manifold while two shapes are merely close, so its existence proves nothing: a
// positive distance is a gap, zero or less is contact.
bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= 0.0f) return true;
    }
    return false;
}

}  // namespace

void TriggerContacts::CollectTouching(btDispatcher& dispatcher) {
    m_now.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        Collider* a = ColliderOf(manifold.getBody0());
        Collider* b = ColliderOf(manifold.getBody1());
        if (a == nullptr || b == nullptr || !(a->IsTrigger() || b->IsTrigger())) continue;
        if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled() || !Touching(manifold)) continue;
        uint64_t serialA = a->m_body->serial;
        uint64_t serialB = b->m_body->serial;
        // The pointers swap along with the serials, so serials 7 and 3 give the pair 3-7 whichever
        // body Bullet lists first.
        if (serialB < serialA) {
            std::swap(a, b);
            std::swap(serialA, serialB);
        }
        m_now.push_back({serialA, serialB, a, b});
    }
    // Sorting brings equal pairs together for std::unique, and the merge in Update needs a sorted
    // list without duplicates.
    std::sort(m_now.begin(), m_now.end());
    m_now.erase(std::unique(m_now.begin(), m_now.end()), m_now.end());
}

void TriggerContacts::Update(btDispatcher& dispatcher) {
    CollectTouching(dispatcher);
    auto before = m_touching.begin();
    auto now = m_now.begin();
    while (before != m_touching.end() || now != m_now.end()) {
        // With 1-2 and 1-5 before and 1-5 and 2-3 now, this queues exit 1-2, stay 1-5, enter 2-3.
        // The end tests come first so that no end iterator is read.
        if (now == m_now.end() || (before != m_touching.end() && *before < *now)) {
            Queue(Kind::Exit, *before++);
        } else if (before == m_touching.end() || *now < *before) {
            Queue(Kind::Enter, *now++);
        } else {
            Queue(Kind::Stay, *now++);
            ++before;
        }
    }
    std::swap(m_touching, m_now);
}

void TriggerContacts::Forget(const Collider& collider) {
    // Only a removed object's collider leaves, and there is no collider left to name in an exit:
    // its partners lose the pair quietly. A disabled or hidden one stays and exits as usual.
    std::erase_if(m_touching, [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
}

void TriggerContacts::Deliver() {
    std::swap(m_delivering, m_queued);  // contacts raised while delivering wait for the next round
    for (const Event& event : m_delivering) {
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        if (a == nullptr || b == nullptr) continue;  // removed since the step
        Tell(event.kind, *a, *b);
        Tell(event.kind, *b, *a);
    }
    m_delivering.clear();
}

void TriggerContacts::Tell(Kind kind, Collider& listenerSide, Collider& other) {
    for (Component* component : listenerSide.GetGameObject().GetComponents<Component>()) {
        // TriggerListener does not derive from Component, so only a cast across the object's bases
        // finds it.
        auto* listener = dynamic_cast<TriggerListener*>(component);
        if (listener == nullptr || !component->IsActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Enter: listener->OnTriggerEnter(other); break;
            case Kind::Stay: listener->OnTriggerStay(other); break;
            case Kind::Exit: listener->OnTriggerExit(other); break;
        }
    }
}

// Touching pairs are dropped without an exit, so one that still touches at the next Update enters
// anew.
void TriggerContacts::Clear() {
    m_touching.clear();
    m_queued.clear();
}

}  // namespace platform
