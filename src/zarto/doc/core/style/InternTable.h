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
        const size_t mask = slots_.size() - 1;
        for (size_t i = hashOf(probe) & mask;; i = (i + 1) & mask) {
            const S* s = slots_[i];
            if (s == nullptr) return nullptr;
            if (s != tombstone() && s->equals(probe)) return s;
        }
    }

    void add(const S* s) {
        // When the slots fill up mostly with tombstones of released styles,
        // sweep them at the same size; grow only for live styles.
        if ((used_ + 1) * 2 > slots_.size())
            rehash(slots_.empty() ? 64 : (count_ + 1) * 4 > slots_.size() ? slots_.size() * 2 : slots_.size());
        insert(s);
        ++count_;
    }

    void remove(const S* s) {
        if (slots_.empty()) return;
        const size_t mask = slots_.size() - 1;
        for (size_t i = hashOf(*s) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == nullptr) return;
            if (slots_[i] == s) {
                slots_[i] = tombstone();
                --count_;
                return;
            }
        }
    }

    template <class F>
    void forEach(F&& f) const {
        for (const S* s : slots_)
            if (s != nullptr && s != tombstone()) f(s);
    }

    size_t size() const { return count_; }
    size_t capacity() const { return slots_.size(); }

private:
    static const S* tombstone() { return reinterpret_cast<const S*>(uintptr_t{1}); }
    static size_t hashOf(const S& s) {
        uint32_t h = static_cast<uint32_t>(s.hashCode());
        h ^= h >> 16;  // spread the low bits the mask keeps
        h *= 0x45d9f3bu;
        h ^= h >> 16;
        return h;
    }
    void insert(const S* s) {
        const size_t mask = slots_.size() - 1;
        size_t i = hashOf(*s) & mask;
        while (slots_[i] != nullptr && slots_[i] != tombstone()) i = (i + 1) & mask;
        if (slots_[i] == nullptr) ++used_;
        slots_[i] = s;
    }
    void rehash(size_t capacity) {
        while (count_ * 4 > capacity) capacity *= 2;
        std::vector<const S*> old = std::move(slots_);
        slots_.assign(capacity, nullptr);
        used_ = 0;
        for (const S* s : old)
            if (s != nullptr && s != tombstone()) insert(s);
    }

    std::vector<const S*> slots_;
    size_t used_ = 0;   // slots holding a style or a tombstone
    size_t count_ = 0;  // registered styles
};

}  // namespace zarto::doc::core
