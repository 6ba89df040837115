#pragma once
// The application: the program's entry starts the toolkit with it, and its
// start routine brings up the whole program on the toolkit's event thread.
#include "zarto/doc/core/object/Ref.h"

class QWidget;

namespace zartofx::uiBuild::BrisVale {

class FX_ZartoFX;

class ZartoFX {
public:
    ZartoFX();
    ~ZartoFX();
    ZartoFX(const ZartoFX&) = delete;
    ZartoFX& operator=(const ZartoFX&) = delete;

    // Starts the toolkit, runs the start routine on a new top-level window
    // and then the event loop until Exit; answers the exit status. The
    // arguments go to the toolkit only.
    static int main(int argc, char** argv);
    // The start routine: folders, icons, the main window from the settings,
    // the recorder off, the fonts, the home-folder tree, menus and toolbars,
    // both windows shown, the most recent package reopened when asked, the
    // caret thread, a first refresh.
    // The main window takes the stage over.
    void start(QWidget* stage);
    FX_ZartoFX* mainWindow() const;

private:
    zarto::doc::core::Ref<FX_ZartoFX> window_;
};

}  // namespace zartofx::uiBuild::BrisVale
