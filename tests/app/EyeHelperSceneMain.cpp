// The program as it ships, started on the reading-line story: the package
// is written to the path given and opened, the reading-line tool switched on
// through the facade (no control reaches it), and then the window is left to
// the user, or to a script driving it. Once the window is laid out, the
// point in the words of the story's first line is printed as "A1 <x> <y>",
// in the main window's pixels, so that the script knows where to click
// wherever the window is moved.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/ReadingStory.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/actions/UserActions.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

namespace {

// The first line of the first frame of page 1, in the canvas's pixels.
bool firstLinePoint(zarto::app::core::BookAdapter& adapter, double& x, double& y) {
    zarto::doc::core::Cell* first = nullptr;
    adapter.book()->pageFrameAt(0).forEachChild([&first](zarto::doc::core::DocComposite& c) {
        if (!first) first = dynamic_cast<zarto::doc::core::Cell*>(&c);
    });
    zarto::doc::core::AbsLine* line = first ? first->textCanvas()->topLine()->nextVisLine() : nullptr;
    if (!line) return false;
    const zarto::doc::core::RectDouble r = line->rectMidderDisp();
    x = r.x + 8;
    y = (r.y + r.y2) / 2;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: zarto_eye_helper_scene <package.zrt>\n", stderr);
        return 2;
    }
    const std::filesystem::path file(argv[1]);
    if (!zarto::test::writeGeneratedPackage(file, zarto::test::readingStory())) {
        std::fputs("the package could not be written\n", stderr);
        return 1;
    }
    QApplication toolkit(argc, argv);
    zartofx::sys::fx::ZrtFxFactory::install();
    zartofx::uiBuild::BrisVale::ZartoFX application;
    application.start(new QWidget);
    zartofx::uiBuild::BrisVale::FX_ZartoFX& window = *application.mainWindow();
    zarto::sys::actions::UserActions& ua = window.ua();
    ua.openFileAction(file.string());
    window.updateUI();
    ua.activateEyeHelperTool();
    if (!ua.isEyeHelperTool() || !ua.activeAdapter()) {
        std::fputs("the reading-line tool is not on\n", stderr);
        return 1;
    }
    QTimer::singleShot(1000, [&ua] {
        zarto::app::core::BookAdapter* adapter = ua.activeAdapter();
        auto* panel = adapter ? dynamic_cast<zartofx::app::core::FX_AppBookPanel*>(adapter->bookPanel()) : nullptr;
        double x = 0, y = 0;
        if (!panel || !panel->canvas() || !firstLinePoint(*adapter, x, y)) {
            std::fputs("no first line\n", stderr);
            QCoreApplication::exit(1);
            return;
        }
        const QPoint inWindow = panel->canvas()->mapTo(panel->canvas()->window(), QPoint(int(x), int(y)));
        std::printf("A1 %d %d\n", inWindow.x(), inWindow.y());
        std::fflush(stdout);
    });
    const int status = QApplication::exec();
    window.stopCaretThread();
    return status;
}
