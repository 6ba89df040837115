#pragma once
// The selection of a text frame (a cell): its style queries read the
// frame's own cell style only, and it says whether the frame can be
// cinched to its text and unchained.
#include "zarto/tool/sel/PartSelection.h"

namespace zarto::tool::sel {

class CellSelection : public RectBasedSelection {
public:
    explicit CellSelection(doc::core::Ref<doc::core::Part> part = nullptr) : RectBasedSelection(std::move(part)) {}

    doc::core::Cell* cell() const override;

    // The frame's own cell style's values: a value it leaves unset comes
    // back Undefined, nothing is taken from the book.
    doc::core::StyleValuesSet alignmentHorzSet() const override;
    doc::core::StyleValuesSet alignmentVertSet() const override;
    doc::core::StyleValuesSet charSpaceSet() const override;
    doc::core::StyleValuesSet fontColorSet() const override;
    doc::core::StyleValuesSet fontNameSet() const override;
    doc::core::StyleValuesSet fontSizeSet() const override;
    doc::core::StyleValuesSet lineSpaceSet() const override;
    doc::core::StyleValuesSet wordSpaceSet() const override;

    // The width fits the text only when the frame holds one line of text:
    // its canvas holds its two pad lines and one line with more than its
    // first token.
    bool canCinchX() const override;
    bool canCinchY() const override { return true; }
    // The frame flows on into a following frame.
    bool canUnchain() const override;
    // The frame's whole text.
    doc::core::Ref<doc::core::TokenPacket> packet() const;
    // The frame as parts, and its text as text and as plain text.
    void copyAction() override;

    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<CellSelection>(); }
};

}  // namespace zarto::tool::sel
