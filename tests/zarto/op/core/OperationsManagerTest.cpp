/*
 * Checks the undo and redo stack of OperationsManager by driving it with small test operations and
 * comparing its indices, its flags and the steps it caused. Operations at indices 0 to topIndex
 * are done, those above it up to topMostIndex are undone and can be redone, and -1 stands for
 * none. Most tests share one log between the operations and the test, so the order of exec, undo
 * and redo steps can be compared as a list of strings. Other tests follow the lifetime of what
 * operations hold, the printed form, the tool's commands, and the rollback when a step throws.
 */
#include "zarto/op/core/OperationsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/DebugText.h"
#include "support/TestLogger.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/sys/util/TabbedStream.h"

namespace zarto::op::core {
namespace {

// Overrides exec itself rather than midExec, so runs counts direct calls of exec by the manager. A
// push must leave the count at 0.
class CountingOperation : public Operation {
public:
    explicit CountingOperation(bool modifying) : modifying_(modifying) {}
    void exec() override { ++runs; }
    bool modifiesDocument() const override { return modifying_; }
    int runs = 0;

private:
    bool modifying_;
};

TEST(OperationsManagerTest, RecordsExecutesAndDiscards) {
    OperationsManager m;
    EXPECT_EQ(m.topIndex(), -1);
    EXPECT_EQ(m.topMostIndex(), -1);
    EXPECT_FALSE(m.isModified());

    auto view = doc::core::makeRef<CountingOperation>(false);
    m.exec(view);
    EXPECT_EQ(view->runs, 1);
    EXPECT_FALSE(m.isModified());  // a view change is no unsaved change

    auto change = doc::core::makeRef<CountingOperation>(true);
    m.push(change);
    EXPECT_EQ(change->runs, 0);  // pushed operations were carried out already
    // The view operation took index 0 although it changes no document, so the pushed one lands at
    // index 1.
    EXPECT_EQ(m.topIndex(), 1);
    EXPECT_EQ(m.topMostIndex(), 1);
    EXPECT_TRUE(m.isModified());

    m.discardHistory();
    EXPECT_EQ(m.topIndex(), -1);
    EXPECT_EQ(m.topMostIndex(), -1);
    EXPECT_FALSE(m.isModified());
}

// Notes its steps as "<name> <step>" in a shared log.
class NamedOperation : public Operation {
public:
    // The parameters hide the members of the same name, and name is moved from in the initializer
    // list, so a constructor body reading name would see the emptied parameter.
    NamedOperation(std::string name, bool modifying, std::vector<std::string>& log)
        : name(std::move(name)), modifying(modifying), log(log) {}
    std::string name;
    bool modifying;
    // Held by reference, so the log must still exist whenever a step runs.
    std::vector<std::string>& log;
    // A redo ends up here too, because midRedo is not overridden: the expected logs show "A exec"
    // a second time after a redo.
    void midExec() override { log.push_back(name + " exec"); }
    void midUndo() override { log.push_back(name + " undo"); }
    bool modifiesDocument() const override { return modifying; }
    // The view points into the name member and is valid only while the operation lives.
    std::string_view shortName() const override { return name; }
};

// A step that fails where it is told to, after noting the attempt.
class FailingOperation : public NamedOperation {
public:
    enum class At { exec, undo, redo };
    // Passes true for modifying, so a failing step counts as a document change wherever it is
    // done.
    FailingOperation(std::string name, At at, std::vector<std::string>& log)
        : NamedOperation(std::move(name), true, log), at(at) {}
    At at;
    // Public so that a test can switch the failure on or off between calls, for instance to let
    // the same undo fail first and succeed later.
    bool failing = true;
    void midExec() override { step(At::exec, "exec"); }
    void midUndo() override { step(At::undo, "undo"); }
    // Unlike NamedOperation, a redo has its own step here and is logged as "redo", not "exec".
    void midRedo() override { step(At::redo, "redo"); }

private:
    // Logs before it throws, so the failed attempt keeps its place in the order of steps. With
    // At::undo, "u" executes as "u exec", while its undo logs "u fails to undo" and then throws.
    void step(At where, const char* what) {
        if (failing && at == where) {
            log.push_back(name + " fails to " + what);
            throw std::runtime_error("a step that cannot be done");
        }
        log.push_back(name + " " + what);
    }
};

// Something an operation keeps for its undo (a removed part, say).
class Kept : public doc::core::CoreComponent {
public:
    // The counter goes up on construction and down on destruction, so it tells how many Kept
    // objects exist at that moment.
    explicit Kept(int& alive) : alive(alive) { ++alive; }
    ~Kept() override { --alive; }
    int& alive;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }
};

// Holds a Ref to its Kept and overrides no step, so the count falls when the last reference to the
// operation goes, not when it is undone.
class KeepingOperation : public Operation {
public:
    explicit KeepingOperation(int& alive) : kept(doc::core::makeRef<Kept>(alive)) {}
    doc::core::Ref<Kept> kept;
};

// The expected state after a step: top is the index of the last done operation, topMost that of
// the last recorded one. With {1, 2}, operations 0 and 1 are done and operation 2 can be redone.
struct Expect {
    int32_t top, topMost;
    bool canUndo, canRedo, modified;
};

// The step label is added to each message, since many table rows share these same checks.
void expectState(const OperationsManager& m, const Expect& e, const std::string& step) {
    EXPECT_EQ(m.topIndex(), e.top) << step;
    EXPECT_EQ(m.topMostIndex(), e.topMost) << step;
    // Indices start at 0, so the count is one more than topMost: 2 means three operations, -1
    // means none.
    EXPECT_EQ(m.count(), e.topMost + 1) << step;
    EXPECT_EQ(m.canUndo(), e.canUndo) << step;
    EXPECT_EQ(m.canRedo(), e.canRedo) << step;
    EXPECT_EQ(m.isModified(), e.modified) << step;
}

}  // namespace

