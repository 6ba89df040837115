#pragma once
// The range tip of a text selection: active while its ends are apart. It
// builds the delete, backspace and cut edits (the character ones at a
// caret), each wrapped into the five-step text composite.
#include "zarto/tool/tip/TextTip.h"

namespace zarto::tool::tip {

class SpanTip : public TextTip {
public:
    SpanTip() = default;

    // The character before (after) the caret.
    doc::core::Ref<op::core::CompositeOperation> backspaceCharOperation();
    doc::core::Ref<op::core::CompositeOperation> deleteCharOperation();
    // The selected run.
    doc::core::Ref<op::core::CompositeOperation> deleteTextOperation();

    // Whether the range holds no character: its ends at one place, or at
    // the facing edges of two neighbouring tokens.
    bool isMerged() const;
    // Only a range that holds text can be copied, cut or deleted.
    bool canBackspace() const override { return !isMerged(); }
    bool canCopy() const override { return !isMerged(); }
    bool canCut() const override { return !isMerged(); }
    bool canDelete() const override { return !isMerged(); }
    // Any arrow first collapses the range.
    bool canLeftKey() const override { return true; }
    bool canRightKey() const override { return true; }
    bool canUpKey() const override { return true; }
    bool canDownKey() const override { return true; }

    // The stretch an edit of the range touches: from the third visible token
    // before it (or the text's first; back to the first piece of a word cut
    // there) to the opening token of the paragraph after the range's, or the
    // end of the text (the last canvas's bottom pad).
    doc::core::VisibleToken* safeFirstToken() const override;
    doc::core::AbsToken* safeLastToken() const override;

    // The cells of the range's tokens in text order, each once, and their
    // pages; the paragraph tokens from the first token's paragraph through
    // the last token's. Empty outside a selection.
    std::vector<doc::core::ParagToken*> parags() const;
    std::vector<doc::core::Part*> parts() const;
    std::vector<doc::core::Ref<doc::core::CorePage>> pages() const;
    // Book, cell, paragraph, span and page agents.
    std::unique_ptr<sys::actions::AbsActionAgent> styleAgent(int32_t level) const override;
    std::string_view shortName() const override { return "SpanTip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<SpanTip>(); }
};

}  // namespace zarto::tool::tip
