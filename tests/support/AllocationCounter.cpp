// Counts heap allocations on the current thread, for tests of code that
// must not allocate.
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace zarto::test::detail {
thread_local bool counting = false;
thread_local size_t allocations = 0;
}  // namespace zarto::test::detail

namespace {
using zarto::test::detail::allocations;
using zarto::test::detail::counting;

void noteAllocation() {
    if (counting) ++allocations;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer its allocator reports every allocation, operator
// new included, to installed hooks; replacing operator new would switch off
// its new/delete mismatch checks for the whole test program.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
namespace {
void mallocHook(const volatile void*, size_t) { noteAllocation(); }
void freeHook(const volatile void*) {}
const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(mallocHook, freeHook) != 0;
}  // namespace
#else
namespace {
const bool hooksInstalled = true;
}  // namespace
void* operator new(size_t size) {
    noteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    noteAllocation();
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif

namespace zarto::test {
bool allocationCountingWorks() { return hooksInstalled; }
}  // namespace zarto::test
