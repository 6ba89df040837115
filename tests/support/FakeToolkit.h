#pragma once
// A toolkit factory and font manager for core tests: no toolkit behind them.
#include <memory>

#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/central/AbsToolkitFactory.h"

namespace zarto::test {

// Fixed metrics: at 12 points every UTF-16 unit is 6 wide, every text 12 high
// with an ascent of 10; all three scale with the size.
class FakeFontManager : public sys::central::AbsFontManager {
public:
    static constexpr double kAscent = 10.0;
    static constexpr double kHeight = 12.0;
    static constexpr double kCharWidth = 6.0;
    static constexpr double kReferenceSize = 12.0;

    // Measurements that reached the toolkit side (not answered from the table).
    int widthsMeasured = 0;

    // The width the fake gives a text of n units at a size.
    static double widthOf(double units, double size) { return units * kCharWidth * size / kReferenceSize; }

protected:
    double measureWidth(const std::string&, std::u16string_view text, double size) override {
        ++widthsMeasured;
        return widthOf(static_cast<double>(text.size()), size);
    }
    double measureHeight(const std::string&, std::u16string_view, double size) override {
        return kHeight * size / kReferenceSize;
    }
    double measureAscent(const std::string&, std::u16string_view, double size) override {
        return kAscent * size / kReferenceSize;
    }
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
