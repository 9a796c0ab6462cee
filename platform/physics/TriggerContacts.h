#pragma once
// Internal to platform/physics: which trigger pairs touch, step by step, and the enter, stay
// and exit contacts that follow from it, kept until the engine delivers them.

#include <cstdint>
#include <vector>

#include "platform/scene/Ref.h"

class btDispatcher;

namespace platform {

class Collider;

class TriggerContacts {
public:
    // Reads the pairs touching after a step from its contact manifolds and queues the changes.
    void Update(btDispatcher& dispatcher);
    // A collider leaves the world.
    void Forget(const Collider& collider);
    void Deliver();
    void Clear();

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        uint64_t first = 0;  // the serials of the two, smaller first: the order pairs are reported in
        uint64_t second = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        friend bool operator<(const Pair& x, const Pair& y) {
            return x.first != y.first ? x.first < y.first : x.second < y.second;
        }
        friend bool operator==(const Pair& x, const Pair& y) { return x.first == y.first && x.second == y.second; }
    };
    struct Event {
        Kind kind;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    void CollectTouching(btDispatcher& dispatcher);
    void Queue(Kind kind, const Pair& pair) { m_queued.push_back({kind, pair.a, pair.b}); }
    static void Tell(Kind kind, Collider& listenerSide, Collider& other);

    std::vector<Pair> m_touching;  // after the last step, sorted
    std::vector<Pair> m_now;       // being gathered; kept to reuse its storage
    std::vector<Event> m_queued;
    std::vector<Event> m_delivering;
};

}  // namespace platform
