#pragma once
// Whether an object is of exactly one class, no subclass of it. The hot
// walks ask it instead of a virtual question: the address of the object's
// type record is compared first (one record per class in one program), and
// the full comparison is made only when the addresses differ, for a record
// met twice across shared objects.
#include <type_traits>
#include <typeinfo>

namespace zarto::sys::util {

template <class T, class U>
bool isExactly(const U& object) noexcept {
    const std::type_info& type = typeid(object);
    return &type == &typeid(T) || type == typeid(T);
}

// dynamic_cast<T*>, with the class a walk nearly always meets answered by
// the address of its type record alone; any other object, or an object of
// that class whose record has another address, takes the full cast, so the
// answer is the cast's own.
// A cast across to another base of the object is always the full cast.
template <class T, class U>
T* castExactFirst(U* object) noexcept {
    if constexpr (std::is_base_of_v<std::remove_cv_t<U>, std::remove_cv_t<T>>) {
        if (object != nullptr && &typeid(*object) == &typeid(T)) return static_cast<T*>(object);
    }
    return dynamic_cast<T*>(object);
}

}  // namespace zarto::sys::util
