/*
 * Replaces the global operator new and delete with counting versions over malloc. The forms of new
 * go through Take, which refuses a request past the ceiling and otherwise adds the block to the
 * running totals; the forms of delete go through Give, which subtracts it. An AllocationCeiling
 * sets the process-wide ceiling and restarts the peak, so one may be alive at a time.
 */
#include "tests/state/AllocationCeiling.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Constant-initialised, so allocations made while other globals are being constructed already find
// the counters ready.
std::atomic<size_t> g_held{0};
std::atomic<size_t> g_peak{0};
std::atomic<size_t> g_ceiling{std::numeric_limits<size_t>::max()};
std::atomic<size_t> g_refusals{0};

void* Take(size_t size, size_t alignment) {
    if (g_held.load() + size > g_ceiling.load()) {
        g_refusals.fetch_add(1);
        return nullptr;
    }
    // malloc(0) may return null, which would look like a failure, hence at least 1 byte.
    // aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become 128.
    void* block = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                         : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (block == nullptr) return nullptr;
    // Counts what malloc set aside, not the size asked for, because Give gets just the pointer and
    // must subtract the same number.
    const size_t held = g_held.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    size_t peak = g_peak.load();
    // A failed exchange reloads peak, so a higher mark set by another thread is kept and the loop
    // ends.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
    return block;
}

void* TakeOrThrow(size_t size, size_t alignment) {
    void* block = Take(size, alignment);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void Give(void* block) noexcept {
    if (block == nullptr) return;
    // The size has to be read before free, after which the block may not be asked about.
    g_held.fetch_sub(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

AllocationCeiling::AllocationCeiling(size_t limit) : m_start(g_held.load()), m_refusalsAtStart(g_refusals.load()) {
    g_peak.store(m_start);
    g_ceiling.store(m_start + limit);
}

// Lifts the limit altogether; an earlier ceiling's limit is not restored.
AllocationCeiling::~AllocationCeiling() { g_ceiling.store(std::numeric_limits<size_t>::max()); }

size_t AllocationCeiling::PeakBeyondStart() const { return g_peak.load() - m_start; }

size_t AllocationCeiling::Refusals() const { return g_refusals.load() - m_refusalsAtStart; }

// Every form of the global operator new and delete, so that no block crosses between ours and
// the runtime's.
void* operator new(size_t size) { return TakeOrThrow(size, 0); }
void* operator new[](size_t size) { return TakeOrThrow(size, 0); }
void* operator new(size_t size, std::align_val_t alignment) { return TakeOrThrow(size, static_cast<size_t>(alignment)); }
void* operator new[](size_t size, std::align_val_t alignment) { return TakeOrThrow(size, static_cast<size_t>(alignment)); }
// The nothrow forms hand back Take's null instead of throwing.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Take(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Take(size, 0); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Take(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Take(size, static_cast<size_t>(alignment));
}
void operator delete(void* block) noexcept { Give(block); }
void operator delete[](void* block) noexcept { Give(block); }
void operator delete(void* block, size_t) noexcept { Give(block); }
void operator delete[](void* block, size_t) noexcept { Give(block); }
void operator delete(void* block, std::align_val_t) noexcept { Give(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Give(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { Give(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { Give(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Give(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Give(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { Give(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { Give(block); }
