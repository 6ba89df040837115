#include <QApplication>
#include <QMainWindow>

#include "zartofx/sys/fx/FxInit.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zartofx::sys::fx::ZrtFxFactory::install();
    QMainWindow window;
    window.setWindowTitle(zartofx::sys::fx::kAppTitle);
    window.resize(1200, 1000);
    window.show();
    return app.exec();
}