// The life of one package's stack: changes (A, B, C, D) and view changes
// (v, w), undone, redone, a redo branch lost, a save.
TEST(OperationsManagerTest, WalksThroughTheStatesOfAPackage) {
    OperationsManager m;
    std::vector<std::string> log;
    auto op = [&log](const char* name, bool modifying) {
        return doc::core::makeRef<NamedOperation>(name, modifying, log);
    };
    struct Step {
        const char* what;
        std::function<void()> run;
        Expect after;
    };
    // The rows run in order on one manager, so each depends on the state the row before it left.
    // Executing C while B is undone drops B, and C takes its index 1. The save empties the
    // history, so v starts again at index 0. After "undo D" only v and w are done, and as both are
    // view changes the manager is no longer modified.
    const std::vector<Step> steps = {
        {"new", [] {}, {-1, -1, false, false, false}},
        {"exec A", [&] { m.exec(op("A", true)); }, {0, 0, true, false, true}},
        {"undo A", [&] { m.undo(); }, {-1, 0, false, true, false}},
        {"redo A", [&] { m.redo(); }, {0, 0, true, false, true}},
        {"exec B", [&] { m.exec(op("B", true)); }, {1, 1, true, false, true}},
        {"undo B", [&] { m.undo(); }, {0, 1, true, true, true}},
        {"exec C drops B", [&] { m.exec(op("C", true)); }, {1, 1, true, false, true}},
        {"save", [&] { m.markSaved(); }, {-1, -1, false, false, false}},
        {"exec v", [&] { m.exec(op("v", false)); }, {0, 0, true, false, false}},
        {"exec w", [&] { m.exec(op("w", false)); }, {1, 1, true, false, false}},
        {"exec D", [&] { m.exec(op("D", true)); }, {2, 2, true, false, true}},
        {"undo D", [&] { m.undo(); }, {1, 2, true, true, false}},
        {"undo w", [&] { m.undo(); }, {0, 2, true, true, false}},
        {"undo v", [&] { m.undo(); }, {-1, 2, false, true, false}},
        {"redo v", [&] { m.redo(); }, {0, 2, true, true, false}},
        {"redo w", [&] { m.redo(); }, {1, 2, true, true, false}},
        {"redo D", [&] { m.redo(); }, {2, 2, true, false, true}},
    };
    for (const Step& s : steps) {
        s.run();
        expectState(m, s.after, s.what);
    }
    // The "new" and "save" rows run no steps, so 17 rows leave 15 entries.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A exec", "A undo", "A exec", "B exec", "B undo", "C exec", "v exec", "w exec",
                                        "D exec", "D undo", "w undo", "v undo", "v exec", "w exec", "D exec"}));
    EXPECT_EQ(m.top()->shortName(), "D");
    // A and C went with the save, which makes v the bottom of the stack.
    EXPECT_EQ(m.at(0).shortName(), "v");
}

