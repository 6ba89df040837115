#pragma once
// The fuzzer's bytes read one at a time; past the end every byte reads 0, so a
// harness never needs to check the length before it reads.
#include <cstddef>
#include <cstdint>

namespace zarto::fuzz {

class Input {
public:
    Input(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool more() const { return i_ < n_; }
    uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

}  // namespace zarto::fuzz
