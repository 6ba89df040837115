/*
 * Checks how composite operations run, undo and redo their children by comparing journals of the
 * steps taken. The test classes append a line to a log owned by the fixture whenever one of their
 * hooks runs, and the panel and window write into that same log, so one vector comparison proves
 * both what ran and in what order. A test drives an operation, takes the log, compares it and goes
 * on with an empty one. The later tests apply the same method to the composite that wraps an inner
 * one, to the single step operations and to the text edit composite assembled from them.
 */
#include "zarto/op/core/CompositeOperation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/DebugText.h"
#include "zarto/op/core/CacheOperation.h"
#include "zarto/op/core/CompositeOperationNew.h"
#include "zarto/op/core/JoinTokenOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/tool/sel/PartSelection.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/TextTip.h"

using namespace zarto::doc::core;
using zarto::op::core::AbsTipOperation;
using zarto::op::core::CompositeOperation;
using zarto::op::core::Operation;
using zarto::sys::actions::Tooltip;
using zarto::test::AppFixture;
using Log = std::vector<std::string>;

namespace {

// A child that notes every step under its name.
class Child : public AbsTipOperation {
public:
    Child(Tooltip& tip, std::string name, Log& log) : AbsTipOperation(tip), name(std::move(name)), log(log) {}
    std::string name;
    Log& log;
    // Set this before the operation runs; it makes midExec throw, while midUndo is unaffected.
    bool fails = false;
    void midExec() override {
        // Noted before the throw, so a failing child still shows in the log as having been
        // started.
        log.push_back(name + " exec");
        if (fails) throw std::runtime_error(name);
    }
    void midUndo() override { log.push_back(name + " undo"); }
    void repaintFX_PRE() override { log.push_back(name + " pre"); }
    void repaintFX_POST() override { log.push_back(name + " post"); }
    std::string_view shortName() const override { return name; }
};

// A part selection that notes the panel it repaints in.
class NotedSelection : public zarto::tool::sel::PartSelection {
public:
    NotedSelection(std::string name, Log& log) : PartSelection(nullptr), name(std::move(name)), log(log) {}
    Ref<CoreComponent> newClone() const override { return nullptr; }
    std::string name;
    Log& log;
    // The argument of the latest repaint. It stays null until one arrives, so comparing it with
    // the fixture's panel also proves that the repaint took place.
    zarto::app::inter::AppBookPanel_I* panel = nullptr;
    using PartSelection::repaint;
    void repaint(zarto::app::inter::AppBookPanel_I* p) override {
        panel = p;
        log.push_back(name + " repaint");
    }
};

// Elements and tips that note the steps done to them.
class NotedTip : public zarto::test::RecordingTip {
public:
    NotedTip(std::string name, Log& log) : RecordingTip(std::move(name)), log(log) {}
    Log& log;
    using RecordingTip::repaint;
    void repaint() override { log.push_back(name + " repaint"); }
    // Only whether a selection was passed is noted, not which one: " shift with" for a non-null
    // argument, " shift" for null.
    void shift33(zarto::doc::core::TwoTokenRef* s) override { log.push_back(name + (s ? " shift with" : " shift")); }
};

// A tip that is itself a text selection. Step operations built on it can be compared with those
// built on a plain tip, since a reflow passes the selection on only in the first case.
class NotedSelectionTip : public zarto::tool::sel::TextSelection {
public:
    explicit NotedSelectionTip(Log& log) : log(log) {}
    Log& log;
    using TextSelection::repaint;
    void repaint() override { log.push_back("selection repaint"); }
};

// Stands in for the caret's tip: it notes joins and reflows, and the mouse handlers are empty
// because no test here sends mouse events.
class NotedTextTip : public zarto::tool::tip::TextTip {
public:
    explicit NotedTextTip(Log& log) : log(log) {}
    Log& log;
    // Kept beside the log line because "caret join" alone would not tell which selection was
    // handed over.
    zarto::tool::sel::TextSelection* joinedWith = nullptr;
    void merg(zarto::tool::sel::TextSelection& s) override {
        joinedWith = &s;
        log.push_back("caret join");
    }
    void shift33(zarto::doc::core::TwoTokenRef* s) override { log.push_back(s ? "caret shift with" : "caret shift"); }
    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    std::string_view shortName() const override { return "caret"; }
    Ref<CoreComponent> newClone() const override { return nullptr; }
};

class NotedComposite : public DocComposite {
public:
    explicit NotedComposite(Log& log) : log(log) {}
    Log& log;
    void cachePropagate() override { log.push_back("cache"); }
    Ref<CoreComponent> newClone() const override { return nullptr; }
};

// Panel and window note into the same log as the operations.
struct Fixture : AppFixture {
    // Panel and window keep the address of this fixture's log, which is why their lines interleave
    // with those of the operations in true call order.
    Fixture() {
        panel->journal = &log;
        window.journal = &log;
    }
    Log log;
    Ref<Child> child(const char* name) { return makeRef<Child>(tip("select"), name, log); }
    CompositeOperation::Children children(std::initializer_list<const char*> names) {
        CompositeOperation::Children c;
        for (const char* n : names) c.push_back(child(n));
        return c;
    }
    // Returns what was noted since the last call and leaves the log empty, so each expectation
    // covers one step only. Call it with the result ignored to drop the lines of a setup step.
    Log take() { return std::exchange(log, {}); }
};

}  // namespace