TEST(OperationsManagerTest, UndoWithNothingDoneAndRedoAtTheTopDoNothing) {
    OperationsManager m;
    std::vector<std::string> log;
    m.undo();
    m.redo();
    expectState(m, {-1, -1, false, false, false}, "empty");
    EXPECT_EQ(m.top(), nullptr);
    m.exec(doc::core::makeRef<NamedOperation>("A", true, log));
    // A is done and nothing lies above it, so this redo must not run A again. The second undo
    // below likewise finds nothing done, and the log keeps just two entries.
    m.redo();
    m.undo();
    m.undo();
    expectState(m, {-1, 0, false, true, false}, "A undone");
    EXPECT_EQ(log, (std::vector<std::string>{"A exec", "A undo"}));
}

// The running count of done changes gives the answer of a walk over the
// done operations, whatever the mix of steps.
TEST(OperationsManagerTest, TheCountOfDoneChangesAgreesWithAWalkOverTheStack) {
    // A fixed seed repeats the same sequence of steps in each run of the test, so a reported round
    // and step can be found again.
    std::mt19937 random(2025);
    std::vector<std::string> log;
    for (int round = 0; round < 50; ++round) {
        OperationsManager m;
        for (int step = 0; step < 60; ++step) {
            switch (random() % 6) {
                case 0:
                case 1:
                    m.exec(doc::core::makeRef<NamedOperation>("x", random() % 3 == 0, log));
                    break;
                case 2:
                    m.push(doc::core::makeRef<NamedOperation>("p", random() % 2 == 0, log));
                    break;
                case 3:
                    m.undo();
                    break;
                case 4:
                    m.redo();
                    break;
                default:
                    // Saves come up in about one of 48 steps, because each empties the history.
                    // The other draws of this case undo instead, which lets redo branches build
                    // up.
                    if (random() % 8 == 0)
                        m.markSaved();
                    else
                        m.undo();
            }
            bool walked = false;
            // The walk stops at topIndex: an undone change above it must not count as modified.
            for (int32_t i = 0; i <= m.topIndex(); ++i) walked = walked || m.at(i).modifiesDocument();
            ASSERT_EQ(m.isModified(), walked) << "round " << round << " step " << step;
            ASSERT_GE(m.topIndex(), -1);
            ASSERT_LE(m.topIndex(), m.topMostIndex());
            ASSERT_EQ(m.topMostIndex(), m.count() - 1);
        }
        // No check reads this log; clearing it keeps it from growing over all 3000 steps.
        log.clear();
    }
}

// An operation is on the stack, at the top, before its first step runs.
TEST(OperationsManagerTest, ExecRecordsBeforeTheFirstStep) {
    OperationsManager m;
    // Overrides exec, not midExec, so the check happens at the very start of the execution. The
    // result is kept in a flag and tested once exec has returned.
    struct Probe : Operation {
        explicit Probe(OperationsManager& m) : m(m) {}
        OperationsManager& m;
        bool wasTop = false;
        void exec() override { wasTop = m.top() == this && m.topIndex() == 0; }
    };
    auto probe = doc::core::makeRef<Probe>(m);
    m.exec(probe);
    EXPECT_TRUE(probe->wasTop);
}

