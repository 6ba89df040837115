/*
 * Checks how controls, panels, dialogs and containers form a tree under a main window, and what
 * each element answers from its place in it. Tests build a small tree with makeRef and add, then
 * drive it through refresh, removal, insertion or a move to another parent. Recording controls
 * write to the fixture's journal, so refresh order is compared as a list of strings. The later
 * tests cover widget placement, the lookups with no package open, and the window search after the
 * tree changes.
 */
#include "zartofx/app/core/FX_AbsAppComposite.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "zarto/sys/util/TabbedStream.h"
#include "zartofx/app/core/FX_AbsAppDialog.h"
#include "zartofx/app/core/FX_AppContainer.h"
#include "zartofx/support/FxFakes.h"

using zarto::doc::core::makeRef;
using zartofx::app::core::FX_AbsAppDialog;
using zartofx::app::core::FX_AppContainer;
using zartofx::app::core::FX_AppPanel;
using zartofx::test::FakeMainWindow;
using zartofx::test::Journal;
using zartofx::test::JournalCommand;

namespace {

// GoogleTest builds a new fixture for each test, so the journal starts empty. Members are
// destroyed in reverse order: the window goes before the journal, and elements that the window
// still holds keep a valid journal to write to.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { zartofx::test::ensureQtApp(); }
    Journal journal;
    FakeMainWindow window;
};

// Inherits the base constructors and adds nothing, so the tests see the base dialog's own
// behaviour.
class PlainDialog : public FX_AbsAppDialog {
public:
    using FX_AbsAppDialog::FX_AbsAppDialog;
};

TEST_F(ShellTest, ADialogOpensWhereItWasMadeAndAnswersItsRectangle) {
    PlainDialog dialog(&window, window.stage(), 500, 500, 800, 790, "Page Setup");
    QWidget* w = dialog.window();
    ASSERT_NE(w, nullptr);
    // A QWidget with a parent is normally embedded in it. The dialog must stay a top-level window
    // although the stage is its parent.
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), window.stage());
    EXPECT_EQ(w->windowTitle(), "Page Setup");
    EXPECT_EQ(w->pos(), QPoint(500, 500));
    EXPECT_EQ(w->size(), QSize(800, 790));
    EXPECT_FALSE(w->isVisible());
    auto* b = dialog.boundary();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x(), 500);
    EXPECT_EQ(b->y(), 500);
    // The far edges are position plus size: 500 + 800 = 1300 and 500 + 790 = 1290. QRect::right()
    // would give one less.
    EXPECT_EQ(b->x2(), 1300);
    EXPECT_EQ(b->y2(), 1290);
    EXPECT_EQ(dialog.label(), "Page Setup");
    EXPECT_EQ(dialog.fxNode(), nullptr);

    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    dialog.setModal(true);
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
}

TEST_F(ShellTest, AControlInsideADialogAnswersTheMainWindowAlsoAfterItsRemoval) {
    PlainDialog dialog(&window, window.stage(), 0, 0, 100, 100, "d");
    auto panel = makeRef<FX_AppPanel>(&dialog, "topPanel");
    dialog.add(*panel);
    auto ok = makeRef<JournalCommand>(window, "OK", false, journal);
    panel->add(*ok);
    EXPECT_EQ(ok->win(), &window);
    EXPECT_EQ(panel->win(), &window);
    EXPECT_EQ(dialog.win(), &window);
    EXPECT_EQ(panel->mainWin(), &window);

    panel->remove(*ok);
    EXPECT_TRUE(panel->children().empty());
    // Removal takes the control out of the child list but leaves its parent pointer set, which is
    // why the window can still be found afterwards.
    EXPECT_EQ(ok->parent(), panel.get());
    EXPECT_EQ(ok->win(), &window);

    // The core's delete goes through the parent's remove.
    auto other = makeRef<JournalCommand>(window, "Other", false, journal);
    panel->add(*other);
    other->deleteSelf();
    EXPECT_TRUE(panel->children().empty());
}

TEST_F(ShellTest, RefreshReachesEveryNestedControlOnceInListOrder) {
    auto a = makeRef<JournalCommand>(window, "A", false, journal);
    auto inner = makeRef<FX_AppPanel>(&window, "topPanel");
    auto b = makeRef<JournalCommand>(window, "B", false, journal);
    auto c = makeRef<JournalCommand>(window, "C", false, journal);
    inner->add(*b);
    inner->add(*c);
    // The panel joins the window with its children already inside. It writes no journal line
    // itself; its place between its siblings shows only through B and C, which follow A.
    window.add(*a);
    window.add(*inner);
    window.updateUI();
    EXPECT_EQ(journal, (Journal{"A refresh", "B refresh", "C refresh"}));
}

