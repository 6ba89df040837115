#pragma once
// A value built on first use and never destroyed: for process-wide tables,
// locks and loggers that objects still reach while other statics are being
// torn down at exit. The value lives in the holder itself, not on the heap,
// so leak checkers see it as part of static storage.
#include <memory>
#include <new>
#include <utility>

namespace zarto::sys::util {

template <class T>
class NeverDestroyed {
public:
    template <class... Args>
    explicit NeverDestroyed(Args&&... args) {
        ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;
    // Deliberately leaves the value alone.
    ~NeverDestroyed() = default;

    T& get() noexcept { return *std::launder(reinterpret_cast<T*>(storage_)); }
    const T& get() const noexcept { return *std::launder(reinterpret_cast<const T*>(storage_)); }
    T& operator*() noexcept { return get(); }
    T* operator->() noexcept { return &get(); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace zarto::sys::util
