#pragma once
// A UTF-8 text that keeps up to 47 bytes inside itself and moves to the heap
// only beyond them: for texts every model object holds, such as identifiers
// (a kind prefix and a 36-character UUID), which are longer than the
// standard string's own small buffer and would otherwise cost a heap block
// each. Read it as a std::string_view; it compares, orders and hashes as
// its text does.
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace zarto::sys::util {

class InlineText {
public:
    // Bytes held inside; one byte more tells the length or the heap.
    static constexpr size_t kInlineCapacity = 47;

    InlineText() noexcept { bytes_[kInlineCapacity] = 0; }
    explicit InlineText(std::string_view text) : InlineText() { assign(text); }
    InlineText(const InlineText& other) : InlineText() { assign(other.view()); }
    InlineText(InlineText&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.bytes_[kInlineCapacity] = 0;
    }
    InlineText& operator=(const InlineText& other) {
        assign(other.view());
        return *this;
    }
    InlineText& operator=(InlineText&& other) noexcept {
        if (this != &other) {
            releaseHeap();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.bytes_[kInlineCapacity] = 0;
        }
        return *this;
    }
    InlineText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    ~InlineText() { releaseHeap(); }

    // Replaces the text; the new text may be a part of the old one.
    void assign(std::string_view text);

    bool isInline() const noexcept { return tag() != kHeapTag; }
    size_t size() const noexcept { return isInline() ? tag() : heap().size; }
    bool empty() const noexcept { return size() == 0; }
    const char* data() const noexcept { return isInline() ? bytes_ : heap().data; }
    std::string_view view() const noexcept {
        if (isInline()) return {bytes_, tag()};
        const Heap h = heap();
        return {h.data, h.size};
    }
    operator std::string_view() const noexcept { return view(); }  // NOLINT: reads as its text
    std::string str() const { return std::string(view()); }

    friend bool operator==(const InlineText& a, const InlineText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const InlineText& a, std::string_view b) noexcept { return a.view() == b; }
    friend auto operator<=>(const InlineText& a, const InlineText& b) noexcept { return a.view() <=> b.view(); }
    friend auto operator<=>(const InlineText& a, std::string_view b) noexcept { return a.view() <=> b; }

private:
    static constexpr unsigned char kHeapTag = 0xFF;
    struct Heap {
        char* data;
        size_t size;
    };
    static_assert(sizeof(Heap) <= kInlineCapacity);

    unsigned char tag() const noexcept { return static_cast<unsigned char>(bytes_[kInlineCapacity]); }
    Heap heap() const noexcept {
        Heap h;
        std::memcpy(&h, bytes_, sizeof h);
        return h;
    }
    void releaseHeap() noexcept;

    // The text, or a Heap record when the last byte is kHeapTag; else the
    // last byte is the length.
    alignas(8) char bytes_[kInlineCapacity + 1];
};

}  // namespace zarto::sys::util

template <>
struct std::hash<zarto::sys::util::InlineText> {
    size_t operator()(const zarto::sys::util::InlineText& t) const noexcept {
        return std::hash<std::string_view>{}(t.view());
    }
};