TEST(OperationsManagerTest, PushRunsNoStepButRefreshesTheWindow) {
    OperationsManager m;
    test::RecordingWindow window;
    std::vector<std::string> log;
    // The window writes to the same log as the operations, so a step run by push would show up
    // next to the window's entry.
    window.journal = &log;
    m.push(doc::core::makeRef<NamedOperation>("drag", true, log), &window);
    EXPECT_EQ(log, (std::vector<std::string>{"window updateUI"}));
    expectState(m, {0, 0, true, false, true}, "pushed");
    // Neither call is given the window, so no further "window updateUI" is expected.
    m.undo();  // undo and redo then run its steps as for any other
    m.redo();
    EXPECT_EQ(log, (std::vector<std::string>{"window updateUI", "drag undo", "drag exec"}));
}

// What an operation keeps for its undo lives as long as the operation is on
// the stack, and goes with the redo branch or a save.
TEST(OperationsManagerTest, DroppedOperationsLetGoOfWhatTheyKept) {
    OperationsManager m;
    int alive = 0;
    m.exec(doc::core::makeRef<KeepingOperation>(alive));
    m.exec(doc::core::makeRef<KeepingOperation>(alive));
    m.undo();
    EXPECT_EQ(alive, 2);  // the undone one can still be redone
    // The new operation raises the count to 3, and dropping the undone one brings it back to 2.
    m.exec(doc::core::makeRef<KeepingOperation>(alive));
    EXPECT_EQ(alive, 2);  // the redo branch went
    m.undo();
    m.undo();
    EXPECT_EQ(alive, 2);
    // Both operations are undone at this point; the save must drop the redo branch as well as done
    // operations.
    m.markSaved();
    EXPECT_EQ(alive, 0);
    m.exec(doc::core::makeRef<KeepingOperation>(alive));
    EXPECT_EQ(alive, 1);
}

TEST(OperationsManagerTest, PrintsItsIndicesAndItsOperationsWithTheTopMarked) {
    // Keeps a string_view without a copy, which works because the names passed in are string
    // literals.
    struct Named : Operation {
        explicit Named(std::string_view n) : n(n) {}
        std::string_view n;
        std::string_view shortName() const override { return n; }
    };
    // The id and serial counters are shared by the whole program, so their values are put back at
    // the end for other tests.
    const int32_t savedSerial = Operation::peekSerialCounter();
    const int32_t savedOid = doc::core::CoreComponent::peekOidCounter();
    doc::core::CoreComponent::setOidCounterForTesting(5000);
    Operation::setSerialCounterForTesting(7);
    // The order of construction matters from here on: each new component takes the next id, and
    // the expected text depends on it.
    OperationsManager m;                     // id 5000
    m.exec(doc::core::makeRef<Named>("A"));  // id 5001, serial 7
    m.exec(doc::core::makeRef<Named>("B"));  // id 5002, serial 8
    m.undo();
    sys::util::TabbedStream s;
    m.print(s);
    // Ids 5000 to 5002 read as 0 to 2 in the expected text, while the serials stay 7 and 8. After
    // the undo the top is 0 and the topmost 1, so the asterisks mark A.
    EXPECT_DEBUG_TEXT(s.toString(),
                      "[OperationsManager][0]OperationManager Top = 0.00  TopMost = 1.00  SaveIndex = \r"
                      "--------------------------------------------------------------------------\r"
                      "**    7  [A][1]\r"
                      "    8  [B][2]\r");

    OperationsManager empty;
    sys::util::TabbedStream e;
    // This manager takes the next id after B, hence the 3, and both indices of an empty stack
    // print as -1.00.
    empty.printLine(e);
    EXPECT_DEBUG_TEXT(e.toString(),
                      "[OperationsManager][3]OperationManager Top = -1.00  TopMost = -1.00  SaveIndex = ");
    doc::core::CoreComponent::setOidCounterForTesting(savedOid);
    Operation::setSerialCounterForTesting(savedSerial);
}

