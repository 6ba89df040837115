#pragma once
// Weak interning table of one style class: value equality and hash, plain
// pointers that a style removes from its destructor. Open addressing keeps a
// look-up free of allocation.
#include <cstdint>
#include <vector>

namespace zarto::doc::core {

template <class S>
class InternTable {
public:
    // The registered style equal to `probe`, or null.
    const S* find(const S& probe) const {
        if (slots_.empty()) return nullptr;
        const uint32_t h = hashOf(probe);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.style == nullptr) return nullptr;
            // The stored hash spares the class's equality on most other styles.
            if (slot.hash == h && slot.style->equals(probe)) return slot.style;
        }
    }

    void add(const S* s) {
        if ((count_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 64 : slots_.size() * 2);
        insert(Slot{s, hashOf(*s)});
        ++count_;
    }

    // Empties the style's slot and moves later members of its probe chain
    // back into the gap, so that no marker of a removed style is left: chains
    // stay as short after a mass release as if the released styles had never
    // been registered.
    void remove(const S* s) {
        if (slots_.empty()) return;
        const size_t mask = slots_.size() - 1;
        size_t gap = hashOf(*s) & mask;
        for (;; gap = (gap + 1) & mask) {
            if (slots_[gap].style == nullptr) return;
            if (slots_[gap].style == s) break;
        }
        for (size_t j = (gap + 1) & mask; slots_[j].style != nullptr; j = (j + 1) & mask) {
            // A member may move back only as far as its own home slot.
            const size_t home = slots_[j].hash & mask;
            if (((j - home) & mask) >= ((j - gap) & mask)) {
                slots_[gap] = slots_[j];
                gap = j;
            }
        }
        slots_[gap] = Slot{};
        --count_;
    }

    template <class F>
    void forEach(F&& f) const {
        for (const Slot& slot : slots_)
            if (slot.style != nullptr) f(slot.style);
    }

    size_t size() const { return count_; }
    size_t capacity() const { return slots_.size(); }

private:
    struct Slot {
        const S* style = nullptr;
        uint32_t hash = 0;
    };

    static uint32_t hashOf(const S& s) {
        uint32_t h = static_cast<uint32_t>(s.hashCode());
        h ^= h >> 16;  // spread the high bits into the low ones the mask keeps
        h *= 0x45d9f3bu;
        h ^= h >> 16;
        return h;
    }
    void insert(const Slot& slot) {
        const size_t mask = slots_.size() - 1;
        size_t i = slot.hash & mask;
        while (slots_[i].style != nullptr) i = (i + 1) & mask;
        slots_[i] = slot;
    }
    void rehash(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        for (const Slot& slot : old)
            if (slot.style != nullptr) insert(slot);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;  // registered styles
};

}  // namespace zarto::doc::core
