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
    void append(const T& value) { at_[value].push_back(items_.insert(items_.end(), value)); }

    // Removes the earliest occurrence; whether there was one.
    bool removeFirst(const T& value) {
        auto it = at_.find(value);
        if (it == at_.end()) return false;
        items_.erase(it->second.front());
        it->second.erase(it->second.begin());
        if (it->second.empty()) at_.erase(it);
        return true;
    }

    bool contains(const T& value) const { return at_.find(value) != at_.end(); }
    size_t count(const T& value) const {
        auto it = at_.find(value);
        return it == at_.end() ? 0 : it->second.size();
    }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T> toVector() const { return std::vector<T>(items_.begin(), items_.end()); }

private:
    std::list<T> items_;
    // Each value's places, earliest first (nearly always one).
    std::unordered_map<T, std::vector<typename std::list<T>::iterator>, Hash> at_;
};

}  // namespace zarto::sys::util
