// The main window's refresh after a command, with the whole window built as
// the program starts it (five toolbars, the menu-only commands, the console
// with its property rows, the Window menu) and three packages of three
// books open. Nothing changed since the last refresh, so no control is
// touched: what is left is asking.
//
// The reference asks the same facade and style queries in the same order
// in a plain loop, with no control class: the title, each command's
// enabling query, the paging and page-number queries, the book tabs'
// names, the console's properties at their levels and its geometry
// queries, and the Window menu built anew from the packages' paths as
// plain menu items.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/StyleAnswers.h"
#include "zarto/sys/actions/UserActions.h"
#include "zartofx/app/core/FX_AppRootPanel.h"

namespace {

using zarto::sys::actions::UserActions;

struct Desk {
    Desk() {
        zarto::bench::startProgram(app, "window-refresh");
        UserActions& ua = app.mainWindow()->ua();
        for (int p = 0; p < 3; ++p) {
            if (p > 0) ua.newPackageAction();
            for (int b = 0; b < 2; ++b) ua.addBookAction();
        }
        app.mainWindow()->updateUI();
    }
    zartofx::uiBuild::BrisVale::ZartoFX app;
};

Desk& desk() {
    static Desk d;
    return d;
}

void BM_WindowRefresh_ThreePackagesOfThreeBooks(benchmark::State& state) {
    auto& w = *desk().app.mainWindow();
    if (w.rootPanel()->packagePanelCount() != 3 || w.ua().activePack()->children().count() != 3) {
        state.SkipWithError("the packages are not open");
        return;
    }
    for (auto _ : state) {
        w.updateUI();
        // The Window menu's items of the last build go once the event loop
        // is back, as in the program.
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_WindowRefresh_ThreePackagesOfThreeBooks)->Unit(benchmark::kMicrosecond);

// What the controls ask, in their order.
struct Reference {
    explicit Reference(UserActions& facade) : ua(facade) {
        auto* root = desk().app.mainWindow()->rootPanel();
        for (auto* panel : static_cast<zartofx::app::core::FX_AppRootPanel*>(root)->packPanelList()) {
            packages.push_back(panel->builder());
            auto& books = panel->builder()->package()->children();
            for (int32_t b = 0; b < books.count(); ++b)
                if (auto* book = dynamic_cast<zarto::doc::core::CoreBook*>(books.get(b).get()))
                    tabs.push_back({book, book->name()});
        }
    }

    template <class T>
    void keep(T v) {
        benchmark::DoNotOptimize(v);
    }
    void refresh() {
        const zarto::sys::actions::StyleAnswers answers;
        keep(ua.windowTitle() == title);
        // "Top Panel": Save, Save As, the two exports, the edit and history
        // commands, Add Page.
        keep(ua.bookOpen() && ua.needSave());
        for (int i = 0; i < 3; ++i) keep(ua.bookOpen());
        keep(ua.bookOpen() && ua.canCut());
        keep(ua.bookOpen() && ua.canCopy());
        keep(ua.bookOpen() && ua.canPaste());
        keep(ua.bookOpen() && ua.canDelete());
        keep(ua.bookOpen() && ua.opManIsEmpty());
        keep(ua.bookOpen() && ua.opManIsEmpty());
        keep(ua.bookOpen() && ua.opManAtTop());
        keep(ua.bookOpen() && ua.opManAtTop());
        keep(ua.bookOpen());
        // "Left Panel": the tools with their marks, the path finish, the
        // chain commands, the design toggles.
        keep(ua.bookOpen() && ua.isSelectionTool());
        keep(ua.bookOpen() && ua.isTextTool());
        keep(ua.bookOpen() && ua.isRectTool());
        keep(ua.bookOpen() && ua.isEllipseTool());
        keep(ua.bookOpen() && ua.isLineTool());
        keep(ua.bookOpen() && ua.isPathLineTool());
        keep(ua.bookOpen() && ua.isPathBezierTool());
        keep(ua.bookOpen() && ua.isPathQuadTool());
        keep(ua.bookOpen() && ua.isPathTool() && ua.canPathFinish());
        keep(ua.bookOpen() && ua.canPathFinish());
        keep(ua.bookOpen() && ua.canChain());
        keep(ua.bookOpen() && ua.canUnchain());
        for (int i = 0; i < 4; ++i) keep(ua.bookOpen());
        // "Right Panel" and, after the zoom, view and page-number controls,
        // "Bottom Panel": the paging sets.
        paging();
        keep(ua.bookOpen());
        keep(ua.bookOpen() ? ua.zoomSet() : std::nullopt);
        keep(ua.bookOpen());
        keep(ua.bookOpen() && ua.canFitSelection());
        for (int i = 0; i < 6; ++i) keep(ua.bookOpen());
        keep(ua.bookOpen() ? ua.pageFrom() + 1 : 0);
        keep(ua.bookOpen() ? ua.pageTo() : 0);
        keep(ua.bookOpen() ? ua.pageTotal() : 0);
        paging();
        // The corner.
        keep(ua.bookOpen() && ua.isPageMode() && ua.pageScrollDirection() == "horz");
        // The menu-only commands.
        for (int i = 0; i < 3; ++i) keep(ua.bookOpen());
        keep(ua.bookOpen() && ua.canDelete() && ua.activePack()->children().count() >= 2);
        keep(ua.bookOpen() && ua.canDelete());
        keep(ua.bookOpen());
        keep(ua.bookOpen() && ua.canInputBook());
        keep(!ua.isRootPanelEmpty() && ua.bookOpen());
        // The book tabs.
        for (const Tab& t : tabs) keep(t.book->name() == t.shown);
        console();
        // The Window menu anew: one check item per package, the active one marked.
        menu.clear();
        items.clear();
        for (auto* builder : packages) {
            auto item = std::make_unique<QAction>(QString::fromStdString(builder->fileDesc().fullPath()));
            item->setCheckable(true);
            item->setChecked(ua.packBuilder() == builder);
            menu.addAction(item.get());
            items.push_back(std::move(item));
        }
    }
    void paging() {
        const bool open = ua.bookOpen();
        const bool pageMode = open && ua.isPageMode();
        for (int i = 0; i < 6; ++i) {
            const bool shown = pageMode && ua.pageScrollDirection() == "horz";
            keep(shown && ua.canPageFirst());
        }
    }
    void console() {
        const bool open = ua.bookOpen();
        auto text = [&](int level) {
            if (!open) return;
            keep(ua.fontNameSet(level));
            keep(ua.fontSizeSet(level));
            if (level <= 3) keep(ua.lineSpaceSet(level));
            keep(ua.wordSpaceSet(level));
            keep(ua.charSpaceSet(level));
            keep(ua.fontColorSet(level));
            if (level <= 3) keep(ua.textAlignHorzSet(level));
            if (level <= 2) keep(ua.textAlignVertSet(level));
        };
        keep(open && ua.atLeastOneCellSelected());
        keep(open && ua.atLeastOneParagSelected());
        keep(open && ua.atLeastOneSpanSelected());
        for (int level = 1; level <= 4; ++level) text(level);
        keep(open && ua.atLeastOnePartSelected());
        for (int level : {1, 2}) {
            if (!open) break;
            keep(ua.lineThicknessSet(level));
            keep(ua.lineColorSet(level));
            keep(ua.fillColorPartSet(level));
            keep(ua.opacityPartSet(level));
        }
        keep(open && ua.atLeastOnePageSelected());
        for (int level : {1, 5}) {
            if (!open) break;
            keep(ua.fillColorPageSet(level));
            keep(ua.opacityPageSet(level));
        }
        // The geometry buttons and the editors' values.
        for (int i = 0; i < 13; ++i) keep(ua.canPerformGeometry());
        keep(ua.canCinchX());
        keep(ua.canCinchX());
        keep(ua.canCinchY());
        keep(ua.canCinchY());
        keep(ua.canBringToFront());
        keep(ua.canPushToBack());
        keep(ua.xPointValue());
        keep(ua.yPointValue());
        keep(ua.nameOfSelection());
    }

    UserActions& ua;
    const std::string title = "Brisvale Publisher";
    std::vector<zarto::sys::actions::PackageBuilder*> packages;
    struct Tab {
        zarto::doc::core::CoreBook* book;
        std::string shown;
    };
    std::vector<Tab> tabs;
    QMenu menu;
    std::vector<std::unique_ptr<QAction>> items;
};

void BM_WindowRefresh_Reference(benchmark::State& state) {
    static Reference r(desk().app.mainWindow()->ua());
    for (auto _ : state) r.refresh();
}
BENCHMARK(BM_WindowRefresh_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
