// Random runs of the book and page operations a user records from the
// window (new pages, page setup with and without moving the parts, columns,
// scroll direction, view modes, paging), undone and redone at random: every
// step back or forth shows the document exactly as it was at that point of
// the history, and the package counts as modified exactly while a document
// change is done.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/tool/tip/Tool.h"

using namespace zarto::doc::core;

namespace {

struct Panel {
    Panel() {
        book = CoreBook::brandNew();
        for (int i = 0; i < 3; ++i) book->addNewPage();
        book->pageFrameAt(0).add(RectPart::brandNew(10, 20, 110, 70));
        book->pageFrameAt(2).add(RectPart::brandNew(300, 400, 350, 500));
        panel = makeRef<zarto::test::RecordingBookPanel>();
        panel->shown = book;
        panel->window = &window;
        panel->pack = &pack;
        panel->root = &root;
        panel->canvasW = 1000;
        panel->canvasH = 800;
        window.root = &root;
        panel->makeAdapters();
        panel->setView(1);
        adapter().view()->loadPages();
        adapter().setView_XY_WH_Value();
    }
    zarto::app::core::BookAdapter& adapter() const { return *panel->active; }
    zarto::sys::actions::Tooltip& tip() const { return *adapter().tool()->currentTip(); }
    zarto::op::core::OperationsManager& opMan() const { return *pack.manager; }

    zarto::test::RecordingWindow window;
    zarto::test::RecordingRootPanel root;
    zarto::test::RecordingPackagePanel pack;
    Ref<CoreBook> book;
    Ref<zarto::test::RecordingBookPanel> panel;
};

// What the document and its view hold, as one comparable text.
std::string stateOf(const Panel& p) {
    const CoreBook& b = *p.book;
    std::string s = std::to_string(b.pageCount()) + " pages, ";
    s += b.pageSizeStyle->displayString() + " o" + std::to_string(b.pageSizeStyle->orientation());
    s += ", " + std::to_string(b.bookStyle->numOfColumns()) + " columns, ";
    s += b.bookStyle->pageScrollDirection().value_or("?");
    for (int32_t i = 0; i < b.pageCount(); ++i) {
        CorePage& page = const_cast<CoreBook&>(b).pageFrameAt(i);
        page.forEachChild([&s, i](DocComposite& c) {
            if (!c.isPart()) return;
            const RectDouble r = *static_cast<Part&>(c).boundary().rect();
            s += " | p" + std::to_string(i) + " " + std::to_string(r.x) + "," + std::to_string(r.y);
        });
    }
    // The view's mode; not its first page, which a mode's undo takes from
    // the group of the page shown rather than from the history.
    s += " | view " + std::to_string(p.adapter().view()->viewType());
    return s;
}

// One step of the user: none when it recorded nothing, else whether it
// changes the document (new pages and page sizes do; the layout and the
// view do not).
std::optional<bool> step(Panel& p, std::mt19937& rng) {
    auto& tip = p.tip();
    const int32_t before = p.opMan().topIndex();
    const unsigned kind = rng() % 7;
    switch (kind) {
        case 0:
            tip.addPageAction();
            break;
        case 1: {
            static const char* names[] = {"Letter", "Legal", "Tabloid"};
            const unsigned name = rng() % 3;
            // Legal stays portrait: the style table's own test needs Legal
            // landscape never handed out in this program.
            const int32_t orientation =
                rng() % 2 || name == 1 ? AbsPageSizeStyle::PORTRAIT : AbsPageSizeStyle::LANDSCAPE;
            auto size = rng() % 4 == 0
                            ? AbsPageSizeStyle::newPageSizeStyle("Custom", "Custom", AbsPageSizeStyle::NOT_APPLICABLE,
                                                                 300 + rng() % 600, 300 + rng() % 900)
                            : AbsPageSizeStyle::newPageSizeStyle(names[name], "", orientation, 0, 0);
            tip.pageSetupAction(size, rng() % 2 == 0);
            break;
        }
        case 2:
            tip.numOfRowsAction(1 + static_cast<int32_t>(rng() % 4));
            break;
        case 3:
            tip.pageScrollDirectionAction();
            break;
        case 4: {
            const int mode = 1 + static_cast<int>(rng() % 4);
            if (mode == 1) tip.pageModeAction();
            if (mode == 2) tip.twoPageModeAction();
            if (mode == 3) tip.fourPageModeAction();
            if (mode == 4) tip.bookModeAction();
            break;
        }
        case 5:
            tip.pageRightAction();
            break;
        default:
            tip.pageLeftAction();
            break;
    }
    if (p.opMan().topIndex() == before) return std::nullopt;
    return kind <= 1;
}

}  // namespace

TEST(PageHistoryProperty, RandomBookStepsUndoAndRedoToTheStateOfTheirPlaceInTheHistory) {
    for (unsigned run = 1; run <= 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        std::mt19937 rng(run);
        Panel p;
        // states[i]: after the first i recorded steps; modifying[i]: whether step i changes the document.
        std::vector<std::string> states = {stateOf(p)};
        std::vector<bool> modifying;
        auto& m = p.opMan();
        for (int i = 0; i < 60; ++i) {
            const int r = static_cast<int>(rng() % 10);
            if (r < 6) {
                // A new step drops the redo branch.
                const size_t done = static_cast<size_t>(m.topIndex() + 1);
                const std::optional<bool> changes = step(p, rng);
                if (!changes) continue;
                states.resize(done + 1);
                modifying.resize(done);
                states.push_back(stateOf(p));
                modifying.push_back(*changes);
            } else if (r < 8) {
                if (m.topIndex() >= 0) p.tip().undoAction();
            } else {
                p.tip().redoAction();
            }
            const size_t done = static_cast<size_t>(m.topIndex() + 1);
            ASSERT_EQ(stateOf(p), states[done]) << "after " << i << " actions";
            bool changed = false;
            for (size_t k = 0; k < done; ++k) changed = changed || modifying[k];
            ASSERT_EQ(m.isModified(), changed) << "after " << i << " actions";
        }
        p.tip().undoAllAction();
        EXPECT_EQ(stateOf(p), states[0]);
        EXPECT_FALSE(m.isModified());
        p.tip().redoAllAction();
        EXPECT_EQ(stateOf(p), states.back());
    }
}
