#pragma once
// A vector that keeps its first N elements inside itself and moves to the
// heap only when it grows beyond them: for short-lived sequences on the call
// stack (transform stacks, walk paths) whose usual length is small and known.
// Elements are contiguous; growing past the capacity moves them, so pointers
// into the vector hold only until the next push.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace zarto::sys::util {

template <class T, size_t N>
class InlineVector {
    static_assert(N > 0, "an inline vector holds at least one element inline");

public:
    using value_type = T;
    using size_type = size_t;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() noexcept = default;
    InlineVector(const InlineVector& other) : InlineVector() { appendCopies(other); }
    InlineVector(InlineVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) { takeFrom(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            clear();
            appendCopies(other);
        }
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
        if (this != &other) {
            clear();
            releaseHeap();
            takeFrom(other);
        }
        return *this;
    }
    ~InlineVector() {
        clear();
        releaseHeap();
    }

    size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    size_t capacity() const noexcept { return capacity_; }
    // Whether the elements still live inside the vector.
    bool isInline() const noexcept { return data_ == inlineData(); }

    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    T& operator[](size_t i) noexcept { return data_[i]; }
    const T& operator[](size_t i) const noexcept { return data_[i]; }
    T& back() noexcept { return data_[size_ - 1]; }
    const T& back() const noexcept { return data_[size_ - 1]; }
    T* begin() noexcept { return data_; }
    T* end() noexcept { return data_ + size_; }
    const T* begin() const noexcept { return data_; }
    const T* end() const noexcept { return data_ + size_; }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    // The arguments may refer into the vector: the element is made before
    // the old elements move.
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ < capacity_) {
            T* made = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
            ++size_;
            return *made;
        }
        return growAndEmplace(std::forward<Args>(args)...);
    }

    void pop_back() noexcept {
        --size_;
        std::destroy_at(data_ + size_);
    }

    void clear() noexcept {
        std::destroy(data_, data_ + size_);
        size_ = 0;
    }

private:
    T* inlineData() noexcept { return std::launder(reinterpret_cast<T*>(inline_)); }
    const T* inlineData() const noexcept { return std::launder(reinterpret_cast<const T*>(inline_)); }

    template <class... Args>
    T& growAndEmplace(Args&&... args) {
        const size_t newCapacity = capacity_ * 2;
        std::allocator<T> alloc;
        T* fresh = alloc.allocate(newCapacity);
        T* made;
        try {
            made = ::new (static_cast<void*>(fresh + size_)) T(std::forward<Args>(args)...);
        } catch (...) {
            alloc.deallocate(fresh, newCapacity);
            throw;
        }
        std::uninitialized_move(data_, data_ + size_, fresh);
        std::destroy(data_, data_ + size_);
        releaseHeap();
        data_ = fresh;
        capacity_ = newCapacity;
        ++size_;
        return *made;
    }

    void appendCopies(const InlineVector& other) {
        for (const T& v : other) emplace_back(v);
    }

    // Takes other's elements; this vector is empty and inline. Leaves other
    // empty and inline.
    void takeFrom(InlineVector& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
        if (other.isInline()) {
            data_ = inlineData();
            capacity_ = N;
            std::uninitialized_move(other.data_, other.data_ + other.size_, data_);
            size_ = other.size_;
            other.clear();
        } else {
            data_ = other.data_;
            capacity_ = other.capacity_;
            size_ = other.size_;
            other.data_ = other.inlineData();
            other.capacity_ = N;
            other.size_ = 0;
        }
    }

    void releaseHeap() noexcept {
        if (!isInline()) std::allocator<T>().deallocate(data_, capacity_);
        data_ = inlineData();
        capacity_ = N;
    }

    alignas(T) unsigned char inline_[N * sizeof(T)];
    T* data_ = inlineData();
    size_t size_ = 0;
    size_t capacity_ = N;
};

}  // namespace zarto::sys::util
