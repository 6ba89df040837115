#pragma once
// A text edit between the two ends of a text selection: an insert puts the
// packet's own tokens between the ends, a delete takes the tokens between
// them out into the packet. The packet holds the tokens exactly while they
// are out of the text, so undo and redo move the very same token objects.
// Both ends are cut first (a cut inside a run splits it; the selection keeps
// the pieces for the join step and for a later redo) and bracketed by
// separator tokens, which stay put while runs around them are cut, joined
// and moved.
#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/op/core/TextOperation.h"

namespace zarto::op::core {

class TextEditOperation : public TextOperation {
public:
    explicit TextEditOperation(tool::sel::TextSelection& tip);
    ~TextEditOperation() override;

    doc::core::TokenPacket& packet() const { return *packet_; }

    // Puts the packet's tokens (at least one) between the ends, which then
    // enclose them; the packet is left empty.
    void insert();
    // Takes the tokens between the ends into the packet; both ends then stand
    // at the gap, and the packet is what a cut puts on the clipboard.
    void deleteTokens();

    // The tip, then the packet, one level deeper.
    void printChildren(sys::util::TabbedStream& s) const override;

protected:
    void packet(doc::core::Ref<doc::core::TokenPacket> packet);

private:
    doc::core::Ref<doc::core::TokenPacket> packet_;
};

// A typed character: the caret ends after it.
class InsertCharOperation : public TextEditOperation {
public:
    InsertCharOperation(tool::sel::TextSelection& tip, doc::core::Ref<doc::core::VisibleToken> token);
    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "InsertCharOperation"; }
};

// A paste: the inserted run stays selected.
class InsertTextOperation : public TextEditOperation {
public:
    InsertTextOperation(tool::sel::TextSelection& tip, doc::core::Ref<doc::core::TokenPacket> packet);
    void midExec() override { insert(); }
    void midUndo() override { deleteTokens(); }
    std::string_view shortName() const override { return "InsertTextOperation"; }
};

// Delete, backspace, cut or typing over a range; undo selects the run again.
class DeleteTextOperation : public TextEditOperation {
public:
    using TextEditOperation::TextEditOperation;
    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "DeleteTextOperation"; }
};

// The delete key at a caret: the character after it.
class DeleteCharOperation : public TextEditOperation {
public:
    using TextEditOperation::TextEditOperation;
    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "DeleteCharOperation"; }
};

// Backspace at a caret: the character before it.
class BackspaceCharOperation : public TextEditOperation {
public:
    using TextEditOperation::TextEditOperation;
    void midExec() override;
    void midUndo() override;
    std::string_view shortName() const override { return "BackspaceCharOperation"; }
    // "BackspaceCharOperation", then the packet.
    using TextEditOperation::toString;
    void toString(sys::util::TabbedStream& s) const override;
};

}  // namespace zarto::op::core
