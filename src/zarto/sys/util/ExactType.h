#pragma once
// Whether an object is of exactly one class, no subclass of it. The hot
// walks ask it instead of a virtual question: the address of the object's
// type record is compared first (one record per class in one program), and
// the full comparison is made only when the addresses differ, for a record
// met twice across shared objects.
#include <typeinfo>

namespace zarto::sys::util {

template <class T, class U>
bool isExactly(const U& object) noexcept {
    const std::type_info& type = typeid(object);
    return &type == &typeid(T) || type == typeid(T);
}

}  // namespace zarto::sys::util
