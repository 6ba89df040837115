#include "zartofx/support/FxFakes.h"

#include <QApplication>
#include <thread>

#include "zarto/sys/util/Util.h"

// The discovered tests do not get the suppressions file of the environment
// (only its first entry reaches them): the same system libraries by name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libQt6Gui\nleak:libQt6Core\nleak:libglib\n";
}

namespace zartofx::test {

void ensureQtApp() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "zartofx_tests";
    static char* argv[] = {name, nullptr};
    // No display unless a run asks for one (the screenshot under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends: Qt must outlast every test's widgets.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

void FakeActions::scroll(int32_t value, int32_t axisCode) {
    calls.push_back("scroll " + std::to_string(value) + " " + std::to_string(axisCode));
}

void FakeActions::scrollContinue(int32_t value, int32_t axisCode) {
    calls.push_back("scrollContinue " + std::to_string(value) + " " + std::to_string(axisCode));
}

void FakeActions::pointAbsoluteEditorApplyPressed(bool keep, double x, double y) {
    calls.push_back(std::string("absolute ") + (keep ? "keep " : "") +
                    zarto::sys::util::Util::doubleToStringNoZeros(x) + " " +
                    zarto::sys::util::Util::doubleToStringNoZeros(y));
}

void FakeActions::nameEnterPressed(const std::string& text) {
    calls.push_back("name " + text);
    name = text;
}

void FakeActions::pointRelativeEditorApplyPressed(bool keep, double dx, double dy) {
    calls.push_back(std::string("apply ") + (keep ? "keep " : "") + std::to_string(static_cast<int>(dx)) + " " +
                    std::to_string(static_cast<int>(dy)));
}

namespace {
QWidget* newStage() {
    ensureQtApp();
    return new QWidget;
}
}  // namespace

FakeMainWindow::FakeMainWindow() : stage_(newStage()) { label("main"); }

FakeMainWindow::~FakeMainWindow() = default;

void FakeMainWindow::updateUI() {
    const std::lock_guard<std::recursive_mutex> hold(lock_);
    ++refreshes;
    if (journal) journal->push_back("window refresh");
    FX_AbsAppComposite::updateUI();
}

bool FakeMainWindow::lockIsFree() const {
    bool free = false;
    std::thread t([&] {
        if (lock_.try_lock()) {
            free = true;
            lock_.unlock();
        }
    });
    t.join();
    return free;
}

}  // namespace zartofx::test
