/*
 * Builds composite operations that apply one style change to many elements. Except for spans, the
 * new style is derived per element while the composite is built, from the style the element holds
 * at that moment, so one change can give different styles. An element for which nothing can be
 * derived gets no style step. Repaints, and a reflow or cache refresh where asked, are placed
 * around the style steps, and their order in the list matters.
 */
#include "zarto/op/core/AbsStyleOperationComposite.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/CacheOperation.h"
#include "zarto/op/core/JoinTokenOperation.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/op/core/StyleOperation.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/SpanTip.h"

namespace zarto::op::core {

using doc::core::DocComposite;
using doc::core::GraphStyle;
using doc::core::makeRef;
using doc::core::Ref;
using doc::core::Style;

namespace {

// The element's text style with the change made, or none where the change
// does not fit the style's kind.
Ref<const Style> derivedText(const doc::core::DocElement& element, const sys::actions::StyleChange& change) {
    // An element without a text style starts from the unset style of its kind. If there is none of
    // those either, the result is null and the callers add no style step.
    Ref<const Style> current = TextStyleOperation33::textStyleOf(element);
    if (!current) current = TextStyleOperation33::nullStyleOf(element);
    return current ? change.derive(*current) : nullptr;
}

// A null current is allowed: dynamic_cast of a null pointer gives null, so current is dereferenced
// only once it has proved to be a GraphStyle.
Ref<const GraphStyle> derivedGraph(const Ref<const Style>& current, const sys::actions::StyleChange& change) {
    // An element that holds no graphic style of its own derives from the unset one.
    const Style& from = dynamic_cast<const GraphStyle*>(current.get()) ? *current : *GraphStyle::nullStyle();
    // Null when derive gives no GraphStyle; the callers test for this and pass the element over.
    return doc::core::refDynCast<const GraphStyle>(change.derive(from));
}

// The reflow, else the cache refresh, else nothing.
void addAfterText(CompositeOperation& inner, sys::actions::Tooltip& tip, DocComposite& element, bool relayout,
                  bool cache) {
    if (relayout)
        inner.add(makeRef<ShiftOperation>(tip, element));
    else if (cache)
        inner.add(makeRef<CacheOperation>(tip, element));
}

}  // namespace

AbsStyleOperationComposite::AbsStyleOperationComposite(sys::actions::Tooltip& tip, Elements elements)
    : CompositeOperationNew(tip), elements_(std::move(elements)) {
    // The steps are listed so that a reflow or closing repaint follows the style change it depends
    // on; this asks for the same order on undo.
    inner().undoForward(true);
}

void AbsStyleOperationComposite::repaintOwn() {
    // Filled through repaintAlso by the paragraph, book and part text changes, whose own steps
    // include no RepaintOperation.
    for (const auto& e : repaints_) e->repaint();
}

// Adds nothing but a constructor for makeRef to call; both static factories below build this type.
struct AbsTextStyleOperationComposite::Plain : AbsTextStyleOperationComposite {
    Plain(sys::actions::Tooltip& tip, Elements elements) : AbsTextStyleOperationComposite(tip, std::move(elements)) {}
};

Ref<AbsTextStyleOperationComposite> AbsTextStyleOperationComposite::paragTextStyleOperations(
    const Elements& parags, const sys::actions::TextStyleChange& change, tool::sel::TextSelection& selection) {
    auto composite = makeRef<Plain>(selection, parags);
    for (const auto& p : parags)
        if (Ref<const Style> style = derivedText(*p, change))
            composite->inner().add(makeRef<TextStyleOperation33>(selection, *p, std::move(style)));
    // One reflow over the whole selection, after all paragraph styles are set, instead of one for
    // each paragraph.
    composite->inner().add(makeRef<ShiftOperation>(selection, selection));
    // No step of its own repaints: the selection's cells are repainted around them.
    composite->repaintAlso(Ref<doc::core::DocElement>(&selection));
    return composite;
}

Ref<AbsTextStyleOperationComposite> AbsTextStyleOperationComposite::spanTextStyleOperations(
    const sys::actions::TextStyleChange& change, tool::sel::TextSelection& selection, bool, bool) {
    // The element list is empty and no style is derived here: SpanStyleOperation receives the
    // change itself together with the selection.
    auto composite = makeRef<Plain>(selection, Elements{});
    CompositeOperation& inner = composite->inner();
    inner.add(makeRef<RepaintOperation>(selection, selection));
    inner.add(makeRef<SpanStyleOperation>(selection, change));
    // The join has to stand between style and reflow: it works on the tokens as the style step
    // left them, and the reflow then lays out the joined result.
    inner.add(makeRef<JoinTokenOperation>(selection, selection.rangeTip(), selection));
    inner.add(makeRef<ShiftOperation>(selection, selection));
    inner.add(makeRef<RepaintOperation>(selection, selection));
    return composite;
}

BookTextStyleOperationComposite::BookTextStyleOperationComposite(const Elements& books,
                                                                 const sys::actions::TextStyleChange& change,
                                                                 sys::actions::Tooltip& tip, bool relayout, bool cache)
    : AbsTextStyleOperationComposite(tip, books) {
    for (const auto& b : books) {
        if (Ref<const Style> style = derivedText(*b, change))
            inner().add(makeRef<TextStyleOperation33>(tip, *b, std::move(style)));
        // Added even when no style could be derived. It stands after the style step so that the
        // reflow or refresh works with the new style.
        addAfterText(inner(), tip, *b, relayout, cache);
        // A colour change has no step that repaints: the book's pages are repainted around them.
        repaintAlso(b);
    }
}

PartTextStyleOperationComposite::PartTextStyleOperationComposite(const Elements& parts,
                                                                 const sys::actions::TextStyleChange& change,
                                                                 sys::actions::Tooltip& tip, bool relayout, bool cache)
    : AbsTextStyleOperationComposite(tip, parts) {
    for (const auto& p : parts) {
        // Comes before the test for a cell, so parts that take no text style are repainted as
        // well.
        repaintAlso(p);
        auto* cell = dynamic_cast<doc::core::Cell*>(p.get());
        // A part of another kind gives a null cast, and the test stops there before isCell is
        // called.
        if (!cell || !cell->isCell()) continue;
        if (Ref<const Style> style = derivedText(*cell, change))
            inner().add(makeRef<TextStyleOperation33>(tip, *cell, std::move(style)));
        addAfterText(inner(), tip, *cell, relayout, cache);
    }
}

Ref<GraphStylePageOperationComposite> GraphStylePageOperationComposite::bookGraphStylePageOperations(
    const Elements& books, const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip) {
    // Returned even if no element yields a step, so the result can be an empty composite but not
    // null. Two books and one element of another kind give 3 + 3 + 0 = 6 steps.
    auto composite = makeRef<GraphStylePageOperationComposite>(tip, books);
    for (const auto& b : books) {
        auto* book = dynamic_cast<doc::core::CoreBook*>(b.get());
        if (!book) continue;
        // Starts from graphPageStyle, separate from the graphStyle that
        // bookGraphStylePartOperations changes on the same book.
        Ref<const GraphStyle> style = derivedGraph(book->graphPageStyle(), change);
        if (!style) continue;
        composite->inner().add(makeRef<RepaintOperation>(tip, *book));
        composite->inner().add(makeRef<GraphPageStyleOperation>(tip, std::move(style), *book));
        composite->inner().add(makeRef<RepaintOperation>(tip, *book));
    }
    return composite;
}

Ref<GraphStylePageOperationComposite> GraphStylePageOperationComposite::pageGraphStylePageOperations(
    const Elements& pages, const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip) {
    auto composite = makeRef<GraphStylePageOperationComposite>(tip, pages);
    for (const auto& p : pages) {
        auto* page = dynamic_cast<doc::core::CorePage*>(p.get());
        if (!page) continue;
        Ref<const GraphStyle> style = derivedGraph(page->graphPageStyle(), change);
        if (!style) continue;
        // A page gets two steps, with its repaint only after the style, where a book gets one on
        // both sides.
        composite->inner().add(makeRef<GraphPageStyleOperation>(tip, std::move(style), *page));
        composite->inner().add(makeRef<RepaintOperation>(tip, *page));
    }
    return composite;
}

namespace {

void addGraphSteps(CompositeOperation& inner, sys::actions::Tooltip& tip, DocComposite& element,
                   Ref<const GraphStyle> style, bool relayout) {
    // The first repaint covers the element as it stands under the old style, the last one as it
    // stands after style and reflow. That makes four steps with relayout and three without.
    inner.add(makeRef<RepaintOperation>(tip, element));
    inner.add(makeRef<GraphStyleOperation>(tip, std::move(style), element));
    if (relayout) inner.add(makeRef<ShiftOperation>(tip, element));
    inner.add(makeRef<RepaintOperation>(tip, element));
}

}  // namespace

Ref<GraphStylePartOperationComposite> GraphStylePartOperationComposite::bookGraphStylePartOperations(
    const Elements& books, const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip, bool relayout) {
    auto composite = makeRef<GraphStylePartOperationComposite>(tip, books);
    for (const auto& b : books) {
        auto* book = dynamic_cast<doc::core::CoreBook*>(b.get());
        if (!book) continue;
        // Derived from each book's own graphStyle, so books that differed before can still differ
        // afterwards.
        if (Ref<const GraphStyle> style = derivedGraph(book->graphStyle(), change))
            addGraphSteps(composite->inner(), tip, *book, std::move(style), relayout);
    }
    return composite;
}

Ref<GraphStylePartOperationComposite> GraphStylePartOperationComposite::partGraphStylePartOperations(
    const Elements& parts, const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip, bool relayout) {
    auto composite = makeRef<GraphStylePartOperationComposite>(tip, parts);
    for (const auto& p : parts) {
        // Any Part is taken here, whereas the text change above goes on to style cells only.
        auto* part = dynamic_cast<doc::core::Part*>(p.get());
        if (!part) continue;
        if (Ref<const GraphStyle> style = derivedGraph(part->graphStyle(), change))
            addGraphSteps(composite->inner(), tip, *part, std::move(style), relayout);
    }
    return composite;
}

}  // namespace zarto::op::core
