/*
 * Changes which style an element or a run of text refers to. The two graphic operations swap the
 * stored style with the element's, so one function serves both exec and undo. The text style
 * operation keeps the old and the new style apart and picks the setter by the element's type. The
 * span operation works on tokens instead: deleteTokens cuts the selected run into packet(), the
 * run is kept in one list, and insertOf puts the tokens of the other list in its place.
 */
#include "zarto/op/core/StyleOperation.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::op::core {

using doc::core::makeRef;
using doc::core::Ref;
using doc::core::Style;
using doc::core::TokenPacket;
using doc::core::VisibleToken;

namespace {

// Casts across from the element to the style interface it also implements; throwing here means
// that holder_ is never null once an operation exists.
template <class I>
I& holderOf(doc::core::DocComposite& element, const char* what) {
    auto* holder = dynamic_cast<I*>(&element);
    if (!holder) throw sys::util::InvalidArgument(what);
    return *holder;
}

}  // namespace

GraphStyleOperation::GraphStyleOperation(sys::actions::Tooltip& tip, Ref<const Style> style,
                                         doc::core::DocComposite& element)
    : StyleOperation(tip),
      stored_(std::move(style)),
      element_(&element),
      holder_(&holderOf<doc::core::GraphStyleI>(element, "GraphStyleOperation: no graphic style")) {}

// The element's style is read before it is overwritten. With A on the element and B stored, exec
// sets B and stores A, and undo sets A and stores B again.
void GraphStyleOperation::toggleState() {
    Ref<const Style> old = holder_->graphStyle();
    holder_->graphStyle(stored_);
    stored_ = std::move(old);
}

void GraphStyleOperation::toString(sys::util::TabbedStream& s) const { s.write("GraphStyleOperation"); }

GraphPageStyleOperation::GraphPageStyleOperation(sys::actions::Tooltip& tip, Ref<const doc::core::GraphStyle> style,
                                                 doc::core::DocComposite& element)
    : StyleOperation(tip),
      stored_(std::move(style)),
      element_(&element),
      holder_(&holderOf<doc::core::GraphPageStyleI>(element, "GraphPageStyleOperation: no page style")) {}

void GraphPageStyleOperation::toggleState() {
    Ref<const doc::core::GraphStyle> old = holder_->graphPageStyle();
    holder_->graphPageStyle(stored_);
    stored_ = std::move(old);
}

void GraphPageStyleOperation::toString(sys::util::TabbedStream& s) const { s.write("GraphPageStyleOperation"); }

TextStyleOperation33::TextStyleOperation33(sys::actions::Tooltip& tip, doc::core::DocElement& element,
                                           Ref<const Style> style)
    : StyleOperation(tip), new_(std::move(style)), element_(&element) {
    // The null style tells whether this kind of element takes a text style at all; textStyleOf
    // cannot, as it may also give null for an element that has none yet.
    if (!nullStyleOf(element)) throw sys::util::InvalidArgument("TextStyleOperation33: no text style");
    old_ = textStyleOf(element);
}

Ref<const Style> TextStyleOperation33::textStyleOf(const doc::core::DocElement& element) {
    if (auto* book = dynamic_cast<const doc::core::CoreBook*>(&element)) return book->textStyle();
    if (auto* cell = dynamic_cast<const doc::core::Cell*>(&element)) return cell->textStyle();
    if (auto* token = dynamic_cast<const VisibleToken*>(&element)) return token->textStyle();
    return nullptr;
}

Ref<const Style> TextStyleOperation33::nullStyleOf(const doc::core::DocElement& element) {
    if (dynamic_cast<const doc::core::CoreBook*>(&element) || dynamic_cast<const doc::core::Cell*>(&element))
        return doc::core::CellStyle::nullStyle();
    if (auto* token = dynamic_cast<const VisibleToken*>(&element)) return token->nullStyle();
    return nullptr;
}

// Paragraph tokens are tested before visible tokens, whose branch accepts nothing but a TextStyle.
void TextStyleOperation33::textStyleOf(doc::core::DocElement& element, Ref<const Style> style) {
    if (auto* book = dynamic_cast<doc::core::CoreBook*>(&element)) return book->textStyle33(std::move(style));
    if (auto* cell = dynamic_cast<doc::core::Cell*>(&element)) return cell->textStyle33(std::move(style));
    if (auto* parag = dynamic_cast<doc::core::ParagToken*>(&element)) return parag->textStyle33(std::move(style));
    if (auto* token = dynamic_cast<VisibleToken*>(&element)) {
        auto text = doc::core::refDynCast<const doc::core::TextStyle>(std::move(style));
        if (!text) throw sys::util::TypeError("TextStyleOperation33: not a text style");
        return token->textStyle(std::move(text));
    }
    throw sys::util::TypeError("TextStyleOperation33: no text style");
}

void TextStyleOperation33::toString(sys::util::TabbedStream& s) const { s.write("TextStyleOperation"); }

SpanStyleOperation::SpanStyleOperation(tool::sel::TextSelection& tip, const sys::actions::TextStyleChange& change)
    : TextEditOperation(tip), change_(change.copy()), old_(makeRef<TokenPacket>()), styled_(makeRef<TokenPacket>()) {}

SpanStyleOperation::~SpanStyleOperation() = default;

// Works on clones, so the tokens in old_ keep their styles for undo. Of a run of two characters
// and a paragraph token, three clones are made and two restyled.
void SpanStyleOperation::applyStyle() {
    styled_ = doc::core::refCast<TokenPacket>(old_->cloneZRT());
    for (const Ref<VisibleToken>& t : styled_->tokens()) {
        if (t->isParag()) continue;
        // A token without a style of its own derives from its null style, so derive has a style to
        // start from.
        const Ref<const doc::core::TextStyle> current = t->textStyle() ? t->textStyle() : t->nullStyle();
        // A value the token's style cannot carry leaves it as it is.
        if (auto derived = doc::core::refDynCast<const doc::core::TextStyle>(change_->derive(*current)))
            t->textStyle(std::move(derived));
    }
}

void SpanStyleOperation::insertOf(const TokenPacket& packet) {
    // Inserting empties the packet it is given: that one is a copy of the list.
    auto moving = makeRef<TokenPacket>();
    // Given old_ or styled_ itself, insert would clear it, and a later undo or redo would have no
    // tokens to put back.
    moving->tokens(packet.tokens());
    this->packet(std::move(moving));
    insert();
}

void SpanStyleOperation::midExec() {
    deleteTokens();
    old_ = makeRef<TokenPacket>();
    // The list is copied out now because insertOf replaces the packet that deleteTokens filled.
    old_->tokens(packet().tokens());
    applyStyle();
    insertOf(*styled_);
}

void SpanStyleOperation::midRedo() {
    if (styled_->isEmpty()) return midExec();
    // The very styled tokens go back, so that later steps that changed one
    // of them (a paragraph's style) find it in the text again.
    deleteTokens();
    // Taken again from what was just cut, so the next undo puts back the tokens that this redo
    // removed.
    old_ = makeRef<TokenPacket>();
    old_->tokens(packet().tokens());
    insertOf(*styled_);
}

// Cuts whatever lies between the selection's ends, so these must span the styled run again when
// undo starts.
void SpanStyleOperation::midUndo() {
    deleteTokens();
    // What the run is now: the styled tokens, as joins and cuts gave them back.
    styled_ = makeRef<TokenPacket>();
    styled_->tokens(packet().tokens());
    insertOf(*old_);
}

}  // namespace zarto::op::core
