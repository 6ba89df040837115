#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>
#include <memory>
#include <mutex>

#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/app/fx/FX_Icons.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"

namespace zartofx::uiBuild::BrisVale {

using zarto::sys::util::ZrtFileSystem;

ZartoFX::ZartoFX() = default;
ZartoFX::~ZartoFX() = default;

FX_ZartoFX* ZartoFX::mainWindow() const { return window_.get(); }

int ZartoFX::main(int argc, char** argv) {
    QApplication toolkit(argc, argv);
    sys::fx::ZrtFxFactory::install();
    auto application = std::make_unique<ZartoFX>();
    application->start(new QWidget);
    const int status = QApplication::exec();
    if (application->mainWindow() && application->mainWindow()->exited()) {
        // Exit has written the settings, hidden the windows and joined the
        // caret thread. Taking the packages and the window tree apart object
        // by object would keep the process up long after the window went (a
        // long book takes most of a second): their memory goes back with the
        // process. The log's lines go to the file alone from here on, and
        // the kept pointer shows the leak checker what is left on purpose.
        zarto::sys::util::AbsLogger::setUserLogger(nullptr);
        static ZartoFX* kept = nullptr;
        kept = application.release();
        (void)kept;
    } else {
        application.reset();
    }
    return status;
}

void ZartoFX::start(QWidget* stage) {
    ZrtFileSystem::setLaunchDir(false);
    app::fx::FX_Icons::init();
    window_ = FX_ZartoFX::NewZartoFX(stage);
    // The console reads it and builds its editor panels.
    window_->fullEditor(true);
    zarto::sys::util::AbsLogger::eventLoggerOn = false;
    sys::fx::FX_FontManager::loadZartoPackagedFonts();
    sys::fx::FX_FontManager::validateAndLoadFontSpecList();
    sys::fx::FX_FontManager::loadUserFonts();
    // Asked once so that the toolkit's font lists are built now, not at the
    // first font choice; the lists are not kept.
    (void)QFontDatabase::families();
    ZrtFileSystem::buildZrtFileStructure();
    window_->buildUI();
    {
        const FX_ZartoFX::WindowAndStageLock hold(*window_);
        stage->show();
        window_->showConsole();
        window_->loadRecentFileIfAuto();
    }
    window_->realizeKYV();
    window_->updateUI();
}

}  // namespace zartofx::uiBuild::BrisVale
