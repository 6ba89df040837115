#pragma once
// Whether companions were made in their owner's heap block: the rooms lie
// just in front of the object they serve.
#include <cstddef>
#include <initializer_list>

#include <gtest/gtest.h>

namespace zarto::test {

// Each companion lies in front of owner, less than `within` bytes away (a
// block's size).
inline void expectInFrontOf(const void* owner, std::initializer_list<const void*> companions,
                            std::ptrdiff_t within = 512) {
    const auto* end = static_cast<const char*>(owner);
    for (const void* p : companions) {
        const auto* at = static_cast<const char*>(p);
        EXPECT_LT(at, end);
        EXPECT_LT(end - at, within);
    }
}

}  // namespace zarto::test
