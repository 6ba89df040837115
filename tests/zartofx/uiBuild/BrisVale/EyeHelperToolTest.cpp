// The reading-line tool in the whole program: a story chained over three
// pages opened from its file, the tool reached through the facade, clicks
// and keys as the canvas and the key filter hand them over.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/ReadingStory.h"
#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/op/app/LineRefCache.h"
#include "zarto/sys/util/Utf.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/EyeHelperTooltip.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/uiBuild/BrisVale/CommandsFixture.h"
#include "zartofx/uiBuild/BrisVale/FX_EditAction.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"

using zarto::doc::core::AbsLine;
using zarto::doc::core::Cell;
using zarto::doc::core::RectDouble;
using zarto::tool::tip::EyeHelperTooltip;

namespace {

// Drives the reading line from a generated story file through clicks, keys, undo and painting,
// then compares what the window shows with a full refresh. The fixture opens the story, fixes the
// canvas at 600 by 400 and turns the tool on, so pixel positions and page numbers mean the same in
// each test. Lines are addressed by the two characters their text starts with, and the tests read
// the result back from the tip, the undo index, the scroll values or the backing image. The
// parameterized test at the end repeats one chain of steps over differently prepared programs.
constexpr int32_t kUp = 38, kDown = 40;

class EyeHelperTest : public zartofx::test::CommandsFixture {
public:
    // The order matters: the adapter exists only once the file is open, and the tool belongs to
    // the view that is active when it is turned on. The checks here stop a test early, before its
    // helpers would dereference a missing adapter.
    void SetUp() override {
        CommandsFixture::SetUp();
        const auto file = home.path() / "reading.zrt";
        ASSERT_TRUE(zarto::test::writeGeneratedPackage(file, zarto::test::readingStory()));
        ua().openFileAction(file.string());
        w().updateUI();
        ASSERT_NE(adapter(), nullptr);
        sizeCanvas(600, 400);
        ua().activateEyeHelperTool();
        ASSERT_TRUE(ua().isEyeHelperTool());
    }

    zarto::app::core::BookAdapter* adapter() const { return ua().activeAdapter(); }
    std::filesystem::path homePath() const { return home.path(); }
    zartofx::app::core::FX_AppBookPanel& panel() const {
        return static_cast<zartofx::app::core::FX_AppBookPanel&>(*adapter()->bookPanel());
    }
    // Looked up anew on each call, so after a change of view it gives the tip of the view now
    // active. A reference kept across such a change would still point at the other view's tip.
    EyeHelperTooltip& eye() const { return static_cast<EyeHelperTooltip&>(*adapter()->tool()->eyeHelperTip()); }
    // Where the undo stack stands: one more for every step recorded.
    int32_t steps() const { return root().activePackPanel()->opMan()->topIndex(); }
    int32_t page() const { return panel().startPageNum(); }
    double sx() const { return adapter()->adapterBoundary().scrollX; }
    double sy() const { return adapter()->adapterBoundary().scrollY; }

    // The window grown or shrunk until the book canvas has the size.
    void sizeCanvas(int cw, int ch) {
        QWidget* win = top->window();
        // The window is changed by what the canvas lacks, and the layout may not pass that on
        // exactly, hence several rounds. With a canvas 640 wide in a window 900 wide, a wanted 600
        // asks for a window of 860. After six rounds the checks below report a size that was not
        // reached.
        for (int i = 0; i < 6 && (panel().bookCanvas_w() != cw || panel().bookCanvas_h() != ch); ++i) {
            win->resize(win->width() + cw - int(panel().bookCanvas_w()),
                        win->height() + ch - int(panel().bookCanvas_h()));
            // The new size reaches the canvas only when the pending layout events run, so the next
            // round would otherwise measure the old size.
            QApplication::processEvents();
            w().updateUI();
        }
        ASSERT_EQ(panel().bookCanvas_w(), cw);
        ASSERT_EQ(panel().bookCanvas_h(), ch);
    }

