/*
 * Pins down the order in which an operation's exec, undo and redo call their overridable steps,
 * how serials are handed out and printed, and how the manager's indices move. Two small operations
 * write to a log owned by the test: one notes each step by name, the other marks rectangles on the
 * fixture's panel. The operations keep only a reference to that log, so it must live for as long
 * as steps still run. The serial counter is shared by all operations, so a test reads its next
 * value first or sets it and puts it back.
 */
#include "zarto/op/core/Operation.h"

#include <gtest/gtest.h>

#include "support/AppStandIns.h"
#include "zarto/op/core/AbsTipOperation.h"
#include "zarto/op/core/OperationsManager.h"

using namespace zarto::doc::core;
using zarto::op::core::AbsTipOperation;
using zarto::op::core::Operation;
using zarto::test::AppFixture;

namespace {

// Notes each step; paints and refreshes through the fixture's panel and window.
class StepOperation : public AbsTipOperation {
public:
    StepOperation(zarto::sys::actions::Tooltip& tip, std::vector<std::string>& log) : AbsTipOperation(tip), log(log) {}
    std::vector<std::string>& log;
    void midExec() override { log.push_back("exec"); }
    void midUndo() override { log.push_back("undo"); }
    void repaintFX_PRE() override { log.push_back("pre"); }
    void repaintFX_POST() override { log.push_back("post"); }
    // Forwards to the base after logging, as the base call does the painting that the paint counts
    // rely on.
    void drawFX() override {
        log.push_back("draw");
        AbsTipOperation::drawFX();
    }
    void updateUiFX() override {
        log.push_back("ui");
        AbsTipOperation::updateUiFX();
    }
};

}  // namespace

// Undo mirrors exec around the change: the area after it comes first, the area before it last.
// Drawing and the window refresh close all three, so three calls give three paints and three
// updates.
TEST(Operation, TemplatesRunTheirStepsInOrder) {
    AppFixture f;
    std::vector<std::string> log;
    auto op = makeRef<StepOperation>(f.tip("select"), log);
    op->exec();
    op->undo();
    op->redo();
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "exec", "post", "draw", "ui",     // exec
                                             "post", "undo", "pre", "draw", "ui",     // undo
                                             "pre", "exec", "post", "draw", "ui"}));  // redo runs midExec
    EXPECT_EQ(f.panel->paints, 3);
    EXPECT_EQ(f.window.updates, 3);
    EXPECT_TRUE(op->modifiesDocument());
}

TEST(Operation, SerialsCountEveryOperationMadeAndPrintInThreeColumns) {
    AppFixture f;
    std::vector<std::string> log;
    // Operations made by earlier tests have already advanced the counter, so the expected serials
    // are relative to this reading.
    const int32_t next = Operation::peekSerialCounter();
    auto a = makeRef<StepOperation>(f.tip("select"), log);
    auto b = makeRef<StepOperation>(f.tip("select"), log);
    EXPECT_EQ(a->serial(), next);
    EXPECT_EQ(b->serial(), next + 1);
    zarto::sys::util::TabbedStream s;
    a->printPre(s);
    // "%3d  ": blanks before a short serial, none before a long one.
    std::string expected = std::to_string(next);
    // A serial of 5 gets two blanks. The size check also keeps the unsigned 3 - size() from
    // wrapping once the serial has four digits.
    if (expected.size() < 3) expected.insert(0, 3 - expected.size(), ' ');
    EXPECT_EQ(s.toString(), expected + "  ");
}

// Without a panel or window the template still runs all five steps; the base drawing and refresh
// just have nothing to act on.
TEST(Operation, OutsideAViewNothingIsPaintedOrRefreshed) {
    auto loose = makeRef<zarto::test::RecordingTip>();
    std::vector<std::string> log;
    auto op = makeRef<StepOperation>(*loose, log);
    EXPECT_EQ(op->bookPanel(), nullptr);
    EXPECT_EQ(op->win(), nullptr);
    op->exec();
    EXPECT_EQ(log.size(), 5u);
}

