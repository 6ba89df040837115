#pragma once
// Values in the order they were added, a value possibly more than once, with
// appending, removing a value's first occurrence and membership in constant
// time (an array walked in order beside an index of each value's places).
// The index is made at the first question that needs it: a list only ever
// appended to and walked (a registry filled by a reading) never pays for it.
#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace zarto::sys::util {

template <class T, class Hash = std::hash<T>>
class InsertionOrder {
    // A removed value leaves its place empty until the array is closed up:
    // an append then costs no allocation of its own, and the places kept in
    // the index stay valid.
    struct Slot {
        T value;
        bool held;
    };

public:
    // Walks the values held, in order, past the emptied places.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const Slot* at, const Slot* end) : at_(at), end_(end) { skipEmpty(); }
        const T& operator*() const { return at_->value; }
        const T* operator->() const { return &at_->value; }
        const_iterator& operator++() {
            ++at_;
            skipEmpty();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        void skipEmpty() {
            while (at_ != end_ && !at_->held) ++at_;
        }
        const Slot* at_ = nullptr;
        const Slot* end_ = nullptr;
    };

    void append(const T& value) {
        const size_t place = slots_.size();
        slots_.push_back(Slot{value, true});
        ++held_;
        if (indexed_) index(value, place);
    }

    // Removes the earliest occurrence; whether there was one.
    bool removeFirst(const T& value) {
        makeIndex();
        auto it = at_.find(value);
        if (it == at_.end()) return false;
        Places& places = it->second;
        slots_[places.first].held = false;
        --held_;
        if (places.later.empty()) {
            at_.erase(it);
        } else {
            places.first = places.later.front();
            places.later.erase(places.later.begin());
        }
        // Emptied places never outnumber the values held by much.
        if (slots_.size() > 16 && held_ * 2 < slots_.size()) closeUp();
        return true;
    }

    // Room for this many places in all, so adding them never regrows the
    // array (nor the index, once made); the order and the answers stay as
    // they are.
    void reserve(size_t values) {
        slots_.reserve(values + (slots_.size() - held_));
        if (indexed_) at_.reserve(values);
    }

    bool contains(const T& value) const {
        makeIndex();
        return at_.find(value) != at_.end();
    }
    size_t count(const T& value) const {
        makeIndex();
        auto it = at_.find(value);
        return it == at_.end() ? 0 : 1 + it->second.later.size();
    }
    size_t size() const { return held_; }
    bool empty() const { return held_ == 0; }

    const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
    const_iterator end() const {
        const Slot* last = slots_.data() + slots_.size();
        return {last, last};
    }
    std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

private:
    // A value's places, earliest first. Nearly every value is there once, so
    // the first place is held in the entry itself and costs no allocation.
    struct Places {
        explicit Places(size_t p) : first(p) {}
        size_t first;
        std::vector<size_t> later;
    };

    void index(const T& value, size_t place) const {
        auto [it, added] = at_.try_emplace(value, place);
        if (!added) it->second.later.push_back(place);
    }
    // Made once, from the places held; kept up to date from then on.
    void makeIndex() const {
        if (indexed_) return;
        indexed_ = true;
        at_.reserve(held_);
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].held) index(slots_[i].value, i);
    }

    // Drops the emptied places and renumbers the index's places to match.
    void closeUp() {
        std::vector<size_t> moved(slots_.size());
        size_t kept = 0;
        for (size_t i = 0; i < slots_.size(); ++i) {
            moved[i] = kept;
            if (slots_[i].held) slots_[kept++] = slots_[i];
        }
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(kept), slots_.end());
        for (auto& [value, places] : at_) {
            places.first = moved[places.first];
            for (size_t& p : places.later) p = moved[p];
        }
    }

    std::vector<Slot> slots_;
    size_t held_ = 0;
    // The index is no answer of its own: made by the questions that read it.
    mutable bool indexed_ = false;
    mutable std::unordered_map<T, Places, Hash> at_;
};

}  // namespace zarto::sys::util
