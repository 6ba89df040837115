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

    InlineVector() noexcept {}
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

    // emplace_back for a caller that has made sure of the room (size() <
    // capacity()): nothing moves, and no test is made.
    template <class... Args>
    T& emplaceWithinCapacity(Args&&... args) {
        T* made = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
        ++size_;
        return *made;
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
    T* inlineData() noexcept { return inline_; }
    const T* inlineData() const noexcept { return inline_; }

    // Out of line: the inline push stays small where it is inlined.
    template <class... Args>
    [[gnu::noinline]] T& growAndEmplace(Args&&... args) {
        // Never below twice the inline capacity (the optimiser cannot see that
        // the capacity is never 0, and warns of a zero-length array).
        const size_t newCapacity = capacity_ * 2 > 2 * N ? capacity_ * 2 : 2 * N;
        T* fresh = allocate(newCapacity);
        T* made;
        try {
            made = ::new (static_cast<void*>(fresh + size_)) T(std::forward<Args>(args)...);
        } catch (...) {
            deallocate(fresh);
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

    // Raw storage for n elements (operator new itself: std::allocator's size
    // check makes GCC see a zero-length array behind every element).
    static T* allocate(size_t n) {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        else
            return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    static void deallocate(T* p) noexcept {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(p, std::align_val_t(alignof(T)));
        else
            ::operator delete(p);
    }

    void releaseHeap() noexcept {
        if (!isInline()) deallocate(data_);
        data_ = inlineData();
        capacity_ = N;
    }

    // A union member is not constructed or destroyed with the vector: its
    // elements are made and destroyed one by one, as they are pushed and
    // popped.
    union {
        T inline_[N];
    };
    T* data_ = inline_;
    size_t size_ = 0;
    size_t capacity_ = N;
};

}  // namespace zarto::sys::util
