#pragma once
// Counts what the test binary holds from operator new, and can refuse past a ceiling: the
// binary that links AllocationCeiling.cpp replaces the global operator new and delete (over
// malloc and free, so AddressSanitizer still checks every block).

#include <cstddef>

class AllocationCeiling {
public:
    // From now until destruction, a request that would hold more than `limit` bytes beyond
    // what was held at construction throws std::bad_alloc.
    explicit AllocationCeiling(size_t limit);
    ~AllocationCeiling();
    AllocationCeiling(const AllocationCeiling&) = delete;
    AllocationCeiling& operator=(const AllocationCeiling&) = delete;

    // The most held at once beyond what was held at construction.
    size_t PeakBeyondStart() const;
    // Requests refused so far.
    size_t Refusals() const;

private:
    size_t m_start;
    size_t m_refusalsAtStart;
};
