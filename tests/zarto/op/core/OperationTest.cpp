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
    const int32_t next = Operation::peekSerialCounter();
    auto a = makeRef<StepOperation>(f.tip("select"), log);
    auto b = makeRef<StepOperation>(f.tip("select"), log);
    EXPECT_EQ(a->serial(), next);
    EXPECT_EQ(b->serial(), next + 1);
    zarto::sys::util::TabbedStream s;
    a->printPre(s);
    // "%3d  ": blanks before a short serial, none before a long one.
    std::string expected = std::to_string(next);
    if (expected.size() < 3) expected.insert(0, 3 - expected.size(), ' ');
    EXPECT_EQ(s.toString(), expected + "  ");
}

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
    EXPECT_EQ(log.size(), 10u);
}