// The tool's undo commands and the can-queries of the tool and the tip.
TEST(OperationsManagerTest, TheToolsCommandsMoveThroughTheStack) {
    test::AppFixture f;
    tool::tip::Tool& tool = f.tool();
    sys::actions::Tooltip& tip = f.tip("select");
    // The tool, the tip and this reference work on one stack: operations executed through m show
    // up in the answers of the other two.
    OperationsManager& m = f.opMan();
    std::vector<std::string> log;
    EXPECT_TRUE(tip.opManIsEmpty());
    EXPECT_TRUE(tool.opManAtTop());
    EXPECT_FALSE(tool.needSave());
    tool.undoAction();  // nothing to undo: nothing happens
    tool.redoAction();
    for (const char* n : {"A", "B", "C"}) m.exec(doc::core::makeRef<NamedOperation>(n, true, log));
    EXPECT_TRUE(tool.needSave());
    tool.undoAction();
    EXPECT_FALSE(tool.opManAtTop());
    tool.undoAllAction();
    // Empty here means that nothing is done, not that nothing is recorded: A, B and C are still
    // there for the redos below.
    EXPECT_TRUE(tip.opManIsEmpty());
    EXPECT_FALSE(tool.needSave());
    // Redoes A alone; redoAllAction then carries on with B and C.
    tool.redoAction();
    tool.redoAllAction();
    EXPECT_TRUE(tool.opManAtTop());
    EXPECT_TRUE(tool.needSave());
    EXPECT_EQ(log, (std::vector<std::string>{"A exec", "B exec", "C exec", "C undo", "B undo", "A undo", "A exec",
                                             "B exec", "C exec"}));

    // A tool outside an adapter chain (a clone) has no stack: every command does nothing.
    auto loose = doc::core::refCast<tool::tip::Tool>(tool.newClone());
    loose->undoAllAction();
    loose->redoAllAction();
    EXPECT_FALSE(loose->needSave());
    EXPECT_TRUE(loose->opManAtTop());
    // The original stack still stands at C, so the clone's commands did not reach it.
    EXPECT_EQ(m.topIndex(), 2);
}

// An operation whose execution fails takes back the steps it did, is not
// kept, and leaves the redo branch; the failure is reported. Earlier
// operations can still be undone and redone.
TEST(OperationsManagerTest, AFailedExecutionLeavesTheStackAndTheDocumentAsTheyWere) {
    test::ScopedTestLogger logger;
    OperationsManager m;
    std::vector<std::string> log;
    m.exec(doc::core::makeRef<NamedOperation>("A", true, log));
    m.exec(doc::core::makeRef<NamedOperation>("B", true, log));
    m.undo();
    // Leaves A done and B undone, and clears the log so that it holds just the steps of the
    // failing execution.
    log.clear();

    // Children: done, done, failing, never reached.
    auto whole = doc::core::makeRef<CompositeOperation>();
    whole->add(doc::core::makeRef<NamedOperation>("c1", true, log));
    auto inner = doc::core::makeRef<CompositeOperation>();
    inner->undoForward(true);
    inner->add(doc::core::makeRef<NamedOperation>("c2", true, log));
    inner->add(doc::core::makeRef<NamedOperation>("c3", true, log));
    inner->add(doc::core::makeRef<FailingOperation>("c4", FailingOperation::At::exec, log));
    whole->add(inner);
    whole->add(doc::core::makeRef<NamedOperation>("c5", true, log));
    // The exception does not come out of this call. When c4 throws, the inner composite undoes c2
    // and c3, then the outer one undoes c1. c4 itself gets no undo, since its step was never
    // completed.
    m.exec(whole);
    // The inner composite, undone forward, takes back in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"c1 exec", "c2 exec", "c3 exec", "c4 fails to exec", "c2 undo", "c3 undo",
                                             "c1 undo"}));
    // B is still at index 1 and can be redone, whereas a successful execution would have dropped
    // it.
    expectState(m, {0, 1, true, true, true}, "after the failure");
    // One report is expected for the whole operation, although the failure passed through two
    // nested composites.
    EXPECT_EQ(logger.reports(), (std::vector<test::TestLogger::Report>{{"E091", "Operation exception"}}));

    log.clear();
    m.redo();
    m.undo();
    m.undo();
    EXPECT_EQ(log, (std::vector<std::string>{"B exec", "B undo", "A undo"}));
    expectState(m, {-1, 1, false, true, false}, "all undone");
}

