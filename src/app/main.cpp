#include <QApplication>
#include <QMainWindow>

#include "zartofx/sys/fx/FxInit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(zartofx::sys::fx::kAppTitle);
    window.resize(1200, 1000);
    window.show();
    return app.exec();
}
