// Start-up against a bare Qt program: the start routine on an empty home
// folder (icons, shipped fonts, the main window with its menus and
// toolbars, the console, the first refresh) against a QMainWindow with the
// same menus and icon buttons, shown, with the same fonts and icon files read.
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "zarto/sys/util/ZrtFileSystem.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

namespace {

namespace fs = std::filesystem;
using zarto::sys::util::ZrtFileSystem;

// A fresh, empty home folder for every start.
class FreshHome {
public:
    FreshHome() {
        static int n = 0;
        static const fs::path runs = zarto::bench::runFolder("zarto-startup-bench");
        path_ = runs / std::to_string(++n);
        fs::remove_all(path_);
        fs::create_directories(path_);
        setenv("HOME", path_.c_str(), 1);
        ZrtFileSystem::resetForTesting();
    }
    ~FreshHome() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

private:
    fs::path path_;
};

struct Menu {
    const char* title;
    std::vector<const char*> items;
};
const Menu kMenus[] = {
    {"File", {"New", "Open", "Close", "Save", "Save As ..", "Add pages from ..", "Exit"}},
    {"Edit", {"Cut", "Copy", "Paste", "Delete"}},
    {"Operation", {"Macro Undo", "Undo", "Redo", "Macro Redo"}},
    {"Book", {"Add Book", "Delete Book", "Cut Book", "Copy Book", "Paste Book"}},
    {"Page", {"Add Page", "Page Setup ..."}},
    {"Window", {}},
    {"Help", {"About Brisvale Publisher"}},
};
const std::vector<const char*> kTopIcons = {
    "New24.gif",    "Open24.gif",      "Save24.gif", "SaveAs24.gif", "Cut24.gif",       "Copy24.gif", "Paste24.gif",
    "Delete24.gif", "UndoMacro24.gif", "Undo24.gif", "Redo24.gif",   "RedoMacro24.gif", "Add24.gif"};
const std::vector<const char*> kBottomIcons = {
    "ZoomOut24.gif", "ZoomIn24.gif",    "fitSelection25.gif", "fitBook25.gif", "PageOne25.gif",
    "PageTwo25.gif", "PageEight25.gif", "PageEighteen25.gif", "Book25.gif",    "LeftDouble25.gif",
    "Left25.gif",    "LeftMin25.gif",   "RightMin25.gif",     "Right25.gif",   "RightDouble25.gif"};
const std::vector<const char*> kLeftIcons = {
    "Selection25.gif",        "Text25.gif",       "Rectangle25.gif",  "Ellipse25.gif",  "Line25.gif",  "PathLine25.gif",
    "PathCubicAliased25.gif", "PathBezier17.gif", "PathClose17.gif",  "PathOpen17.gif", "Chain25.gif", "Unchain25.gif",
    "ParagMarker25.gif",      "Outline25.gif",    "ChainPaint25.gif", "PartGuide25.gif"};
const std::vector<const char*> kRightIcons = {"UpDouble25.gif", "Up25.gif",   "UpMin25.gif",
                                              "DownMin25.gif",  "Down25.gif", "DownDouble25.gif"};

void BM_StartUp_Brisvale(benchmark::State& state) {
    zarto::bench::widgetsApp();
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<FreshHome>();
        // Every start registers the shipped fonts anew, as a fresh process does.
        QFontDatabase::removeAllApplicationFonts();
        zartofx::sys::fx::FX_FontManager::resetForTesting();
        auto app = std::make_unique<zartofx::uiBuild::BrisVale::ZartoFX>();
        auto* stage = new QWidget;  // the window takes it over
        state.ResumeTiming();
        app->start(stage);
        state.PauseTiming();
        app->mainWindow()->stopCaretThread();
        app.reset();
        home.reset();
        state.ResumeTiming();
    }
}

// With `decodeIcons` the pixmap cache is emptied before each start, so the
// 50 icons are decoded anew as in a fresh process (and as our start does);
// without it every start after the first takes them from the cache.
void bareQtStart(benchmark::State& state, bool decodeIcons) {
    zarto::bench::widgetsApp();
    ZrtFileSystem::setLaunchDir(false);
    const QString resources = QString::fromStdString(ZrtFileSystem::resourcesDir());
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<FreshHome>();
        QFontDatabase::removeAllApplicationFonts();
        if (decodeIcons) QPixmapCache::clear();
        state.ResumeTiming();
        for (const QFileInfo& f : QDir(resources + "/fonts").entryInfoList({"*.ttf"}, QDir::Files))
            QFontDatabase::addApplicationFont(f.filePath());
        (void)QFontDatabase::families();
        auto window = std::make_unique<QMainWindow>();
        window->setWindowTitle("Brisvale Publisher");
        window->move(150, 150);
        window->resize(1184, 961);
        for (const Menu& m : kMenus) {
            QMenu* menu = window->menuBar()->addMenu(m.title);
            for (const char* item : m.items) menu->addAction(item);
        }
        auto* central = new QWidget;
        auto* column = new QVBoxLayout(central);
        auto* top = new QHBoxLayout;
        auto* middle = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        auto* right = new QVBoxLayout;
        auto* bottom = new QHBoxLayout;
        column->addLayout(top);
        column->addLayout(middle, 1);
        middle->addLayout(left);
        middle->addStretch(1);
        middle->addLayout(right);
        column->addLayout(bottom);
        auto addButtons = [&](QBoxLayout* row, const auto& icons) {
            for (const char* icon : icons) {
                auto* b = new QPushButton;
                // Decoded at once, as a shown button needs it (unless cached).
                b->setIcon(QIcon(QPixmap(resources + "/icons/" + icon)));
                b->setFixedSize(32, 32);
                b->setFocusPolicy(Qt::NoFocus);
                row->addWidget(b);
            }
        };
        addButtons(top, kTopIcons);
        addButtons(left, kLeftIcons);
        right->addStretch(1);
        addButtons(right, kRightIcons);
        addButtons(bottom, kBottomIcons);
        window->setCentralWidget(central);
        window->show();
        state.PauseTiming();
        window.reset();
        home.reset();
        state.ResumeTiming();
    }
}

void BM_StartUp_BareQt(benchmark::State& state) { bareQtStart(state, false); }
void BM_StartUp_BareQtIconsDecoded(benchmark::State& state) { bareQtStart(state, true); }

BENCHMARK(BM_StartUp_Brisvale)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartUp_BareQt)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartUp_BareQtIconsDecoded)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
