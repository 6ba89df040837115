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
    // Book, cell, paragraph and page agents; none for the span level: a
    // caret covers no characters.
    std::unique_ptr<sys::actions::AbsActionAgent> styleAgent(int32_t level) const override;
    std::string_view shortName() const override { return "ParagTip"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<ParagTip>(); }
};

}  // namespace zarto::tool::tip
