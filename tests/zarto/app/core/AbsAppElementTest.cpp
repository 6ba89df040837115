/*
 * Checks how an application element prints itself, finds its middle and asks its parent to remove
 * it. Element supplies a label and Composite records removal requests, so the tests can look at
 * the outcome without a real window tree.
 */
#include "zarto/app/core/AbsAppElement.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "zarto/app/inter/AppComposite_I.h"

using namespace zarto::doc::core;
using zarto::app::core::AbsAppElement;

namespace {

class Element : public AbsAppElement {
public:
    explicit Element(std::string text) { label(std::move(text)); }
    Ref<CoreComponent> newClone() const override { return nullptr; }
};

class Composite : public Element, public zarto::app::inter::AppComposite_I {
public:
    using Element::Element;
    std::vector<AbsAppElement*> removed;
    // Records the request without unlinking the element, which therefore stays usable after
    // deleteSelf.
    void remove(AbsAppElement& e) override { removed.push_back(&e); }
};

// A boundary whose print fails half way.
class BrokenBoundary : public RectBoundary {
public:
    using RectBoundary::RectBoundary;
    void printBoundary(zarto::sys::util::TabbedStream& s) const override {
        // Text is written before the throw, so a test can tell whether the partial output gets
        // discarded.
        s.write("[half");
        throw std::runtime_error("broken");
    }
};

std::string boundaryText(const AbsAppElement& e) {
    zarto::sys::util::TabbedStream s;
    e.printBoundary(s);
    return s.toString();
}

}  // namespace

TEST(AbsAppElement, PrintsItsLabelAndAnInvalidBoundaryInsteadOfFailing) {
    auto e = makeRef<Element>("AppBookPanel");
    zarto::sys::util::TabbedStream mid;
    e->printMid(mid);
    EXPECT_EQ(mid.toString(), "[AppBookPanel]");
    // No boundary has been set yet; this must print the same text as one that throws, with no
    // "[half" left over.
    EXPECT_EQ(boundaryText(*e), "INVALID BOUNDARY");
    e->boundary(makeRef<BrokenBoundary>(nullptr, 0, 0, 1, 1));
    EXPECT_EQ(boundaryText(*e), "INVALID BOUNDARY");
    e->boundary(makeRef<RectBoundary>(nullptr, 10, 20, 30, 60));
    EXPECT_EQ(boundaryText(*e), "[" + RectDouble(10, 20, 30, 60).rectString() + "]");
}

TEST(AbsAppElement, MiddleAndRemovalThroughTheParent) {
    auto e = makeRef<Element>("e");
    EXPECT_DOUBLE_EQ(e->xMid(), 0.0);
    e->boundary(makeRef<RectBoundary>(nullptr, 10, 20, 30, 60));
    // Without a boundary the middle was 0; now it is (10 + 30) / 2 = 20 across and (20 + 60) / 2 =
    // 40 down.
    EXPECT_DOUBLE_EQ(e->xMid(), 20.0);
    EXPECT_DOUBLE_EQ(e->yMid(), 40.0);
    e->deleteSelf();  // no parent: nothing
    auto parent = makeRef<Composite>("root");
    e->parent(parent.get());
    e->deleteSelf();
    ASSERT_EQ(parent->removed.size(), 1u);
    EXPECT_EQ(parent->removed[0], e.get());
}