// The closing paint and refresh belong to the composite itself and do not depend on having
// children, so exec, undo and redo all leave the same two lines.
TEST(CompositeOperation, AnEmptyCompositePaintsAndRefreshesOnly) {
    Fixture f;
    auto c = makeRef<CompositeOperation>(f.tip("select"));
    EXPECT_EQ(c->count(), 0);
    const Log paintOnly{"panel paint", "window updateUI"};
    c->exec();
    EXPECT_EQ(f.take(), paintOnly);
    c->undo();
    EXPECT_EQ(f.take(), paintOnly);
    c->redo();
    EXPECT_EQ(f.take(), paintOnly);
}

// Exec and undo run the children's changes only, not their own repaint,
// paint and refresh steps; undo runs backward unless the composite says forward.
TEST(CompositeOperation, UndoRunsTheChildrenBackwardOrForward) {
    struct Case {
        bool forward;
        Log undo;
    };
    for (const Case& k : {Case{false, {"c undo", "b undo", "a undo", "panel paint", "window updateUI"}},
                          Case{true, {"a undo", "b undo", "c undo", "panel paint", "window updateUI"}}}) {
        Fixture f;
        auto c = makeRef<CompositeOperation>(f.tip("select"), f.children({"a", "b", "c"}), k.forward);
        EXPECT_EQ(c->count(), 3);
        c->exec();
        EXPECT_EQ(f.take(), (Log{"a exec", "b exec", "c exec", "panel paint", "window updateUI"}));
        c->undo();
        EXPECT_EQ(f.take(), k.undo) << k.forward;
    }
}

// Redo is not a second exec. Where exec runs just the change of each child, redo gives every child
// its repaint before, its change, its repaint after, and its own paint and refresh, and then the
// composite adds its own.
TEST(CompositeOperation, RedoRunsEveryChildsWholeRedo) {
    Fixture f;
    auto c = makeRef<CompositeOperation>(f.tip("select"), f.children({"a", "b", "c"}), false);
    c->exec();
    c->undo();
    f.take();
    const int paints = f.panel->paints, updates = f.window.updates;
    c->redo();
    EXPECT_EQ(f.take(), (Log{"a pre", "a exec", "a post", "panel paint", "window updateUI",  //
                             "b pre", "b exec", "b post", "panel paint", "window updateUI",  //
                             "c pre", "c exec", "c post", "panel paint", "window updateUI",  //
                             "panel paint", "window updateUI"}));
    // Three children paint once each and the composite once more: 3 + 1 = 4, and likewise for the
    // window's updates.
    EXPECT_EQ(f.panel->paints - paints, 4);
    EXPECT_EQ(f.window.updates - updates, 4);
}

