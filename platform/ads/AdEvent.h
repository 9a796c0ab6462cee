#pragma once
// Events of the advert SDKs ("loaded", "rewarded", "closed", a video's result) and the handles
// that keep a handler subscribed. A scene keeps its AdSubscription handles as fields, so every
// handler it subscribed goes away with the scene; the SDK can never call into a dead scene.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Move-only; the handler stays subscribed while the handle lives or until Cancel().
class AdSubscription {
public:
    AdSubscription() = default;
    explicit AdSubscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    ~AdSubscription() { Cancel(); }
    AdSubscription(AdSubscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, nullptr)) {}
    AdSubscription& operator=(AdSubscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            m_cancel = std::exchange(other.m_cancel, nullptr);
        }
        return *this;
    }
    AdSubscription(const AdSubscription&) = delete;
    AdSubscription& operator=(const AdSubscription&) = delete;

    void Cancel() {
        if (m_cancel) std::exchange(m_cancel, nullptr)();
    }

private:
    std::function<void()> m_cancel;
};

template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] AdSubscription Subscribe(Handler handler) {
        const uint64_t id = m_slots->nextId++;
        m_slots->list.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return AdSubscription([weak = std::weak_ptr<Slots>(m_slots), id] {
            if (const std::shared_ptr<Slots> slots = weak.lock()) {
                std::erase_if(slots->list, [id](const Slot& slot) { return slot.id == id; });
            }
        });
    }

    // Calls every handler subscribed now. A handler may subscribe, unsubscribe or destroy the
    // ad that owns this event: the loop holds its own references and skips whoever left.
    void Emit(Args... args) const {
        const std::shared_ptr<Slots> slots = m_slots;
        const std::vector<Slot> snapshot = slots->list;
        for (const Slot& slot : snapshot) {
            const bool subscribed = std::any_of(slots->list.begin(), slots->list.end(),
                                                [&](const Slot& s) { return s.id == slot.id; });
            if (subscribed) (*slot.handler)(args...);
        }
    }

    size_t Subscribers() const { return m_slots->list.size(); }

private:
    struct Slot {
        uint64_t id;
        std::shared_ptr<Handler> handler;  // shared so a handler that unsubscribes itself survives its own call
    };
    struct Slots {
        std::vector<Slot> list;
        uint64_t nextId = 1;
    };

    std::shared_ptr<Slots> m_slots = std::make_shared<Slots>();
};

}  // namespace platform
