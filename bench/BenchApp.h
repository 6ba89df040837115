#pragma once
// The one widget application of the benchmark program, made by whichever
// benchmark needs Qt first (offscreen unless a platform is named), so that
// the whole program runs in one go.
#include <QApplication>
#include <QCoreApplication>

namespace zarto::bench {

inline QApplication& widgetsApp() {
    if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return *a;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zarto_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace zarto::bench
