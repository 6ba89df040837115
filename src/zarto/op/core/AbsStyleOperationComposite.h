#pragma once
// The style composites: one undo step that sets one style property on every
// element of a cascade level (the books, the parts, the pages, the
// paragraphs or the selected run), with the repaint, reflow and cache steps
// between the style changes. Every new style is derived from the element's
// own current style when the composite is built; undo runs the steps in the
// order they ran. A change its deriver cannot make on an element (a
// vertical alignment on a paragraph style) leaves that element out.
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/tree/DocComposite.h"
#include "zarto/op/core/CompositeOperationNew.h"
#include "zarto/sys/actions/AbsActionAgent.h"

namespace zarto::op::core {

class AbsStyleOperationComposite : public CompositeOperationNew {
public:
    using Elements = std::vector<doc::core::Ref<doc::core::DocComposite>>;

    const Elements& elements() const { return elements_; }

    // The elements that no repaint step of its own covers are repainted here,
    // before and after the steps.
    void repaintFX_PRE() override { repaintOwn(); }
    void repaintFX_POST() override { repaintOwn(); }

protected:
    AbsStyleOperationComposite(sys::actions::Tooltip& tip, Elements elements);
    void repaintAlso(doc::core::Ref<doc::core::DocElement> element) { repaints_.push_back(std::move(element)); }
    void repaintOwn();

private:
    Elements elements_;
    std::vector<doc::core::Ref<doc::core::DocElement>> repaints_;
};

class AbsTextStyleOperationComposite : public AbsStyleOperationComposite {
public:
    // Each paragraph token restyled, then one reflow of the selection's
    // cells; the selection's cells are repainted around them.
    static doc::core::Ref<AbsTextStyleOperationComposite> paragTextStyleOperations(
        const Elements& parags, const sys::actions::TextStyleChange& change, tool::sel::TextSelection& selection);
    // Repaint, the run restyled, its pieces joined, reflow, repaint. The
    // flags are not used: a run always reflows.
    static doc::core::Ref<AbsTextStyleOperationComposite> spanTextStyleOperations(
        const sys::actions::TextStyleChange& change, tool::sel::TextSelection& selection, bool relayout, bool cache);

    std::string_view shortName() const override { return "AbsTextStyleOperationComposite"; }

protected:
    using AbsStyleOperationComposite::AbsStyleOperationComposite;

private:
    struct Plain;
};

// Each book's default cell style, then its reflow, else its cache refresh,
// else nothing; the books' pages are repainted around them.
class BookTextStyleOperationComposite : public AbsTextStyleOperationComposite {
public:
    BookTextStyleOperationComposite(const Elements& books, const sys::actions::TextStyleChange& change,
                                    sys::actions::Tooltip& tip, bool relayout, bool cache);
    std::string_view shortName() const override { return "BookTextStyleOperationComposite"; }
};

// Each cell's cell style, then its reflow, cache refresh or nothing as for
// books; every part of the list (a cell or not) is repainted around them.
class PartTextStyleOperationComposite : public AbsTextStyleOperationComposite {
public:
    PartTextStyleOperationComposite(const Elements& parts, const sys::actions::TextStyleChange& change,
                                    sys::actions::Tooltip& tip, bool relayout, bool cache);
    void repaintCompound() { repaintOwn(); }
    std::string_view shortName() const override { return "PartTextStyleOperationComposite"; }
};

class GraphStylePageOperationComposite : public AbsStyleOperationComposite {
public:
    // Per book: repaint, its default page style, repaint.
    static doc::core::Ref<GraphStylePageOperationComposite> bookGraphStylePageOperations(
        const Elements& books, const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip);
    // Per page: its own style, repaint.
    static doc::core::Ref<GraphStylePageOperationComposite> pageGraphStylePageOperations(
        const Elements& pages, const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip);
    std::string_view shortName() const override { return "GraphStylePageOperationComposite"; }

    // Without steps: the builders add them.
    GraphStylePageOperationComposite(sys::actions::Tooltip& tip, Elements elements)
        : AbsStyleOperationComposite(tip, std::move(elements)) {}
};

class GraphStylePartOperationComposite : public AbsStyleOperationComposite {
public:
    // Per book: repaint, its default part style, its reflow (when asked), repaint.
    static doc::core::Ref<GraphStylePartOperationComposite> bookGraphStylePartOperations(
        const Elements& books, const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip, bool relayout);
    // Per part: repaint, its own style, its reflow (when asked), repaint.
    static doc::core::Ref<GraphStylePartOperationComposite> partGraphStylePartOperations(
        const Elements& parts, const sys::actions::GraphStyleChange& change, sys::actions::Tooltip& tip, bool relayout);
    std::string_view shortName() const override { return "GraphStylePartOperationComposite"; }

    // Without steps: the builders add them.
    GraphStylePartOperationComposite(sys::actions::Tooltip& tip, Elements elements)
        : AbsStyleOperationComposite(tip, std::move(elements)) {}
};

}  // namespace zarto::op::core
