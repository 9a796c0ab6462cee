#pragma once
// Weak references to scene objects and components. Game code that keeps a pointer beyond the
// scene that made it (the request runner's static instance, for one) holds a Ref: it reads as
// null once the object has been removed, instead of dangling.

#include <memory>

namespace platform {

// Gives an object a lifetime token that Refs watch; the token dies with the object.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    std::weak_ptr<const void> LifetimeToken() const { return m_alive; }

protected:
    Tracked() = default;
    ~Tracked() = default;

private:
    std::shared_ptr<const void> m_alive = std::make_shared<char>(0);  // expired weak copies mean "removed"
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : m_target(target) {  // NOLINT: a plain pointer converts, as a weak reference should
        if (target != nullptr) m_token = target->LifetimeToken();
    }

    // The object, or nullptr once it has been removed (or when nothing was set).
    T* Get() const { return m_token.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

private:
    T* m_target = nullptr;
    std::weak_ptr<const void> m_token;
};

}  // namespace platform
