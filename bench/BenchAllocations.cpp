// The replaced operator new below allocates with malloc, which GCC takes for
// a mismatch wherever it inlines a matching delete into this file.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "BenchAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> allocations{0};
}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

size_t zarto::bench::allocationsSoFar() { return allocations.load(std::memory_order_relaxed); }