// The two groups swap places on undo: the post selections repaint before the change is taken back
// and the pre selections after it. Within a group the order stays as given, pre1 before pre2.
TEST(CompositeOperation, ItsSelectionsRepaintInItsPanelBeforeAndAfterTheChange) {
    Fixture f;
    auto c = makeRef<CompositeOperation>(f.tip("select"));
    c->add(f.child("a"));
    c->add(nullptr);  // nothing to run: not counted
    EXPECT_EQ(c->count(), 1);
    auto pre1 = makeRef<NotedSelection>("pre1", f.log), pre2 = makeRef<NotedSelection>("pre2", f.log);
    auto post1 = makeRef<NotedSelection>("post1", f.log);
    c->preSelections(pre1, pre2);
    c->postSelections(post1);
    c->exec();
    EXPECT_EQ(f.take(),
              (Log{"pre1 repaint", "pre2 repaint", "a exec", "post1 repaint", "panel paint", "window updateUI"}));
    EXPECT_EQ(pre1->panel, f.panel.get());
    EXPECT_EQ(post1->panel, f.panel.get());
    c->undo();
    EXPECT_EQ(f.take(),
              (Log{"post1 repaint", "a undo", "pre1 repaint", "pre2 repaint", "panel paint", "window updateUI"}));
}

// The child that throws is the last that runs; those before it are taken
// back, and the failure goes on to the caller.
TEST(CompositeOperation, AFailingChildStopsTheRest) {
    Fixture f;
    auto children = f.children({"a", "b", "c"});
    // The cast holds because the fixture's children are all of type Child. The flag has to be set
    // before the vector is moved into the composite below.
    static_cast<Child&>(*children[1]).fails = true;
    auto c = makeRef<CompositeOperation>(f.tip("select"), std::move(children), false);
    EXPECT_THROW(c->exec(), std::runtime_error);
    // With b throwing, c never starts, a is undone, and b is not, since its change did not
    // complete. No paint or refresh follows either.
    EXPECT_EQ(f.take(), (Log{"a exec", "b exec", "a undo"}));
}

TEST(CompositeOperation, ChangesTheDocumentWhateverItsChildrenAre) {
    Fixture f;
    zarto::op::core::OperationsManager& m = f.opMan();
    auto view = makeRef<CompositeOperation>(f.tip("select"));
    // The composite has no children at all, yet running it through the manager is enough to mark
    // the document modified.
    m.exec(view);
    EXPECT_TRUE(view->modifiesDocument());
    EXPECT_TRUE(m.isModified());
}

TEST(CompositeOperation, PrintsItsUndoDirectionAndItsChildrenOneLevelDeeper) {
    Fixture f;
    // Both counters are shared by the whole process. They are saved here and put back at the end
    // so that the fixed numbers do not leak into other tests.
    const int32_t savedSerial = Operation::peekSerialCounter();
    const int32_t savedOid = CoreComponent::peekOidCounter();
    // Set after the fixture is built, so the first operation made below gets the first number. The
    // expected text shows ids less 2000: c has id 2001 and prints [1], its child a has 2000 and
    // prints [0].
    CoreComponent::setOidCounterForTesting(2000);
    Operation::setSerialCounterForTesting(7);
    auto a = f.child("a");                                                                         // id 2000, serial 7
    auto c = makeRef<CompositeOperation>(f.tip("select"), CompositeOperation::Children{a}, true);  // 2001, 8
    auto r = makeRef<CompositeOperation>(f.tip("select"));                                         // 2002, 9
    zarto::sys::util::TabbedStream s;
    c->print(s);
    r->print(s);
    EXPECT_DEBUG_TEXT(s.toString(),
                      "  8  [CompositeOperation F][1]\r"
                      "    7  [a][0]\r"
                      "  9  [CompositeOperation R][2]\r");
    CoreComponent::setOidCounterForTesting(savedOid);
    Operation::setSerialCounterForTesting(savedSerial);
}

