#pragma once
// A fixed set of connections shared by the I/O threads: a thread leases one, uses it alone and
// gives it back when the lease ends. A thread waits while every connection is out.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace server {

template <typename Item>
class Pool {
public:
    class Lease {
    public:
        Lease(Pool& pool, std::unique_ptr<Item> item) : m_pool(&pool), m_item(std::move(item)) {}
        Lease(Lease&&) noexcept = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() {
            if (m_item) m_pool->GiveBack(std::move(m_item));
        }

        Item& operator*() const { return *m_item; }
        Item* operator->() const { return m_item.get(); }

    private:
        Pool* m_pool;
        std::unique_ptr<Item> m_item;
    };

    explicit Pool(std::vector<std::unique_ptr<Item>> items) : m_size(items.size()), m_free(std::move(items)) {}

    std::size_t Size() const { return m_size; }

    Lease Acquire() {
        std::unique_lock lock(m_lock);
        m_returned.wait(lock, [this] { return !m_free.empty(); });
        std::unique_ptr<Item> item = std::move(m_free.back());
        m_free.pop_back();
        return Lease(*this, std::move(item));
    }

private:
    void GiveBack(std::unique_ptr<Item> item) {
        {
            const std::lock_guard lock(m_lock);
            m_free.push_back(std::move(item));
        }
        m_returned.notify_one();
    }

    const std::size_t m_size;                    // the items, leased or not
    std::mutex m_lock;                           // guards m_free
    std::condition_variable m_returned;          // signalled when an item comes back
    std::vector<std::unique_ptr<Item>> m_free;   // the items not leased out
};

}  // namespace server
