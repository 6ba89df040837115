#pragma once
// A colour: four 8-bit channels packed into one 32-bit ARGB number. Immutable.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarto::doc::supp {

class ZrtColor {
public:
    // Raises InvalidArgument naming every channel outside 0..255. Inline:
    // every painted colour is made here, and the four channels are in range
    // exactly when none has a bit above the low eight (a negative one has).
    ZrtColor(int32_t red, int32_t green, int32_t blue, int32_t alpha)
        : value_(static_cast<int32_t>(
              (static_cast<uint32_t>(alpha) << 24) | ((static_cast<uint32_t>(red) & 255u) << 16) |
              ((static_cast<uint32_t>(green) & 255u) << 8) | (static_cast<uint32_t>(blue) & 255u))) {
        if (static_cast<uint32_t>(red | green | blue | alpha) > 255u) [[unlikely]]
            testColorValueRange(red, green, blue, alpha);
    }
    // Red, green and blue from the low 24 bits; always opaque; no range test.
    explicit ZrtColor(int32_t rgb) noexcept : value_(static_cast<int32_t>(static_cast<uint32_t>(rgb) | 0xFF000000u)) {}

    // An opaque colour from an integer literal ("#FAEBD7", "0xFAEBD7", decimal,
    // octal); bits above 23 are dropped. Raises NumberFormatError.
    static ZrtColor decode(std::string_view text);
    static void testColorValueRange(int32_t red, int32_t green, int32_t blue, int32_t alpha);

    int32_t red() const noexcept { return (value_ >> 16) & 255; }
    int32_t green() const noexcept { return (value_ >> 8) & 255; }
    int32_t blue() const noexcept { return value_ & 255; }
    int32_t alpha() const noexcept { return (value_ >> 24) & 255; }
    int32_t argb() const noexcept { return value_; }

    bool equals(const ZrtColor& o) const noexcept { return value_ == o.value_; }
    int32_t hashCode() const noexcept { return value_; }
    std::string toString() const;

    friend bool operator==(const ZrtColor& a, const ZrtColor& b) noexcept { return a.value_ == b.value_; }

private:
    int32_t value_;
};

}  // namespace zarto::doc::supp
