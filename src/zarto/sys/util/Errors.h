#pragma once
// The error kinds the core raises to its callers.
#include <stdexcept>
#include <string>

namespace zarto::sys::util {

// A position outside a container or a stack.
struct IndexOutOfRange : std::out_of_range {
    using std::out_of_range::out_of_range;
};
// An object of the wrong kind handed to an operation.
struct TypeError : std::logic_error {
    using std::logic_error::logic_error;
};
// A text that is not the number it should be.
struct NumberFormatError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
// A list changed while it was being walked with a live iterator.
struct ConcurrentModification : std::logic_error {
    using std::logic_error::logic_error;
};
// An argument outside its allowed range.
struct InvalidArgument : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
// A byte stream, a file or a compressor that failed on the way.
struct IoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace zarto::sys::util