TEST(OperationsManager, RecordsBeforeExecutingAndMovesTheTop) {
    AppFixture f;
    zarto::op::core::OperationsManager& m = f.opMan();
    EXPECT_EQ(m.topIndex(), -1);
    EXPECT_EQ(m.topMostIndex(), -1);
    std::vector<std::string> log;
    m.exec(makeRef<StepOperation>(f.tip("select"), log));
    m.exec(makeRef<StepOperation>(f.tip("select"), log));
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.topIndex(), 1);
    EXPECT_EQ(m.topMostIndex(), 1);
    // Five steps for each of the two operations: the manager ran each one's exec once.
    EXPECT_EQ(log.size(), 10u);
}

namespace {

// Marks one rectangle before and another after the change in its book panel,
// as a block's repaint would, so the panel shows the order of the marks.
class MarkingOperation : public AbsTipOperation {
public:
    MarkingOperation(zarto::sys::actions::Tooltip& tip, std::vector<std::string>& log)
        : AbsTipOperation(tip), log(log) {}
    std::vector<std::string>& log;
    void midExec() override { log.push_back("change"); }
    void midUndo() override { log.push_back("reverse"); }
    void repaintFX_PRE() override { bookPanel()->repaint(RectDouble(0, 0, 10, 10)); }
    void repaintFX_POST() override { bookPanel()->repaint(RectDouble(50, 50, 20, 20)); }
};

// Sets the next serial for one scope. The old value is read in the initializer, before the body
// overwrites it, and the destructor puts it back for later tests.
struct SerialCounterAt {
    explicit SerialCounterAt(int32_t next) : saved(Operation::peekSerialCounter()) {
        Operation::setSerialCounterForTesting(next);
    }
    ~SerialCounterAt() { Operation::setSerialCounterForTesting(saved); }
    int32_t saved;
};

}  // namespace

TEST(Operation, TheBookPanelAndTheWindowSeeEachTemplatesStepsInOrder) {
    AppFixture f;
    std::vector<std::string> log;
    // Panel, window and operation share one log, so their entries show how the steps interleave.
    f.panel->journal = &log;
    f.window.journal = &log;
    auto op = makeRef<MarkingOperation>(f.tip("select"), log);
    // The left edges of the marked rectangles, in the order marked.
    auto marks = [&f] {
        std::vector<double> xs;
        for (const RectDouble& r : f.panel->repaints) xs.push_back(r.x);
        return xs;
    };
    const double before = 0, after = 50;

    op->exec();
    EXPECT_EQ(log,
              (std::vector<std::string>{"panel repaint", "change", "panel repaint", "panel paint", "window updateUI"}));
    EXPECT_EQ(marks(), (std::vector<double>{before, after}));

    // Emptied between templates, so that each check sees one template's steps alone.
    log.clear();
    f.panel->repaints.clear();
    op->undo();  // the area the change left first, the restored one last
    EXPECT_EQ(
        log, (std::vector<std::string>{"panel repaint", "reverse", "panel repaint", "panel paint", "window updateUI"}));
    EXPECT_EQ(marks(), (std::vector<double>{after, before}));

    log.clear();
    f.panel->repaints.clear();
    op->redo();  // midRedo is midExec unless a class says otherwise
    EXPECT_EQ(log,
              (std::vector<std::string>{"panel repaint", "change", "panel repaint", "panel paint", "window updateUI"}));
    EXPECT_EQ(marks(), (std::vector<double>{before, after}));
}

TEST(Operation, EveryOperationMadeTakesTheNextSerialAndPrintsItInThreeColumns) {
    SerialCounterAt at(7);
    AppFixture f;
    std::vector<std::string> log;
    auto seven = makeRef<StepOperation>(f.tip("select"), log);  // never executed: still numbered
    auto eight = makeRef<MarkingOperation>(f.tip("select"), log);
    EXPECT_EQ(seven->serial(), 7);
    EXPECT_EQ(eight->serial(), 8);

    struct Case {
        int32_t serial;
        const char* prefix;
    };
    for (const Case& c : {Case{7, "  7  "}, Case{42, " 42  "}, Case{123, "123  "}, Case{4567, "4567  "}}) {
        // Set anew each round, since making an operation advances the counter. Three is a minimum
        // width: 42 gets one blank, 4567 is printed whole.
        Operation::setSerialCounterForTesting(c.serial);
        auto op = makeRef<StepOperation>(f.tip("select"), log);
        zarto::sys::util::TabbedStream s;
        op->printPre(s);
        EXPECT_EQ(s.toString(), c.prefix) << c.serial;
    }
}
