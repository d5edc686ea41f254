#pragma once
// Counts every allocation the program makes through the global operator new,
// so a benchmark can report allocations per frame: read AllocationCount()
// before and after the work and take the difference.
//
// This header replaces the global operator new and delete. Replacements may
// not be inline, so it holds their one definition: include it from exactly
// one source file of a program (each bench/<name>.cpp is a program of its
// own), never from a library or a second file of the same program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace CaelixBench {

// Allocations so far (relaxed: a count, not a synchronisation point).
inline std::atomic<long long> allocationCount{0};

inline long long AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }

}  // namespace CaelixBench

void* operator new(std::size_t size)
{
    CaelixBench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    CaelixBench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// The counting operators pair malloc with free; GCC cannot see that pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