// A control whose refresh takes itself and its right neighbour out of the
// panel (a tab closed by its own refresh); only the panel holds them.
class SelfRemover : public zartofx::app::core::FX_AppElement {
public:
    SelfRemover(std::string name, Journal& journal) : journal_(journal) { label(std::move(name)); }
    // Writing to the journal here makes the moment of destruction visible, so the journal must
    // outlive the control.
    ~SelfRemover() override { journal_.push_back(label() + " gone"); }
    void updateUI() override {
        journal_.push_back(label() + " refresh");
        // The cast is unchecked, so this control may only be added to a composite.
        auto* panel = static_cast<zartofx::app::core::FX_AbsAppComposite*>(parent());
        // This is a reference to the panel's live list, so positions shift as soon as something is
        // removed.
        const auto& list = panel->children();
        // The bound keeps i + 1 valid. A control in last place finds no neighbour and removes only
        // itself.
        for (std::size_t i = 0; i + 1 < list.size(); ++i)
            if (list[i].get() == this) {
                // The neighbour goes first, while this control's position still locates it. The
                // list has changed after that, so the loop must stop.
                panel->remove(*list[i + 1]);
                break;
            }
        panel->remove(*this);
        // Still alive while its refresh runs: this reads its own fields.
        journal_.push_back(label() + " done");
    }

private:
    Journal& journal_;
};

TEST_F(ShellTest, AChildRemovedDuringTheRefreshLivesUntilTheRefreshEnds) {
    auto panel = makeRef<FX_AppPanel>(&window, "topPanel");
    {
        // The inner scope drops the test's own references, leaving the panel's as the ones that
        // keep the controls alive.
        auto a = makeRef<JournalCommand>(window, "A", false, journal);
        auto b = makeRef<SelfRemover>("B", journal);
        auto c = makeRef<JournalCommand>(window, "C", false, journal);
        auto d = makeRef<JournalCommand>(window, "D", false, journal);
        // The casts give the braced list one element type, since the controls have different
        // classes.
        for (zartofx::app::core::FX_AppElement* e : {static_cast<zartofx::app::core::FX_AppElement*>(a.get()),
                                                     static_cast<zartofx::app::core::FX_AppElement*>(b.get()),
                                                     static_cast<zartofx::app::core::FX_AppElement*>(c.get()),
                                                     static_cast<zartofx::app::core::FX_AppElement*>(d.get())})
            panel->add(*e);
    }
    panel->updateUI();
    // B and C left the list while B ran; the walk goes on by index, so D
    // (now at B's old place) waits for the next refresh; both die only after
    // the walk.
    EXPECT_EQ(journal, (Journal{"A refresh", "B refresh", "B done", "B gone"}));
    ASSERT_EQ(panel->children().size(), 2u);
    // Emptied so that the second comparison sees only the second refresh.
    journal.clear();
    panel->updateUI();
    EXPECT_EQ(journal, (Journal{"A refresh", "D refresh"}));
}

TEST_F(ShellTest, AddAtAnIndexInsertsThereAndAppendsPastTheEnd) {
    auto panel = makeRef<FX_AppPanel>(&window, "topPanel");
    auto a = makeRef<JournalCommand>(window, "A", false, journal);
    auto b = makeRef<JournalCommand>(window, "B", false, journal);
    auto c = makeRef<JournalCommand>(window, "C", false, journal);
    auto d = makeRef<JournalCommand>(window, "D", false, journal);
    panel->add(*a);
    panel->add(5, *b);  // past the end
    panel->add(0, *c);
    panel->add(2, *d);  // between A and B
    std::vector<std::string> order;
    for (const auto& e : panel->children()) order.push_back(e->label());
    // The list grows as A; A B; C A B; C A D B. Index 5 exceeds the size of 1, so B is appended.
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A", "D", "B"}));
    auto e = makeRef<JournalCommand>(window, "E", false, journal);
    // An index equal to the size is the border case and also appends.
    panel->add(panel->children().size(), *e);
    EXPECT_EQ(panel->children().back()->label(), "E");
    EXPECT_EQ(e->parent(), panel.get());
    zarto::sys::util::TabbedStream s;
    panel->printChildren(s);
    // Whatever indentation printing adds must be taken back by the end.
    EXPECT_EQ(s.level, 0);
}

