#pragma once
// How a text edit works between the two ends of a selection: it cuts the
// text at both ends, puts a separator at each cut (after the first end's left
// token, before the second end's right token), removes the tokens between
// the separators or inserts new ones before the second, and at the end takes
// both separators out again. The separators have no width and no characters,
// so they stay fixed boundaries while runs are cut, joined and moved around
// them; a line the edit leaves empty disappears.
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"

namespace zarto::doc::core {

class TokenPacket;
class TwoTokenRef;

class EditBracket {
public:
    // Cuts at the first end, then at the second (both of `selection`), and
    // places the two separators.
    explicit EditBracket(TwoTokenRef& selection);
    EditBracket(const EditBracket&) = delete;
    EditBracket& operator=(const EditBracket&) = delete;
    // Closes the bracket when the edit has not.
    ~EditBracket();

    AbsTokenSplitRecord& first() const { return *first_; }
    AbsTokenSplitRecord& second() const { return *second_; }
    bool isOpen() const { return open_; }

    // Each token of the packet goes in before the second separator, in
    // order (a paragraph token breaks the line there); the packet is left empty.
    void insert(TokenPacket& packet);
    // Every visible token between the separators leaves its text and the
    // package's named values; they come back in order, for undo.
    Ref<TokenPacket> remove();
    // Both separators leave their lines; a line left empty goes too.
    void close();

private:
    void place();

    Ref<AbsTokenSplitRecord> first_;
    Ref<AbsTokenSplitRecord> second_;
    bool open_ = false;
};

}  // namespace zarto::doc::core
