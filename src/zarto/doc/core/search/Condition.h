#pragma once
// The predicates that drive the tree searches, and the list a search fills.
// Element-only conditions look at the element alone; geometric ones test its
// rectangles against a point or a rectangle through the stack built down to
// it. Every condition answers false for a null element, and a geometric one
// answers false for an element without a boundary (not a block).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/tree/DocElement.h"

namespace zarto::doc::core {

// Where a point condition can hold at all: for a block that is not turned,
// only when its outer display rectangle (its extent grown by its drawn half
// line), grown by `reach` more, contains the point (x, y) of the stack's
// root coordinates.
struct PointReach {
    double x, y, reach;
};

class Condition : public ZrtObj {
public:
    // The element-only form.
    virtual bool value(const DocElement* element) const { return false; }
    // The geometric form: the display transform of the element's view (or the
    // form preset) and the stack down to the element. By default the same as
    // the element-only form.
    virtual bool value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const {
        return value(element);
    }
    // The point the geometric form holds near, when it holds only near one:
    // a walk may pass by the blocks it knows to lie farther away unasked.
    virtual std::optional<PointReach> reach() const { return std::nullopt; }

protected:
    Condition() = default;
    // The element as a block, or none.
    static const Block* blockOf(const DocElement* element);
};

// A condition over two others. The operands are not owned and must outlive
// the condition, so temporaries are refused.
class BinaryCondition : public Condition {
public:
    BinaryCondition(const Condition& left, const Condition& right) : left(left), right(right) {}
    BinaryCondition(Condition&&, const Condition&) = delete;
    BinaryCondition(const Condition&, Condition&&) = delete;
    BinaryCondition(Condition&&, Condition&&) = delete;
    const Condition& left;
    const Condition& right;
};

// Both, left to right; right is asked only when left holds.
class AndCondition : public BinaryCondition {
public:
    using BinaryCondition::BinaryCondition;
    bool value(const DocElement* element) const override;
    bool value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const override;
    // Either side's, the left one's first.
    std::optional<PointReach> reach() const override;
};

// Either, left to right; right is asked only when left fails.
class OrCondition : public BinaryCondition {
public:
    using BinaryCondition::BinaryCondition;
    bool value(const DocElement* element) const override;
    bool value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const override;
    // Only when both sides hold near the same point: the wider reach.
    std::optional<PointReach> reach() const override;
};

// The element's tree level is at most maxDepth.
class DepthCondition : public Condition {
public:
    explicit DepthCondition(int32_t maxDepth) : maxDepth(maxDepth) {}
    int32_t maxDepth;
    bool value(const DocElement* element) const override;
};

// The element is of a class, or of a class derived from it.
class ElementKindCondition : public Condition {
public:
    using Test = bool (*)(const DocElement&);
    explicit ElementKindCondition(Test kind) : kind(kind) {}
    template <class T>
    static ElementKindCondition of() {
        return ElementKindCondition([](const DocElement& e) { return dynamic_cast<const T*>(&e) != nullptr; });
    }
    Test kind;
    bool value(const DocElement* element) const override { return element && kind(*element); }
};

// Every element.
class HasBoundryCondition : public Condition {
public:
    bool value(const DocElement* element) const override { return element != nullptr; }
};

// A cell (exactly that class) whose part identifier is id, character for
// character. No id matches nothing; any other kind of element does not match.
class IdCondition : public Condition {
public:
    explicit IdCondition(std::optional<std::string> id) : id(std::move(id)) {}
    std::optional<std::string> id;
    bool value(const DocElement* element) const override;
};

// DocElement::isPart of the element.
class PartCondition : public Condition {
public:
    bool value(const DocElement* element) const override { return element && element->isPart(); }
};

// DocElement::isToken of the element.
class TextCondition : public Condition {
public:
    bool value(const DocElement* element) const override { return element && element->isToken(); }
};

// The point lies in the element's boundary rectangle mapped to the stack's
// root coordinates (Boundary::contains).
class ContainsCondition : public Condition {
public:
    ContainsCondition(double x, double y) : x(x), y(y) {}
    double x, y;
    using Condition::value;
    bool value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const override;
    std::optional<PointReach> reach() const override { return PointReach{x, y, 0.0}; }
};

// The point, mapped into the element's own form coordinates, lies in its
// form rectangle (Block::containsInverseForm).
class ContainsInverseFormCondition : public Condition {
public:
    ContainsInverseFormCondition(double x, double y) : x(x), y(y) {}
    double x, y;
    using Condition::value;
    bool value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const override;
    std::optional<PointReach> reach() const override { return PointReach{x, y, 0.0}; }
};

// rect encloses the element's outer display rectangle, edges included.
class EnclosesCondition : public Condition {
public:
    explicit EnclosesCondition(const RectDouble& rect) : rect(rect) {}
    RectDouble rect;
    using Condition::value;
    bool value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const override;
};

// rect and the element's outer display rectangle overlap with positive area.
class IntersectsCondition : public Condition {
public:
    explicit IntersectsCondition(const RectDouble& rect) : rect(rect) {}
    RectDouble rect;
    using Condition::value;
    bool value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const override;
};

// The point lies in the band around the element's edge: in the outer display
// rectangle grown by outset, not in the inner one shrunk by inset.
class TouchesCondition : public Condition {
public:
    TouchesCondition(double x, double y, double inset, double outset) : x(x), y(y), inset(inset), outset(outset) {}
    double x, y, inset, outset;
    using Condition::value;
    bool value(const DocElement* element, const Transform& tran, const MatrixStack& stack) const override;
    std::optional<PointReach> reach() const override { return PointReach{x, y, outset > 0 ? outset : 0.0}; }
};

// The elements a search recorded, in the order it met them.
class SearchResults : public ZrtObj {
public:
    std::vector<Ref<DocElement>> elements;
    // Set by a query that answers its first match: the walk stops there.
    bool firstOnly = false;
    bool done() const { return firstOnly && !elements.empty(); }
    // Entry 0, or none when empty.
    DocElement* first() const { return elements.empty() ? nullptr : elements.front().get(); }
    // One line per entry, one level deeper; the entries' children are not
    // printed.
    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "SearchResults"; }
};

}  // namespace zarto::doc::core
