#pragma once
// Raises a flag for the length of a scope and puts back what it held, for an
// allocation that must know, without an argument, which road asked for it.
namespace zarto::sys::util {

class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) noexcept : flag_(flag), was_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = was_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace zarto::sys::util