namespace {

// A composite with its own repaint steps around its inner composite.
class OwnSteps : public zarto::op::core::CompositeOperationNew {
public:
    OwnSteps(Tooltip& tip, Log& log) : CompositeOperationNew(tip), log(log) {}
    Log& log;
    void repaintFX_PRE() override { log.push_back("own pre"); }
    void repaintFX_POST() override { log.push_back("own post"); }
};

}  // namespace

// The wrapper's own steps surround the inner children two deep. On exec both "own pre" lines come
// first, then the children, then "own post" twice, each followed by a paint and a refresh. Undo
// mirrors this with post and pre exchanged.
TEST(CompositeOperationNew, RepaintsPaintsAndRefreshesTwiceOnEveryStep) {
    Fixture f;
    auto op = makeRef<OwnSteps>(f.tip("select"), f.log);
    op->inner().add(f.child("a"));
    op->inner().add(f.child("b"));
    op->exec();
    EXPECT_EQ(f.take(), (Log{"own pre", "own pre", "a exec", "b exec", "own post", "panel paint", "window updateUI",
                             "own post", "panel paint", "window updateUI"}));
    op->undo();  // the inner composite undoes last child first
    EXPECT_EQ(f.take(), (Log{"own post", "own post", "b undo", "a undo", "own pre", "panel paint", "window updateUI",
                             "own pre", "panel paint", "window updateUI"}));
    // Changing the direction between an undo and a redo is allowed: redo still runs a before b,
    // and only the next undo is affected, now taking a back first.
    op->inner().undoForward(true);
    op->redo();
    EXPECT_EQ(f.take(), (Log{"own pre", "own pre", "a pre", "a exec", "a post", "panel paint", "window updateUI",
                             "b pre", "b exec", "b post", "panel paint", "window updateUI", "own post", "panel paint",
                             "window updateUI", "own post", "panel paint", "window updateUI"}));
    op->undo();
    EXPECT_EQ(f.take(), (Log{"own post", "own post", "a undo", "b undo", "own pre", "panel paint", "window updateUI",
                             "own pre", "panel paint", "window updateUI"}));
}

TEST(CompositeOperationNew, TheInnerCompositeIsNumberedNextAndShownNowhere) {
    Fixture f;
    // Peeked right before the construction, because anything numbered in between would shift the
    // expected values. The wrapper takes the peeked numbers and its inner composite the ones
    // after.
    const int32_t oid = CoreComponent::peekOidCounter();
    const int32_t serial = Operation::peekSerialCounter();
    auto op = makeRef<OwnSteps>(f.tip("select"), f.log);
    EXPECT_EQ(op->oid(), oid);
    EXPECT_EQ(op->serial(), serial);
    EXPECT_EQ(op->inner().oid(), oid + 1);
    EXPECT_EQ(op->inner().serial(), serial + 1);
    EXPECT_FALSE(op->inner().hasTip());
    EXPECT_EQ(op->inner().bookPanel(), nullptr);
    EXPECT_EQ(op->inner().count(), 0);
    EXPECT_FALSE(op->inner().undoForward());
    EXPECT_EQ(op->bookPanel(), f.panel.get());
}