    // The line of the story whose text starts with the name ("A1"), or the
    // empty line after it ("A2+1").
    AbsLine* line(const std::string& name) const {
        const std::string base = name.substr(0, 2);
        // One digit only, read at index 3: "A2+1" gives the base "A2" and 1, while plain "A2" is
        // too short and gives 0.
        const int after = name.size() > 3 ? name[3] - '0' : 0;
        auto& book = *adapter()->book();
        for (int32_t p = 0; p < book.pageCount(); ++p) {
            AbsLine* found = nullptr;
            book.pageFrameAt(p).forEachChild([&](zarto::doc::core::DocComposite& c) {
                auto* cell = dynamic_cast<Cell*>(&c);
                // The callback returns nothing to stop the walk, so once a line is found the
                // remaining children are passed over and the first match stays.
                if (!cell || found) return;
                auto* canvas = cell->textCanvas();
                // The loop ends before bottomLine(), which is not examined itself.
                for (AbsLine* l = canvas->topLine(); l && l != canvas->bottomLine(); l = l->nextLine())
                    if (nameOf(l) == base) found = l;
            });
            if (found) {
                // Steps over visible lines from the named one, so the story must have that many
                // visible lines after it.
                for (int i = 0; i < after; ++i) found = found->nextVisLine();
                return found;
            }
        }
        // A name that no line starts with gives null. Clearing the mark with place("--") depends
        // on this.
        return nullptr;
    }
    static std::string nameOf(const AbsLine* l) {
        if (!l || !l->isVisibleLine()) return "";
        // A line may begin with tokens that are not text, so the walk goes on to the first text
        // token.
        for (auto* t = l->firstToken(); t; t = static_cast<zarto::doc::core::AbsToken*>(t->next().get())) {
            // The chain of tokens runs on past the end of the line. Without this stop an empty
            // line would take the name of the next line with text.
            if (t->line() != l) break;
            if (t->isTextToken())
                return zarto::sys::util::Utf::toUtf8(static_cast<zarto::doc::core::VisibleToken*>(t)->string())
                    .substr(0, 2);
        }
        return "";
    }
    // "none" means that no line is marked. A marked line without text would give an empty string
    // instead, so the two cannot be confused in a failed check.
    std::string marked() const { return eye().line() ? nameOf(eye().line()) : "none"; }

