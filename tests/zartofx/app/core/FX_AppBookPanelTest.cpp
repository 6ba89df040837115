#include "zartofx/app/core/FX_AppBookPanel.h"

#include <QScrollBar>
#include <QTabWidget>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/BookView.h"
#include "zarto/app/core/PageView.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

using zarto::app::core::BookAdapter;
using zarto::app::core::BookView;
using zarto::app::core::PageView;
using zarto::doc::core::BookStyle;
using zarto::doc::core::CoreBook;
using zarto::doc::core::makeRef;
using zarto::doc::core::RectDouble;
using zarto::doc::core::Ref;
using zartofx::app::core::FX_AppBookPanel;

namespace {

// A main window whose centre pane has a size the test gives.
class CentreWindow : public zartofx::test::FakeMainWindow {
public:
    double centreW = 0, centreH = 0;
    double centrePaneWidth() const override { return centreW; }
    double centrePaneHeight() const override { return centreH; }
};

Ref<CoreBook> bookOf(int pages, int32_t preferredView = 5) {
    Ref<CoreBook> book = CoreBook::brandNew();
    for (int i = 0; i < pages; ++i) book->addNewPage();
    book->bookStyle = BookStyle::newBookStyle(1, std::string("horz"), preferredView, 18.0);
    return book;
}

constexpr QRgb kMarker = 0xFFFF0000;

class BookPanelTest : public ::testing::Test {
protected:
    BookPanelTest() { zartofx::test::ensureQtApp(); }

    // Shows the panel's grid as a window, so that its canvas gets a size of
    // width x height pixels.
    void showCanvas(FX_AppBookPanel& panel, int width, int height) {
        QWidget* grid = panel.fxNode();
        const int barW = panel.scrollBarY()->fxNode()->sizeHint().width();
        const int barH = panel.scrollBarX()->fxNode()->sizeHint().height();
        grid->resize(width + barW, height + barH);
        grid->show();
        ASSERT_EQ(panel.bookCanvas_w(), width);
        ASSERT_EQ(panel.bookCanvas_h(), height);
    }

    QImage& image(FX_AppBookPanel& panel) { return panel.canvas()->backingImage(); }

    CentreWindow window;
};

TEST_F(BookPanelTest, MakesSixAdaptersAndShowsThePreferredViewOrTheOnePageView) {
    struct Case {
        int32_t preferred;
        int32_t rows, columns;  // 0, 0 for the whole book
    };
    for (const Case c : {Case{3, 2, 2}, Case{5, 0, 0}, Case{6, 3, 6}, Case{1, 1, 1}, Case{0, 1, 1}, Case{9, 1, 1}}) {
        SCOPED_TRACE(c.preferred);
        auto book = bookOf(4, c.preferred);
        auto panel = FX_AppBookPanel::newBookPanelFor(&window, book);
        BookAdapter* a = panel->activeAdapter();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->parent(), panel.get());
        EXPECT_EQ(a->viewRoot(), panel.get());
        EXPECT_EQ(a->bookPanel(), panel.get());
        if (c.rows == 0) {
            EXPECT_NE(dynamic_cast<BookView*>(a->view()), nullptr);
        } else {
            auto* v = dynamic_cast<PageView*>(a->view());
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->rows(), c.rows);
            EXPECT_EQ(v->columns(), c.columns);
        }
        // The book keeps what it stores.
        EXPECT_EQ(book->bookStyle->preferredView(), c.preferred);
        EXPECT_EQ(panel->book(), book.get());
    }
}

}  // namespace