// These steps have no inverse: repainting, reflowing, caching and joining are simply done again on
// undo. That is what lets a composite use them in either direction.
TEST(StepOperations, DoTheSameWorkOnExecAndUndo) {
    Fixture f;
    auto target = makeRef<NotedTip>("target", f.log);
    auto selection = makeRef<NotedSelectionTip>(f.log);
    auto caret = makeRef<NotedTextTip>(f.log);
    auto tree = makeRef<NotedComposite>(f.log);
    Tooltip& plainTip = f.tip("select");
    struct Case {
        Ref<Operation> op;
        const char* name;
        const char* work;
    };
    const std::vector<Case> cases = {
        {makeRef<zarto::op::core::RepaintOperation>(plainTip, *target), "RepaintOperation", "target repaint"},
        // Made by a text selection, the reflow is told of it; else not.
        {makeRef<zarto::op::core::ShiftOperation>(*selection, *target), "ShiftOperation", "target shift with"},
        {makeRef<zarto::op::core::ShiftOperation>(plainTip, *target), "ShiftOperation", "target shift"},
        {makeRef<zarto::op::core::CacheOperation>(plainTip, *tree), "CacheOperation", "cache"},
        {makeRef<zarto::op::core::JoinTokenOperation>(*selection, *caret, *selection), "JoinTokenOperation",
         "caret join"},
    };
    for (const Case& c : cases) {
        f.take();
        // The mid steps are called directly, so no paint or refresh lines get in and the log holds
        // exactly the same work three times.
        c.op->midExec();
        c.op->midUndo();
        c.op->midRedo();
        EXPECT_EQ(f.take(), (Log{c.work, c.work, c.work})) << c.name;
        EXPECT_EQ(c.op->shortName(), c.name);
        EXPECT_TRUE(c.op->modifiesDocument()) << c.name;
    }
    EXPECT_EQ(caret->joinedWith, selection.get());
}

// The text edit composite: repaint, edit, join, reflow, repaint, undone in
// the same order; the steps keep their tips and targets alive.
TEST(TextEditComposite, FiveStepsThatUndoInTheOrderTheyRun) {
    Fixture f;
    auto selection = makeRef<NotedSelectionTip>(f.log);
    auto caret = makeRef<NotedTextTip>(f.log);
    auto edit = makeRef<Child>(*selection, "edit", f.log);
    // The edit is handed in ready made and lands second, after the first repaint. The selection
    // becomes the composite's tip, although the call is made on the caret.
    Ref<CompositeOperation> c = caret->textEditComposite(*selection, edit);
    ASSERT_EQ(c->count(), 5);
    EXPECT_TRUE(c->undoForward());
    EXPECT_EQ(&c->tip(), selection.get());
    std::vector<std::string_view> names;
    for (const auto& step : c->children()) names.push_back(step->shortName());
    EXPECT_EQ(names, (std::vector<std::string_view>{"RepaintOperation", "edit", "JoinTokenOperation", "ShiftOperation",
                                                    "RepaintOperation"}));
    auto& first = static_cast<zarto::op::core::RepaintOperation&>(*c->children()[0]);
    // Tip and target trade places between the steps: the repaint is made by the caret for the
    // selection, the reflow by the selection for the caret. The latter is why the log reads "caret
    // shift with".
    EXPECT_EQ(&first.tip(), caret.get());
    EXPECT_EQ(&first.target(), selection.get());
    auto& shift = static_cast<zarto::op::core::ShiftOperation&>(*c->children()[3]);
    EXPECT_EQ(&shift.tip(), selection.get());
    EXPECT_EQ(&shift.target(), caret.get());

    const Log run{"selection repaint", "edit exec", "caret join", "caret shift with", "selection repaint"};
    // Differs from the run only in the edit line. Undoing forward takes the edit back before the
    // join and reflow, so those two work on the restored text; backward they would run too early.
    const Log back{"selection repaint", "edit undo", "caret join", "caret shift with", "selection repaint"};
    c->midExec();
    EXPECT_EQ(f.take(), run);
    c->midUndo();
    EXPECT_EQ(f.take(), back);

    // The composite is all that holds the tips and the edit now.
    const int32_t held = selection->refCount();
    // The edit and both tips are released one by one, leaving the composite's references as the
    // ones that keep them alive.
    edit = nullptr;
    // A plain pointer that owns nothing, kept to compare addresses once the counted reference is
    // gone.
    Tooltip* s = selection.get();
    selection = nullptr;
    caret = nullptr;
    // Counted while the test still held its own reference, so a value above one shows that others
    // hold the selection too.
    EXPECT_GT(held, 1);
    EXPECT_EQ(c->children()[1]->shortName(), "edit");
    EXPECT_EQ(&c->tip(), s);
    // Running all five steps again reaches every tip and target, and the log must match the first
    // run line for line.
    c->midExec();
    EXPECT_EQ(f.take(), run);
}
