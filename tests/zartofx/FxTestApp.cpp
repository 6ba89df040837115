// One QApplication for the toolkit tests (offscreen): fonts, widgets and
// input events need it; it lives from before the first test to after the last.
#include <QApplication>
#include <memory>

#include <gtest/gtest.h>

namespace {

class FxApplication : public ::testing::Environment {
public:
    void SetUp() override {
        if (QApplication::instance()) return;
        // Without a display unless a run asks for one (the Xvfb check does).
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zartofx_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new FxApplication);

}  // namespace
