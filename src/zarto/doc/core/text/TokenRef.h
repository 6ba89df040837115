#pragma once
// A caret or character position in a text: a visible token and an offset
// from 0 to the token's length, in UTF-16 units. The reference holds its
// token: an undo can take the token out of the text while a selection still
// stands on it, and dropping the undone steps must not free it under the
// selection. Whoever moves the reference keeps it on a token of the text.
//
// Tokens do not survive editing and reflow (they are cut, joined, cloned and
// moved between lines), so a position can also be recorded without naming a
// token: the canvas, the line counted from its top line and the characters
// before the position in that line (TokenRefCache). Restoring walks the
// current lines and tokens back to a token and an offset.
#include <cstdint>

#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::doc::core {

class AbsTokenSplitRecord;
class TextCanvas;
class TokenRef;
class TwoTokenRef;
class VisibleToken;

class TokenRefCache : public CoreComponent {
public:
    explicit TokenRefCache(TokenRef* tokenRef = nullptr) : tokenRef_(tokenRef) {}

    TokenRef* tokenRef() const { return tokenRef_; }
    void tokenRef(TokenRef* ref) { tokenRef_ = ref; }
    TextCanvas* canvas() const { return canvas_; }
    int32_t lineIndex() const { return lineIndex_; }
    int32_t charPos() const { return charPos_; }
    double bias() const { return bias_; }

    // Records where the bound reference stands. Does nothing for a reference
    // whose token lies in no line of a text canvas.
    void cacheLoc();
    // Moves the bound reference back to the recorded place. A bias of 0.5
    // (recorded at offset 0) puts a place at a token border at the start of
    // the token after it; 0.0 at the end of the token before it. A place
    // beyond the end of the text lands at the end of the text.
    void restoreLoc();

    std::string_view shortName() const override { return "TokenRefCache"; }
    // A record belongs to its reference and is never copied by cloning.
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    TokenRef* tokenRef_ = nullptr;  // not owned
    TextCanvas* canvas_ = nullptr;  // not owned
    int32_t lineIndex_ = 0;
    int32_t charPos_ = 0;
    double bias_ = 0.0;
};

class TokenRef : public CoreComponent {
public:
    TokenRef();
    TokenRef(VisibleToken* token, int32_t offset);
    // A copy stands at the same place; it records its own locations.
    TokenRef(const TokenRef& o);
    TokenRef& operator=(const TokenRef& o);
    ~TokenRef() override;

    // The reference of a new text selection on the token at a point in form
    // coordinates: the token places it, and its location is recorded at once.
    static Ref<TokenRef> newTokenSelection(VisibleToken& token, double x, double y);

    VisibleToken* token() const { return token_.get(); }
    int32_t offset() const { return offset_; }
    void token(VisibleToken* token);
    void offset(int32_t offset) { offset_ = offset; }
    void set(VisibleToken* token, int32_t offset);
    // Same token and offset.
    bool operator==(const TokenRef& o) const { return token_.get() == o.token_.get() && offset_ == o.offset_; }

    // The reference's own location record, made on first use.
    TokenRefCache& cache();
    void cacheLoc() { cache().cacheLoc(); }
    void restoreLoc() { cache().restoreLoc(); }

    // Handed to the token with the reference itself.
    bool canUpKey() const;
    bool canDownKey() const;
    bool canLeftKey() const;
    bool canRightKey() const;
    void leftCursor();
    void rightCursor();
    void leftChar();
    void rightChar();
    // Cuts the token at the offset; the record of the cut.
    Ref<AbsTokenSplitRecord> split(TwoTokenRef* selection);
    // At the token's end.
    bool isAtEnd() const;

    // "<", the offset, ">", then the token's own print form.
    void print(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "TokenRef"; }
    // A reference is never copied by cloning.
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    Ref<VisibleToken> token_;
    int32_t offset_ = 0;
    Ref<TokenRefCache> cache_;
};

}  // namespace zarto::doc::core
