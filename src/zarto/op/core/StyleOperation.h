#pragma once
// The style changes of one element: each swaps which interned style the
// element refers to, never a style itself. The style composites build them,
// one per element, between their repaint, reflow and cache steps.
#include <memory>

#include "zarto/doc/core/style/GraphStyleI.h"
#include "zarto/doc/core/style/StyleInterfaces.h"
#include "zarto/doc/core/tree/DocComposite.h"
#include "zarto/op/core/AbsTipOperation.h"
#include "zarto/op/core/TextEditOperation.h"
#include "zarto/sys/actions/AbsActionAgent.h"

namespace zarto::op::core {

class StyleOperation : public AbsTipOperation {
protected:
    using AbsTipOperation::AbsTipOperation;
};

// The own graphic style of a part, or a book's default one for parts. Exec,
// undo and redo are one swap of the element's style with the stored one, so
// runs must alternate, as the undo stack sees to.
class GraphStyleOperation : public StyleOperation {
public:
    // Refuses an element without a graphic style (InvalidArgument).
    GraphStyleOperation(sys::actions::Tooltip& tip, doc::core::Ref<const doc::core::Style> style,
                        doc::core::DocComposite& element);

    const doc::core::Ref<const doc::core::Style>& storedStyle() const { return stored_; }
    doc::core::DocComposite& element() const { return *element_; }

    void midExec() override { toggleState(); }
    void midUndo() override { toggleState(); }
    std::string_view shortName() const override { return "GraphStyleOperation"; }
    using Operation::toString;
    void toString(sys::util::TabbedStream& s) const override;

private:
    void toggleState();

    doc::core::Ref<const doc::core::Style> stored_;
    doc::core::Ref<doc::core::DocComposite> element_;
    doc::core::GraphStyleI* holder_;  // the element itself
};

// The graphic style of a page, or a book's default one for pages.
class GraphPageStyleOperation : public StyleOperation {
public:
    // Refuses an element without a page style (InvalidArgument).
    GraphPageStyleOperation(sys::actions::Tooltip& tip, doc::core::Ref<const doc::core::GraphStyle> style,
                            doc::core::DocComposite& element);

    const doc::core::Ref<const doc::core::GraphStyle>& storedStyle() const { return stored_; }
    doc::core::DocComposite& element() const { return *element_; }

    void midExec() override { toggleState(); }
    void midUndo() override { toggleState(); }
    std::string_view shortName() const override { return "GraphPageStyleOperation"; }
    using Operation::toString;
    void toString(sys::util::TabbedStream& s) const override;

private:
    void toggleState();

    doc::core::Ref<const doc::core::GraphStyle> stored_;
    doc::core::Ref<doc::core::DocComposite> element_;
    doc::core::GraphPageStyleI* holder_;  // the element itself
};

// The text style of a book (its default cell style), a cell, a paragraph
// token or a character token: exec and redo set the new style, undo the one
// the element had when the operation was made.
class TextStyleOperation33 : public StyleOperation {
public:
    // Refuses an element that holds no text style (InvalidArgument).
    TextStyleOperation33(sys::actions::Tooltip& tip, doc::core::DocElement& element,
                         doc::core::Ref<const doc::core::Style> style);

    const doc::core::Ref<const doc::core::Style>& oldStyle() const { return old_; }
    const doc::core::Ref<const doc::core::Style>& newStyle() const { return new_; }
    doc::core::DocElement& element() const { return *element_; }

    // The element's own text style (none where it holds none yet), and the
    // all-unset style of its kind, from which a change then derives.
    static doc::core::Ref<const doc::core::Style> textStyleOf(const doc::core::DocElement& element);
    static doc::core::Ref<const doc::core::Style> nullStyleOf(const doc::core::DocElement& element);
    // Sets it; the element refuses a style of a kind it cannot hold (TypeError).
    static void textStyleOf(doc::core::DocElement& element, doc::core::Ref<const doc::core::Style> style);

    void midExec() override { textStyleOf(*element_, new_); }
    void midUndo() override { textStyleOf(*element_, old_); }
    std::string_view shortName() const override { return "TextStyleOperation33"; }
    using Operation::toString;
    // "TextStyleOperation".
    void toString(sys::util::TabbedStream& s) const override;

private:
    doc::core::Ref<const doc::core::Style> old_;
    doc::core::Ref<const doc::core::Style> new_;
    doc::core::Ref<doc::core::DocElement> element_;
};

// The selected run restyled: the run is taken out, and styled copies of its
// tokens go in its place; a paragraph token's copy keeps its style. Undo
// takes the copies out and puts the very tokens taken back; redo puts the
// very copies back, which later steps may have changed. The operation owns a
// copy of the change it derives with.
class SpanStyleOperation : public TextEditOperation {
public:
    SpanStyleOperation(tool::sel::TextSelection& tip, const sys::actions::TextStyleChange& change);
    ~SpanStyleOperation() override;

    // The run as it was, and its styled copies (empty until executed).
    const doc::core::TokenPacket& oldPacket() const { return *old_; }
    const doc::core::TokenPacket& styledPacket() const { return *styled_; }

    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    std::string_view shortName() const override { return "SpanStyleOperation"; }

private:
    // styled ← copies of the old tokens, derived.
    void applyStyle();
    // The tokens go in between the ends, the packet kept apart.
    void insertOf(const doc::core::TokenPacket& packet);

    std::unique_ptr<sys::actions::TextStyleChange> change_;
    doc::core::Ref<doc::core::TokenPacket> old_;
    doc::core::Ref<doc::core::TokenPacket> styled_;
};

}  // namespace zarto::op::core
