#pragma once
// A toolkit factory and font manager for core tests: no toolkit behind them.
#include <memory>

#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/central/AbsToolkitFactory.h"

namespace zarto::test {

class FakeFontManager : public sys::central::AbsFontManager {
public:
    // Fixed metrics for measuring text in core tests.
    static constexpr double kAscent = 10.0;
    static constexpr double kHeight = 12.0;
    static constexpr double kCharWidth = 6.0;
};

class FakeToolkitFactory : public sys::central::AbsToolkitFactory {
public:
    int fontManagersMade = 0;
    std::unique_ptr<sys::central::AbsFontManager> newFontManager() override {
        ++fontManagersMade;
        return std::make_unique<FakeFontManager>();
    }
};

}  // namespace zarto::test
