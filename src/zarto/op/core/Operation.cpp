/*
 * Runs an operation's change between two repaint marks, then paints and refreshes unless the
 * shared hold flag is raised. Undo swaps the marks, so the PRE mark still meets the state before
 * the change and POST the state after it.
 */
#include "zarto/op/core/Operation.h"

#include <atomic>
#include <string>

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::op::core {

namespace {
// Relaxed order is enough: the increment alone keeps serials distinct, and no other data is
// published through the counter.
std::atomic<int32_t> serials{0};
}

Operation::Operation() : serial_(serials.fetch_add(1, std::memory_order_relaxed)) {}

int32_t Operation::peekSerialCounter() { return serials.load(std::memory_order_relaxed); }

void Operation::setSerialCounterForTesting(int32_t next) { serials.store(next, std::memory_order_relaxed); }

// One flag for all operations, handed out by reference: whoever raises it must lower it again.
bool& Operation::holdingPaints() {
    static bool held = false;
    return held;
}

void Operation::drawFX() {
    if (holdingPaints()) return;
    if (auto* panel = bookPanel()) panel->paintCanvas_FX();
}

void Operation::updateUiFX() {
    if (holdingPaints()) return;
    if (auto* w = win()) w->updateUIFor(refreshReach());
}

// If midExec throws, the POST mark, paint and refresh are skipped and the exception reaches the
// caller.
void Operation::exec() {
    repaintFX_PRE();
    midExec();
    repaintFX_POST();
    drawFX();
    updateUiFX();
}

void Operation::undo() {
    repaintFX_POST();
    midUndo();
    repaintFX_PRE();
    drawFX();
    updateUiFX();
}

void Operation::redo() {
    repaintFX_PRE();
    midRedo();
    repaintFX_POST();
    drawFX();
    updateUiFX();
}

void Operation::execInside() {
    repaintFX_PRE();
    midExec();
    repaintFX_POST();
}

void Operation::redoInside() {
    repaintFX_PRE();
    midRedo();
    repaintFX_POST();
}

void Operation::undoInside() {
    repaintFX_POST();
    midUndo();
    repaintFX_PRE();
}

void Operation::printPre(sys::util::TabbedStream& s) const {
    std::string n = sys::util::NumberText::intText(serial_);
    // 7 becomes "  7", while 1234 stays whole; without the test the unsigned 3 - 4 would wrap to a
    // huge count.
    if (n.size() < 3) n.insert(0, 3 - n.size(), ' ');
    s.write(n);
    s.write("  ");
}

}  // namespace zarto::op::core