    void key(int32_t code) const {
        zarto::doc::events::CoreKeyEvent e;
        e.keyCode = code;
        ua().keyPressedUA(e);
    }
    // Press and release go to the same point, so this is a click and not a drag. The position
    // travels in the arguments; the event itself stays as constructed.
    void click(double x, double y) const {
        zarto::doc::events::CoreMouseEvent e;
        ua().mousePressedUA(e, x, y);
        ua().mouseReleasedUA(e, x, y);
    }
    // A click in the middle of the line's left part, where its words are.
    void clickOn(const std::string& name) const {
        // The rectangle is in canvas coordinates at the present scroll and zoom, so the line's
        // page must be showing. For a line from y 100 to 120 the click lands at 110, 8 to the
        // right of its left edge.
        const RectDouble r = line(name)->rectMidderDisp();
        click(r.x + 8, (r.y + r.y2) / 2);
    }
    // The line shown in the view (the tip's own mark, recorded nowhere).
    void place(const std::string& name) const { eye().setLine(line(name)); }
    void goToPage(int32_t p) const {
        adapter()->view()->pageGoTo(p);
        w().updateUI();
    }
};

// The cases form a chain: each starts from the mark and undo stack the one before left, so they
// cannot be reordered. The undo, for instance, gives back A3 because the last recorded step
// removed the mark from A3; the click without a mark in between recorded nothing.
TEST_F(EyeHelperTest, ClicksMarkTheLineOrTheNextWithTextOrRemoveTheMark) {
    struct Case {
        const char* name;
        std::function<void(EyeHelperTest&)> act;
        std::string mark;
        // Change of the undo index, not a total: 1 for a new step, 0 for none, -1 for an undo.
        int32_t recorded;
    };
    const Case cases[] = {
        {"on a text line", [](EyeHelperTest& t) { t.clickOn("A1"); }, "A1", 1},
        {"on the marked line again", [](EyeHelperTest& t) { t.clickOn("A1"); }, "A1", 1},
        {"on an empty line: the next with text", [](EyeHelperTest& t) { t.clickOn("A2+1"); }, "A3", 1},
        {"outside any text", [](EyeHelperTest& t) { t.click(3, 3); }, "none", 1},
        {"outside any text without a mark", [](EyeHelperTest& t) { t.click(3, 3); }, "none", 0},
        {"undo of the removal", [](EyeHelperTest& t) { t.ua().undoAction(); }, "A3", -1},
        {"on an empty line after the last with text",
         [](EyeHelperTest& t) {
             // D2 stands on the third page, which has to be shown before its rectangle can be
             // clicked.
             t.goToPage(2);
             t.clickOn("D2+1");
         },
         "none", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = steps();
        c.act(*this);
        EXPECT_EQ(marked(), c.mark);
        EXPECT_EQ(steps() - before, c.recorded);
        // Moving or removing the mark is undoable, yet it must not make the package count as
        // changed.
        EXPECT_FALSE(ua().needSave());
    }
}

// The table's cases are independent, since each sets its page and mark first. At either end of the
// story the mark stays and nothing is recorded. The part after the table follows one step over a
// page boundary and back through the history.
TEST_F(EyeHelperTest, UpAndDownFollowTheTextAcrossFramesAndPagesAndUndoGivesBackTheView) {
    struct Case {
        const char* name;
        int32_t startPage;
        std::string from;  // the mark before the key, "" for none
        int32_t code;
        std::string mark;
        int32_t recorded;
    };
    const Case cases[] = {
        {"Down over two empty lines", 0, "A2", kDown, "A3", 1},
        {"Down from a frame's last line into the next frame", 0, "A4", kDown, "B1", 1},
        {"Up at the story's first line", 0, "A1", kUp, "A1", 0},
        {"Down at its last line with text", 2, "D2", kDown, "D2", 0},
        {"Up with no mark", 0, "", kUp, "none", 0},
        {"Down with no mark", 0, "", kDown, "none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goToPage(c.startPage);
        // "--" matches no line, so line() gives null and the tip is left without a mark.
        place(c.from.empty() ? "--" : c.from);
        const int32_t before = steps();
        key(c.code);
        EXPECT_EQ(marked(), c.mark);
        EXPECT_EQ(steps() - before, c.recorded);
    }

    // Onto the next page in the one-page view.
    goToPage(0);
    place("B3");
    // Taken after the mark is placed and before the key, so these are the values that undo has to
    // restore.
    const double x0 = sx(), y0 = sy();
    const int32_t before = steps();
    key(kDown);
    EXPECT_EQ(marked(), "C1");
    EXPECT_EQ(page(), 1);
    // Moving the mark and turning the page are one step together, so a single undo takes back
    // both.
    EXPECT_EQ(steps() - before, 1);
    const double x1 = sx(), y1 = sy();
    ua().undoAction();
    EXPECT_EQ(marked(), "B3");
    EXPECT_EQ(page(), 0);
    // Compared exactly and without a tolerance: undo has to give back the same scroll values, not
    // ones that come close.
    EXPECT_EQ(sx(), x0);
    EXPECT_EQ(sy(), y0);
    ua().redoAction();
    EXPECT_EQ(marked(), "C1");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(sx(), x1);
    EXPECT_EQ(sy(), y1);
    EXPECT_FALSE(ua().needSave());
}

// Each case scrolls A3 partly out of the canvas, then reaches it with Down from A2. The edge that
// stuck out must end on the canvas edge: a right edge at 630 comes to 600, a left edge at -30
// comes to 0. A line too wide to fit is aligned at its left.
TEST_F(EyeHelperTest, AMarkedLineOutsideTheCanvasIsPannedJustIntoView) {
    struct Case {
        const char* name;
        double zoom;
        // Where the line is put before it is marked: its left or top edge
        // this far from the canvas's left or top, or its right or bottom edge
        // from the canvas's right or bottom.
        double dx, dy;
        bool fromRight, fromBottom;
        // Expected afterwards (NAN: not checked).
        double x, x2, y, y2;
    };
    // Marks an edge as unchecked. NaN is unequal even to itself, so the checks below have to ask
    // isnan.
    const double n = NAN;
    const Case cases[] = {
        {"30 px left of the canvas", 0.75, -30, 10, false, false, 0, n, n, n},
        {"20 px above the canvas", 0.75, 10, -20, false, false, n, n, 0, n},
        {"ending beyond the right edge", 0.75, 30, 10, true, false, n, 600, n, n},
        {"ending below the bottom edge", 0.75, 10, 25, false, true, n, n, n, 400},
        {"wider than the canvas, starting left of it", 2.0, -30, 10, false, false, 0, n, n, n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goToPage(0);
        ua().zoomAction(c.zoom);
        // Marked before the scroll values are set, so nothing done while placing the mark can
        // disturb the position arranged for A3.
        place("A2");
        RectDouble r = line("A3")->rectMidderDisp();
        // A larger scroll value moves the line left. With r.x at 50 and dx at -30 the scroll grows
        // by 80 and the line starts at -30. From the right, with r.x2 at 560 and dx at 30, it
        // changes by -70 and the line ends at 630.
        adapter()->xValueNew(sx() + (c.fromRight ? r.x2 - 600 - c.dx : r.x - c.dx));
        adapter()->yValueNew(sy() + (c.fromBottom ? r.y2 - 400 - c.dy : r.y - c.dy));
        // The rectangle depends on the scroll, so it is read again after each change.
        r = line("A3")->rectMidderDisp();
        // Confirms the horizontal starting position; a scroll value that was not taken as given
        // would make the case test something else.
        ASSERT_NEAR(c.fromRight ? r.x2 - 600 : r.x, c.dx, 1e-6);
        key(kDown);
        ASSERT_EQ(marked(), "A3");
        r = line("A3")->rectMidderDisp();
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(r.x, c.x, 1e-6);
        }
        if (!std::isnan(c.x2)) {
            EXPECT_NEAR(r.x2, c.x2, 1e-6);
        }
        if (!std::isnan(c.y)) {
            EXPECT_NEAR(r.y, c.y, 1e-6);
        }
        if (!std::isnan(c.y2)) {
            EXPECT_NEAR(r.y2, c.y2, 1e-6);
        }
        // At double zoom the line still runs past the right edge once its left edge is at 0, which
        // shows that the left edge wins when both cannot fit.
        if (c.zoom > 1) {
            EXPECT_GT(r.x2, 600);
        }
    }

    // A line in view: no page change and no pan.
    goToPage(0);
    ua().zoomAction(0.5);
    place("A2");
    // At half zoom A3 is already in view, so the step has to leave both scroll values exactly as
    // they are.
    const double x0 = sx(), y0 = sy();
    key(kDown);
    EXPECT_EQ(marked(), "A3");
    EXPECT_EQ(sx(), x0);
    EXPECT_EQ(sy(), y0);
    EXPECT_EQ(page(), 0);

    // The whole-book view never goes to a page.
    // Each view has its own tool.
    ua().bookModeAction();
    ua().activateEyeHelperTool();
    // Compared with the page after the step: C1 is on the next page, yet in this view the start
    // page must not move.
    const int32_t start = page();
    place("B3");
    key(kDown);
    EXPECT_EQ(marked(), "C1");
    EXPECT_EQ(page(), start);
}

// The mark has to survive an edit earlier in the text made while its tool is inactive. The check
// covers the text canvas, the index held in the cache and the line's name, so a mark that slid to
// a neighbouring line fails.
TEST_F(EyeHelperTest, TheMarkKeepsItsPlaceWhileAnotherToolEditsTheText) {
    clickOn("A3");
    AbsLine* before = line("A3");
    // Fetched before the edit, so that the check afterwards does not rely on a line pointer from
    // before the typing.
    auto* canvas = before->canvas();
    ua().activateRectangleTool();
    // A word typed at the story's start through a text selection.
    auto& tool = *adapter()->tool();
    auto s = zarto::doc::core::makeRef<zarto::tool::sel::TextSelection>();
    s->ownTool(&tool);
    auto* first = static_cast<zarto::doc::core::VisibleToken*>(line("A1")->firstToken()->next().get());
    // Both ends are set to the same position in the same token: nothing is selected, and the typed
    // characters are inserted without replacing any.
    s->refA().set(first, 1);
    s->refB().set(first, 1);
    tool.replaceWith(*s);
    for (char16_t c : std::u16string(u"word ")) s->keyPressed(c, {});
    ua().activateEyeHelperTool();
    ASSERT_NE(eye().line(), nullptr);
    EXPECT_EQ(eye().line()->canvas(), canvas);
    EXPECT_EQ(eye().cache().index(), 5);
    EXPECT_EQ(marked(), "A3");
}

TEST_F(EyeHelperTest, TheMarkIsPaintedLavenderBehindItsTextOnlyWhileTheToolIsActive) {
    clickOn("A1");
    // A full 32-bit value with opaque alpha, so one comparison covers all channels of a pixel.
    const QRgb lavender = qRgb(204, 204, 255);
    // Asks for the whole canvas, paints it and returns a copy, so later painting does not alter an
    // image already taken.
    auto paintAll = [this] {
        panel().repaint(RectDouble(0, 0, 600, 400));
        panel().paintCanvas_FX();
        return panel().canvas()->backingImage().copy(0, 0, 600, 400);
    };
    const RectDouble r = line("A1")->rectMidderDisp();
    QImage img = paintAll();
    // Right of its words the line's band shows.
    EXPECT_EQ(img.pixel(int(r.x2) - 20, int((r.y + r.y2) / 2)), lavender);
    ua().activateRectangleTool();
    img = paintAll();
    // Counts over the whole image, not just at the old mark, so a single lavender pixel left
    // anywhere fails the test.
    int tinted = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) tinted += img.pixel(x, y) == lavender;
    EXPECT_EQ(tinted, 0);
}

// A step paints only where the mark was and where it goes, or the whole
// new page: the image must be the one a repaint of everything gives.
TEST_F(EyeHelperTest, AStepPaintsTheImageAWholeRepaintGives) {
    struct Case {
        const char* name;
        int32_t startPage;
        std::string from;
        int32_t code;
        std::string mark;
        int32_t page;
    };
    const Case cases[] = {
        {"Down within a frame", 0, "A1", kDown, "A2", 0},
        {"Down into the next frame on the page", 0, "A4", kDown, "B1", 0},
        {"Up within a frame", 0, "B2", kUp, "B1", 0},
        {"Down onto the next page", 0, "B3", kDown, "C1", 1},
        {"Up back onto the page before", 1, "C1", kUp, "B3", 0},
    };
    // Only copies what has been painted so far and paints nothing itself. That difference from
    // paintAll is what the test rests on.
    auto shown = [this] { return panel().canvas()->backingImage().copy(0, 0, 600, 400); };
    auto paintAll = [this, &shown] {
        panel().repaint(RectDouble(0, 0, 600, 400));
        panel().paintCanvas_FX();
        return shown();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goToPage(c.startPage);
        place(c.from);
        // A full paint first, so that leftovers of the previous case cannot cause a difference
        // later.
        const QImage before = paintAll();
        key(c.code);
        // Paints only what the key step itself asked to have repainted.
        panel().paintCanvas_FX();
        ASSERT_EQ(marked(), c.mark);
        ASSERT_EQ(page(), c.page);
        // Must be copied before paintAll runs below, which paints over the same backing image.
        const QImage stepped = shown();
        // Rules out a step that painted nothing.
        EXPECT_NE(stepped, before);
        EXPECT_EQ(stepped, paintAll());
    }
}

}  // namespace

namespace {

// A picture's pixels as a number: a control set to the same picture again
// shows the same.
QString pictureKey(const QImage& image) {
    // A null image has no bytes to hash, so it gets a fixed key of its own.
    if (image.isNull()) return "-";
    return QString::number(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
}
// Rendered at one fixed size, so that keys of different icons are comparable.
QString pictureKey(const QIcon& icon) { return icon.isNull() ? "-" : pictureKey(icon.pixmap(16, 16).toImage()); }

// isHidden tells whether the widget itself was hidden. A widget in a closed window or behind
// another tab still counts as 'v', so the state does not depend on what its parents show.
QString flags(const QWidget& w) { return QString("%1%2").arg(w.isEnabled() ? 'e' : 'd').arg(w.isHidden() ? 'h' : 'v'); }

// What every control of the program shows, one line each, sorted: window
// titles, actions (menu items), buttons, combos, labels, fields, tabs and
// scroll bars.
std::vector<std::string> shownState() {
    std::vector<std::string> lines;
    auto add = [&lines](const QString& line) { lines.push_back(line.toStdString()); };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // findChildren leaves out the widget it is called on, so the window is put in first.
        std::vector<QWidget*> all{top};
        for (QWidget* w : top->findChildren<QWidget*>()) all.push_back(w);
        add("T|" + top->windowTitle());
        for (QWidget* w : all) {
            // An action attached to several widgets, such as a menu and a toolbar, yields one line
            // for each. The repeats are kept, and both snapshots have to agree on their number.
            for (QAction* a : w->actions())
                add(QString("A|%1|%2%3%4%5|%6|%7")
                        .arg(a->text())
                        .arg(a->isEnabled() ? 'e' : 'd')
                        .arg(a->isCheckable() ? 'c' : '-')
                        .arg(a->isChecked() ? 'x' : 'o')
                        .arg(a->isVisible() ? 'v' : 'h')
                        .arg(a->toolTip())
                        .arg(pictureKey(a->icon())));
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                add(QString("B|%1|%2%3|%4|%5")
                        .arg(b->text(), flags(*b))
                        .arg(b->isChecked() ? 'x' : 'o')
                        .arg(b->toolTip(), pictureKey(b->icon())));
            // The entries are listed along with the current text, so a list that was refilled
            // differently is noticed even if the choice looks the same.
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                QStringList items;
                for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
                add(QString("C|%1|%2|%3").arg(c->currentText(), items.join(','), flags(*c)));
            }
            if (auto* l = qobject_cast<QLabel*>(w))
                add(QString("L|%1|%2|%3").arg(l->text(), flags(*l), pictureKey(l->pixmap().toImage())));
            if (auto* e = qobject_cast<QLineEdit*>(w)) add(QString("E|%1|%2").arg(e->text(), flags(*e)));
            if (auto* t = qobject_cast<QTabBar*>(w)) {
                QStringList tabs;
                for (int i = 0; i < t->count(); ++i) tabs << t->tabText(i);
                add(QString("N|%1|%2").arg(tabs.join(',')).arg(t->currentIndex()));
            }
            if (auto* s = qobject_cast<QAbstractSlider*>(w))
                add(QString("S|%1|%2|%3|%4|%5")
                        .arg(s->minimum())
                        .arg(s->maximum())
                        .arg(s->value())
                        .arg(s->pageStep())
                        .arg(flags(*s)));
        }
    }
    // Sorting makes two snapshots comparable whatever order the widgets were visited in, and
    // set_difference needs sorted input.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The lines of `after` that differ from `before`, for the failure message.
std::string differences(const std::vector<std::string>& shown, const std::vector<std::string>& full) {
    // A control that differs gives two lines, one from each side: a scroll bar at 120 after the
    // step and at 140 after the refresh appears once with each value. Equal snapshots give an
    // empty text.
    std::vector<std::string> onlyShown, onlyFull;
    std::set_difference(shown.begin(), shown.end(), full.begin(), full.end(), std::back_inserter(onlyShown));
    std::set_difference(full.begin(), full.end(), shown.begin(), shown.end(), std::back_inserter(onlyFull));
    std::string text;
    for (const auto& l : onlyShown) text += "  after the step: " + l + "\n";
    for (const auto& l : onlyFull) text += "  a full refresh: " + l + "\n";
    return text;
}

}  // namespace

// Every step of the reading line refreshes only the controls that read the
// view or the undo stack: what the window shows right after it must be what
// a full refresh then shows, whatever else the program holds.
namespace {

using Setup = std::function<void(EyeHelperTest&)>;
// The setup has to leave the reading-line tool active in the active view; the test checks this
// before its first step.
struct Situation {
    const char* name;
    Setup setup;
};

// Built afresh on each call. The test parameter is an index into this list, so the order decides
// which number runs which situation.
std::vector<Situation> situations() {
    auto withTool = [](void (zarto::sys::actions::UserActions::*activate)()) -> Setup {
        // The member pointer is captured by value because the returned function runs long after
        // withTool has ended.
        return [activate](EyeHelperTest& t) {
            (t.ua().*activate)();
            t.w().updateUI();
            t.ua().activateEyeHelperTool();
        };
    };
    auto textSelection = [](EyeHelperTest& t) {
        // Text typed and selected through the text selection, then the tool.
        auto& tool = *t.adapter()->tool();
        auto s = zarto::doc::core::makeRef<zarto::tool::sel::TextSelection>();
        s->ownTool(&tool);
        auto* first = static_cast<zarto::doc::core::VisibleToken*>(t.line("A1")->firstToken()->next().get());
        // The two ends differ by one position, so here something is selected, unlike a bare caret.
        s->refA().set(first, 0);
        s->refB().set(first, 1);
        tool.replaceWith(*s);
        t.w().updateUI();
        t.ua().activateEyeHelperTool();
    };
    auto shape = [](EyeHelperTest& t) {
        // A rectangle drawn on the page and left selected.
        using zarto::doc::events::CoreMouseEvent;
        t.ua().activateRectangleTool();
        t.mouse(CoreMouseEvent::MOUSE_PRESSED, 420, 300);
        t.mouse(CoreMouseEvent::MOUSE_DRAGGED, 480, 350);
        t.mouse(CoreMouseEvent::MOUSE_RELEASED, 480, 350);
        t.w().updateUI();
        t.ua().activateEyeHelperTool();
    };
    // Does not change the tool, so the one turned on in SetUp stays active.
    auto copied = [](EyeHelperTest& t) {
        QGuiApplication::clipboard()->setText("copied words");
        t.w().updateUI();
    };
    auto unsaved = [](EyeHelperTest& t) {
        t.ua().addPageAction();
        t.w().updateUI();
        t.ua().activateEyeHelperTool();
    };
    auto saved = [](EyeHelperTest& t) { t.saveActiveAs(t.homePath() / "saved.zrt", false); };
    auto twoPackages = [](EyeHelperTest& t) {
        // A new package opened beside, then the story's package active again.
        zartofx::app::core::FX_AppPackagePanel* story = t.root().activePackPanel();
        t.ua().newPackageAction();
        t.w().updateUI();
        t.ua().activatePackPanelAction(*story);
        t.w().updateUI();
        t.ua().activateEyeHelperTool();
    };
    auto wholeBook = [](EyeHelperTest& t) {
        // Each view has its own tool, so the reading line is turned on again after the switch.
        t.ua().bookModeAction();
        t.w().updateUI();
        t.ua().activateEyeHelperTool();
    };
    return {
        {"one-page view", [](EyeHelperTest&) {}},
        {"whole-book view", wholeBook},
        {"a text selection left by the text tool", textSelection},
        {"a selected shape", shape},
        {"after the selection tool", withTool(&zarto::sys::actions::UserActions::activateSelectionTool)},
        {"after the text tool", withTool(&zarto::sys::actions::UserActions::activateTextTool)},
        {"after the ellipse tool", withTool(&zarto::sys::actions::UserActions::activateEllipseTool)},
        {"a clipboard with text", copied},
        {"an unsaved package", unsaved},
        {"a saved package", saved},
        {"two packages open", twoPackages},
    };
}

// Adds the index parameter to the fixture; the story is opened anew for each situation, so none
// sees what another left behind.
class NarrowedRefreshTest : public EyeHelperTest, public testing::WithParamInterface<int> {};

}  // namespace

TEST_P(NarrowedRefreshTest, AfterEachStepTheControlsShowWhatAFullRefreshShows) {
    // Copied out, since the list returned by situations() is gone at the end of this line.
    const Situation s = situations()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(s.name);
    s.setup(*this);
    ASSERT_TRUE(ua().isEyeHelperTool());
    goToPage(0);
    struct Step {
        const char* name;
        std::function<void(EyeHelperTest&)> act;
    };
    // The steps form a chain, and their order matters. Down from B3 marks C1, Up brings back B3,
    // Undo gives C1 and Redo B3 again; the click outside removes that mark and the last Undo
    // restores it. place() sets a starting line without recording, so only the key counts as the
    // step.
    const Step steps[] = {
        {"click on a line", [](EyeHelperTest& t) { t.clickOn("A1"); }},
        {"Down within the page", [](EyeHelperTest& t) { t.key(kDown); }},
        {"Down into the next frame",
         [](EyeHelperTest& t) {
             t.place("A4");
             t.key(kDown);
         }},
        {"Down onto the next page",
         [](EyeHelperTest& t) {
             t.place("B3");
             t.key(kDown);
         }},
        {"Up back onto the first page", [](EyeHelperTest& t) { t.key(kUp); }},
        // The history through its buttons, as the user reaches it.
        {"Undo", [](EyeHelperTest& t) { t.press<zartofx::uiBuild::BrisVale::FX_UndoAction>(); }},
        {"Redo", [](EyeHelperTest& t) { t.press<zartofx::uiBuild::BrisVale::FX_RedoAction>(); }},
        {"click outside any text", [](EyeHelperTest& t) { t.click(3, 3); }},
        {"Undo of the removal", [](EyeHelperTest& t) { t.press<zartofx::uiBuild::BrisVale::FX_UndoAction>(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Written with this-> because the local array has the same name as the method and hides
        // it.
        const int32_t before = this->steps();
        step.act(*this);
        EXPECT_NE(this->steps(), before);  // the step was recorded, or undone
        // Read before updateUI, which would bring any stale control up to date and hide the
        // difference.
        const std::vector<std::string> shown = shownState();
        w().updateUI();
        const std::vector<std::string> full = shownState();
        // The vectors are compared inside EXPECT_TRUE so that a failure prints only the differing
        // lines and not both complete lists.
        EXPECT_TRUE(shown == full) << differences(shown, full);
    }
}

// Range leaves out its upper end: eleven situations give the parameters 0 to 10, and an entry
// added to the list is picked up without a change here. The list is also built while tests are
// being registered, when no fixture exists, so situations() may only create functions and not run
// them.
INSTANTIATE_TEST_SUITE_P(Situations, NarrowedRefreshTest, testing::Range(0, static_cast<int>(situations().size())));
