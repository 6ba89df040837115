#pragma once
// A caret or character position in a text: a visible token and an offset
// from 0 to the token's length, in UTF-16 units. The token is a side link:
// whoever holds the reference keeps it on a token of the text.
#include <cstdint>

namespace zarto::doc::core {

class VisibleToken;

class TokenRef {
public:
    TokenRef() = default;
    TokenRef(VisibleToken* token, int32_t offset) : token_(token), offset_(offset) {}

    VisibleToken* token() const { return token_; }
    int32_t offset() const { return offset_; }
    void set(VisibleToken* token, int32_t offset) {
        token_ = token;
        offset_ = offset;
    }
    bool operator==(const TokenRef& o) const { return token_ == o.token_ && offset_ == o.offset_; }

private:
    VisibleToken* token_ = nullptr;  // not owned
    int32_t offset_ = 0;
};

}  // namespace zarto::doc::core
