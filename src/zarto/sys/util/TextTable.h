#pragma once
// A table from texts to numbers, looked up by the text itself without a copy:
// open addressing over a power-of-two number of slots (the slot from a mask,
// not a division), each slot keeping its text's hash so that a look-up
// compares texts only where the hashes agree. At most half the slots are
// used. The font manager keeps a width per word in one; opening a book asks
// it once per word.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarto::sys::util {

class TextTable {
public:
    // The number kept for the text, or none.
    const double* find(std::u16string_view text) const;
    // Keeps the number for the text, over the one kept before if any.
    void insert(std::u16string_view text, double value);
    size_t size() const { return size_; }
    void clear();

private:
    struct Slot {
        uint64_t hash = 0;
        bool used = false;
        double value = 0.0;
        std::u16string text;
    };
    static uint64_t hashOf(std::u16string_view text);
    // The slot that holds the text, or the free slot where it would go.
    size_t slotOf(std::u16string_view text, uint64_t hash) const;
    void grow();

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

}  // namespace zarto::sys::util
