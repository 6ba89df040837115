#pragma once
// The caret tip of a text selection: active while its two ends meet. It
// builds the typing and paste edits, each wrapped into the five-step text
// composite.
#include "zarto/tool/tip/TextTip.h"

namespace zarto::tool::tip {

class ParagTip : public TextTip {
public:
    ParagTip() = default;

    // The typed character's token goes in at the caret, which ends after it.
    doc::core::Ref<op::core::CompositeOperation> insertCharOperation(doc::core::Ref<doc::core::VisibleToken> token);
    // The packet's tokens go in at the caret and stay selected. An empty
    // packet (an empty clipboard text) makes no operation: none.
    doc::core::Ref<op::core::CompositeOperation> insertTextOperation(doc::core::Ref<doc::core::TokenPacket> packet);

    // The caret's paragraph token, its cell and that cell's page; empty
    // outside a selection.
    std::vector<doc::core::ParagToken*> parags() const;
    std::vector<doc::core::Part*> parts() const;
    std::vector<doc::core::Ref<doc::core::CorePage>> pages() const;
    // Nothing before the caret at the text's start (an empty first paragraph
    // can still be joined); nothing after it at the text's end.
    bool canBackspace() const override;
    bool canDelete() const override;
    // The caret's own moves.
    bool canLeftKey() const override;
    bool canRightKey() const override;
    bool canUpKey() const override;
    bool canDownKey() const override;
    doc::core::VisibleToken* singleToken() const override;
    // The stretch a typed character or a paste touches: as for a range, from
    // the third visible token before the caret (back to the first piece of
    // a word cut there) to the opening token of the next paragraph (or the
    // text's end). Text typed or taken away at the caret moves only the
    // lines from the one before that token's on, so the lines and tokens
    // before are not walked on every key.
    doc::core::VisibleToken* safeFirstToken() const override;
    doc::core::AbsToken* safeLastToken() const override;
    // The caret's line only.
    using TextTip::repaint;
    void repaint() override;
    void repaintCaret();
    // Hands the caret's token to the painting (the line draws the bar).
    void prePaint(GraphicContext& gc, const doc::core::RectDouble& area) override;
    // Shows the caret at once and restarts its blink.
    void cursorOn(sel::Cursor& cursor) override;
    // The caret blinks while the selection is current; the console's
    // expression editor follows a caret in an expression field.
    void takeFocus() override;
    void loseFocus() override;
    // Book, cell, paragraph and page agents; none for the span level: a
    // caret covers no characters.
    std::unique_ptr<sys::actions::AbsActionAgent> styleAgent(int32_t level) const override;
    std::string_view shortName() const override { return "ParagTip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<ParagTip>(); }
};

}  // namespace zarto::tool::tip
