#pragma once
// Counting the heap allocations a piece of code makes on this thread.
#include <cstddef>

namespace zarto::test {

namespace detail {
extern thread_local bool counting;
extern thread_local size_t allocations;
}  // namespace detail

bool allocationCountingWorks();

template <class F>
size_t allocationsDuring(F&& body) {
    detail::allocations = 0;
    detail::counting = true;
    body();
    detail::counting = false;
    return detail::allocations;
}

}  // namespace zarto::test