TEST_F(ShellTest, PlacementPutsNodesAtFixedOffsetsAndOnlyControlsBecomeChildren) {
    auto panel = makeRef<FX_AppPanel>(&window, "topPanel");
    QWidget* pane = panel->pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(panel->fxNode(), nullptr);

    auto wide = makeRef<JournalCommand>(window, "Wide", false, journal);
    auto natural = makeRef<JournalCommand>(window, "Natural", false, journal);
    // The text is set before placement because a width of 0 means the button takes its size hint,
    // which depends on the text.
    natural->fxButton()->setText("Cancel");
    panel->addButtonFX(*pane, *wide, 10, 20, 90);
    panel->addButtonFX(*pane, *natural, 110, 20, 0);
    EXPECT_EQ(wide->fxButton()->geometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(wide->fxButton()->width(), 90);
    EXPECT_EQ(natural->fxButton()->pos(), QPoint(110, 20));
    EXPECT_EQ(natural->fxButton()->width(), natural->fxButton()->sizeHint().width());

    QLabel* bold = panel->addLablelFX(*pane, "Width", 5, 60, 70, 14);
    EXPECT_EQ(bold->parentWidget(), pane);
    EXPECT_EQ(bold->pos(), QPoint(5, 60));
    EXPECT_EQ(bold->width(), 70);
    EXPECT_TRUE(bold->font().bold());
    EXPECT_EQ(bold->font().pointSize(), 14);
    QLabel icon;
    EXPECT_EQ(panel->addIconLabelFX(icon, *pane, 30, 34, 65), &icon);
    EXPECT_EQ(icon.pos(), QPoint(30, 34));
    // A QWidget deletes the children it still has when it is destroyed. This label lives on the
    // stack, so it is detached first.
    icon.setParent(nullptr);

    // The two buttons count as children; the labels are only widgets on the pane.
    EXPECT_EQ(panel->children().size(), 2u);
    EXPECT_EQ(panel->comboIndent(), 20);
}

TEST_F(ShellTest, WithNoPackageOpenTheLookupsAnswerNothing) {
    class Bare : public FX_AppContainer {};
    auto c = makeRef<Bare>();
    // The container hangs under a window, so the empty answers below don't come from a missing
    // parent.
    window.add(*c);
    EXPECT_EQ(c->activePackPanel(), nullptr);
    EXPECT_EQ(c->activeBookPanel(), nullptr);
    EXPECT_EQ(c->activeAdapter(), nullptr);
    EXPECT_EQ(c->activeBook(), nullptr);
    EXPECT_EQ(c->packPanel(), nullptr);
    EXPECT_EQ(c->rootPanel(), nullptr);
    EXPECT_EQ(c->newClone().get(), nullptr);
}

}  // namespace

namespace {
// The main window each element finds going up.
void expectWindows(
    const std::vector<std::pair<const FX_AppContainer*, const zarto::app::inter::AppMainWindow_I*>>& rows) {
    // EXPECT_EQ doesn't stop at a mismatch, so the remaining rows are still checked. A null window
    // in a row means that none must be found.
    for (const auto& [element, window] : rows) EXPECT_EQ(element->win(), window);
}
}  // namespace

// Every element finds its window through its parents. Moving an element
// or a container above it, and dropping a container, are seen by the next
// question, however often the old tree was asked before.
TEST_F(ShellTest, AnElementFindsItsWindowThroughTheTreeAsItStandsNow) {
    class Bare : public FX_AppContainer {};
    FakeMainWindow other;
    auto outer = makeRef<Bare>();
    auto inner = makeRef<Bare>();
    window.add(*outer);
    outer->add(*inner);
    expectWindows({{outer.get(), &window}, {inner.get(), &window}});
    // The container above moves to another window: both follow.
    other.add(*outer);
    // Only outer was moved; inner's own parent is unchanged, yet its answer must change too.
    expectWindows({{outer.get(), &other}, {inner.get(), &other}});
    // The element itself moves straight under the first window.
    window.add(*inner);
    // Moving inner out must leave outer where it was.
    expectWindows({{outer.get(), &other}, {inner.get(), &window}});
    // Back under a container that belongs to no window.
    auto loose = makeRef<Bare>();
    loose->add(*inner);
    expectWindows({{loose.get(), nullptr}, {inner.get(), nullptr}});
    // The container ends: its child has no parent left.
    loose = nullptr;
    // The test's reference keeps inner alive after its container is gone. The parent must then be
    // null rather than dangling, and the lookups below must cope with that.
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_EQ(inner->win(), nullptr);
    EXPECT_EQ(inner->packPanel(), nullptr);
    EXPECT_EQ(inner->rootPanel(), nullptr);
}