// An undo or redo that fails leaves the top where it was; a composite takes
// back the children it had undone or redone, and the stack moves on once the
// step can be done.
TEST(OperationsManagerTest, AFailedUndoOrRedoLeavesTheTopWhereItWas) {
    for (const bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "undone forward" : "undone last first");
        // Created anew in each pass, so the reports compared at the end come from one undo order.
        test::ScopedTestLogger logger;
        OperationsManager m;
        std::vector<std::string> log;
        m.exec(doc::core::makeRef<NamedOperation>("A", true, log));
        auto whole = doc::core::makeRef<CompositeOperation>();
        whole->undoForward(forward);
        auto undoFails = doc::core::makeRef<FailingOperation>("u", FailingOperation::At::undo, log);
        auto redoFails = doc::core::makeRef<FailingOperation>("r", FailingOperation::At::redo, log);
        // When children are undone last first, r is already undone by the time u fails and is
        // taken back with a redo, which has to succeed at this point.
        redoFails->failing = false;
        whole->add(doc::core::makeRef<NamedOperation>("x", true, log));
        whole->add(undoFails);
        whole->add(redoFails);
        whole->add(doc::core::makeRef<NamedOperation>("y", true, log));
        m.exec(whole);
        log.clear();

        // Forward, x is undone before u fails, and then redone. Last first, y and r are undone
        // before u fails, and are redone in the reverse order: r, then y.
        EXPECT_FALSE(m.undo());
        if (forward)
            EXPECT_EQ(log, (std::vector<std::string>{"x undo", "u fails to undo", "x exec"}));
        else
            EXPECT_EQ(log, (std::vector<std::string>{"y undo", "r undo", "u fails to undo", "r redo", "y exec"}));
        expectState(m, {1, 1, true, false, true}, "failed undo");

        // Stays off for the rest of the pass: the failed redo below takes u back with an undo,
        // which must work.
        undoFails->failing = false;
        EXPECT_TRUE(m.undo());
        expectState(m, {0, 1, true, true, true}, "undone");
        redoFails->failing = true;
        log.clear();
        // The redo runs first to last in both passes, so x and u are redone before r fails and y
        // is never reached. They are taken back in the composite's undo order: x then u when
        // forward, otherwise u then x.
        EXPECT_FALSE(m.redo());
        if (forward)
            EXPECT_EQ(log, (std::vector<std::string>{"x exec", "u redo", "r fails to redo", "x undo", "u undo"}));
        else
            EXPECT_EQ(log, (std::vector<std::string>{"x exec", "u redo", "r fails to redo", "u undo", "x undo"}));
        expectState(m, {0, 1, true, true, true}, "failed redo");
        redoFails->failing = false;
        EXPECT_TRUE(m.redo());
        expectState(m, {1, 1, true, false, true}, "redone");
        // One report for each failure, in order; the successful undo and redo add none.
        EXPECT_EQ(logger.reports(), (std::vector<test::TestLogger::Report>{{"E092", "Undo operation exception"},
                                                                           {"E093", "Redo operation exception"}}));
    }
}

}  // namespace zarto::op::core
