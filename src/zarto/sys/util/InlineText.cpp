#include "zarto/sys/util/InlineText.h"

#include <memory>

namespace zarto::sys::util {

void InlineText::assign(std::string_view text) {
    const size_t n = text.size();
    if (n <= kInlineCapacity && isInline()) {
        // The new text may lie in these very bytes (a part of the old one).
        if (n != 0) std::memmove(bytes_, text.data(), n);
        bytes_[kInlineCapacity] = static_cast<char>(n);
        return;
    }
    if (n <= kInlineCapacity) {
        // The new text may lie in the heap block about to be freed.
        char copy[kInlineCapacity];
        if (n != 0) std::memcpy(copy, text.data(), n);
        releaseHeap();
        if (n != 0) std::memcpy(bytes_, copy, n);
        bytes_[kInlineCapacity] = static_cast<char>(n);
        return;
    }
    auto block = std::make_unique<char[]>(n);
    std::memcpy(block.get(), text.data(), n);
    releaseHeap();
    const Heap h{block.release(), n};
    std::memcpy(bytes_, &h, sizeof h);
    bytes_[kInlineCapacity] = static_cast<char>(kHeapTag);
}

void InlineText::releaseHeap() noexcept {
    if (isInline()) return;
    std::unique_ptr<char[]> owned(heap().data);
    bytes_[kInlineCapacity] = 0;
}

}  // namespace zarto::sys::util
