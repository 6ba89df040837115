#pragma once
// Whether companions were made in their owner's heap block: the rooms lie
// just in front of the object they serve.
#include <initializer_list>

#include <gtest/gtest.h>

namespace zarto::test {

inline void expectInFrontOf(const void* owner, std::initializer_list<const void*> companions) {
    const auto* end = static_cast<const char*>(owner);
    for (const void* p : companions) {
        const auto* at = static_cast<const char*>(p);
        EXPECT_LT(at, end);
        EXPECT_LT(end - at, 512);
    }
}

}  // namespace zarto::test
