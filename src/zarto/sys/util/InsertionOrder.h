#pragma once
// Values in the order they were added, a value possibly more than once, with
// appending, removing a value's first occurrence and membership in constant
// time (a list walked in order beside an index of each value's places).
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

namespace zarto::sys::util {

template <class T, class Hash = std::hash<T>>
class InsertionOrder {
public:
    void append(const T& value) {
        const auto place = items_.insert(items_.end(), value);
        auto [it, added] = at_.try_emplace(value, place);
        if (!added) it->second.later.push_back(place);
    }

    // Removes the earliest occurrence; whether there was one.
    bool removeFirst(const T& value) {
        auto it = at_.find(value);
        if (it == at_.end()) return false;
        Places& places = it->second;
        items_.erase(places.first);
        if (places.later.empty()) {
            at_.erase(it);
        } else {
            places.first = places.later.front();
            places.later.erase(places.later.begin());
        }
        return true;
    }

    // Room for this many distinct values in the index, so adding them
    // never regrows it; the order and the answers stay as they are.
    void reserve(size_t values) { at_.reserve(values); }

    bool contains(const T& value) const { return at_.find(value) != at_.end(); }
    size_t count(const T& value) const {
        auto it = at_.find(value);
        return it == at_.end() ? 0 : 1 + it->second.later.size();
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T> toVector() const { return std::vector<T>(items_.begin(), items_.end()); }

private:
    using Place = typename std::list<T>::iterator;
    // A value's places, earliest first. Nearly every value is there once, so
    // the first place is held in the entry itself and costs no allocation.
    struct Places {
        explicit Places(Place p) : first(p) {}
        Place first;
        std::vector<Place> later;
    };
    std::list<T> items_;
    std::unordered_map<T, Places, Hash> at_;
};

}  // namespace zarto::sys::util
