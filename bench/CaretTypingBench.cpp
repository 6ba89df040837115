// A letter typed in the started program: the key through the window's key
// handler (UserActions::keyPressedUA) to the caret painted again in the book
// panel's backing image by the repaint the key posted. The package is written once and opened as a user
// opens one: its first page holds the first cell of a 200,000-word story in
// 5,000-word paragraphs that flows through 1,000 chained cells, one a page,
// and below it a lone cell holding one paragraph of 200 words. The caret
// goes to the end of a word in the middle line of either cell by a click;
// the letters go into that one growing word, and every 20 letters they are
// taken out again by Backspace, untimed, so that it stays a word.
//
// The reference is QTextDocument with the same paragraph in the same face,
// size and width: a letter put in through QTextCursor, the block laid out
// again, and a 400 x 600 window around the caret drawn into a QImage with
// the bar.
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "BenchProgram.h"
#include "BenchText.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/events/CoreKeyEvent.h"
#include "zarto/doc/events/CoreMouseEvent.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"

using namespace zarto::doc::core;  // NOLINT(google-build-using-namespace)
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

constexpr int64_t kStoryWords = 200000, kLongParagraph = 5000, kShortWords = 200;
constexpr int32_t kCells = 1000;
constexpr int kLettersBeforeTrim = 20;
const QRgb kBar = qRgb(255, 170, 170);
// The lone cell's place on the first page, below the chain's first cell.
constexpr double kLoneTop = 444, kLoneBottom = 784;

// The story and the lone cell, written into a package once.
fs::path package(const fs::path& folder) {
    zartofx::sys::fx::ZrtFxFactory::install();
    auto builder = zarto::sys::actions::PackageBuilder::newPackageBuilder(
        true, zarto::sys::central::AbsToolkitFactory::newFactory());
    auto& book = static_cast<CoreBook&>(*builder->package()->children().first());
    zarto::bench::ChainedStory story(book, kStoryWords, kCells, kLongParagraph);
    story.layout();
    Ref<Cell> lone = Cell::brandNew(36, kLoneTop, 36 + zarto::bench::ChainedStory::kWidth, kLoneBottom);
    Cell& cell = *lone;
    book.pageFrameAt(0).add(std::move(lone));
    const zarto::bench::BrokenStory words(kShortWords, kShortWords, zarto::bench::ChainedStory::kWidth - 2);
    zarto::bench::appendLines(*cell.textCanvas(), words, 0, words.lines.size());
    if (!builder->saveToFileZip(zarto::sys::util::FileDesc(folder.string(), "caret", "zrt"))) std::abort();
    return folder / "caret.zrt";
}

// The last text token of a cell's middle line.
VisibleToken* middleWord(const Cell& cell) {
    const TextCanvas& c = *cell.textCanvas();
    int32_t lines = 0;
    for (AbsLine* l = c.topLine()->nextLine(); l != c.bottomLine(); l = l->nextLine()) ++lines;
    AbsLine* l = c.topLine()->nextLine();
    for (int32_t i = 0; i < lines / 2; ++i) l = l->nextLine();
    VisibleToken* t = l->lastToken()->prevVisToken();
    while (t && !t->isTextToken()) t = t->prevVisToken();
    return t;
}

struct Program {
    Program() {
        home = zarto::bench::startProgram(app, "zarto-caret-typing-bench");
        const fs::path file = package(home);
        auto& w = *app.mainWindow();
        w.ua().openFileAction(file.string());
        // One page at a time, fitted to the canvas, as a user edits text.
        w.ua().pageModeAction();
        w.ua().fitBookAction();
        w.updateUI();
        QCoreApplication::processEvents();
        zarto::app::core::BookAdapter* a = w.ua().activeAdapter();
        if (!a) return;
        panel = dynamic_cast<zartofx::app::core::FX_AppBookPanel*>(a->bookPanel());
        a->book()->pageFrameAt(0).forEachChild([&](DocComposite& c) {
            auto* cell = dynamic_cast<Cell*>(&c);
            if (!cell || !cell->textCanvas()) return;
            (cell->boundary().rect()->y < kLoneTop - 1 ? chainCell : loneCell) = cell;
        });
    }
    ~Program() {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    zarto::sys::actions::UserActions& ua() { return app.mainWindow()->ua(); }
    void mouse(int32_t id, double x, double y) {
        zarto::doc::events::CoreMouseEvent e;
        e.id = id;
        e.x = x;
        e.y = y;
        if (id == zarto::doc::events::CoreMouseEvent::MOUSE_PRESSED) ua().mousePressedUA(e, x, y);
        if (id == zarto::doc::events::CoreMouseEvent::MOUSE_RELEASED) ua().mouseReleasedUA(e, x, y);
    }
    // A click at the end of the word puts the caret there.
    zarto::tool::sel::TextSelection* clickAtEnd(const VisibleToken& word) {
        if (ua().tooltip()) ua().tooltip()->escapeAction();
        const RectDouble r = word.rectMidderDisp();
        const double y = (r.y + r.y2) / 2;
        mouse(zarto::doc::events::CoreMouseEvent::MOUSE_PRESSED, r.x2 - 0.5, y);
        mouse(zarto::doc::events::CoreMouseEvent::MOUSE_RELEASED, r.x2 - 0.5, y);
        return dynamic_cast<zarto::tool::sel::TextSelection*>(ua().tooltip());
    }
    // The key, then the events it posted: the caret's repaint runs later,
    // painting the panel's backing image.
    void key(char16_t c) {
        zarto::doc::events::CoreKeyEvent k;
        k.keyCode = c == 8 ? 8 : c - u'a' + 65;
        k.keyChar = c;
        ua().keyPressedUA(k);
        QCoreApplication::processEvents();
    }
    int barPixels() const {
        const QImage& img = panel->canvas()->backingImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == kBar;
        return n;
    }

    fs::path home;
    zartofx::uiBuild::BrisVale::ZartoFX app;
    Cell* chainCell = nullptr;
    Cell* loneCell = nullptr;
    zartofx::app::core::FX_AppBookPanel* panel = nullptr;
};

Program& program() {
    static auto* p = new Program();
    return *p;
}

void typeInProgram(benchmark::State& state, bool longStory) {
    zarto::bench::widgetsApp();
    Program& p = program();
    if (!p.panel || !p.chainCell || !p.loneCell || p.panel->canvas()->backingImage().isNull())
        return state.SkipWithError("the window shows no book");
    Cell& cell = longStory ? *p.chainCell : *p.loneCell;
    VisibleToken* word = middleWord(cell);
    zarto::tool::sel::TextSelection* s = word ? p.clickAtEnd(*word) : nullptr;
    if (!s) return state.SkipWithError("no caret in the story");
    // The bar is painted by the key itself: wipe the image, type, look.
    p.panel->canvas()->backingImage().fill(Qt::white);
    p.key(u'x');
    if (p.barPixels() == 0) {
        p.panel->repaint(RectDouble(0, 0, 5000, 5000));
        p.panel->paintCanvas_FX();
        fprintf(stderr, "zoom %g after full paint %d visible %d\n", p.ua().activeAdapter()->transform().zoom,
                p.barPixels(), int(s->cursor().visible()));
        return state.SkipWithError("the key painted no caret");
    }
    int typed = 1;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        p.key(u'x');
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (++typed == kLettersBeforeTrim)
            for (; typed > 0; --typed) p.key(u'\b');
    }
    for (; typed > 0; --typed) p.key(u'\b');
    state.counters["words"] = static_cast<double>(longStory ? kStoryWords : kShortWords);
}

void BM_CaretTyping_LongStoryParagraph(benchmark::State& state) { typeInProgram(state, true); }
void BM_CaretTyping_LoneFrame(benchmark::State& state) { typeInProgram(state, false); }
BENCHMARK(BM_CaretTyping_LongStoryParagraph)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaretTyping_LoneFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The reference: the paragraph in a QTextDocument as wide as the cell's
// text on the screen, the caret at the end of a word of a line as far into
// it as the program's is.
struct Reference {
    Reference(int64_t words, int line) {
        zarto::bench::widgetsApp();
        QFont font(QStringLiteral("Tinos"));
        font.setPixelSize(16);
        doc.setDefaultFont(font);
        doc.setDocumentMargin(0);
        // The cell's text width in points at the screen's 96 dots an inch.
        doc.setTextWidth((zarto::bench::ChainedStory::kWidth - 2) * 96.0 / 72.0);
        std::u16string text;
        for (int64_t i = 0; i < words; ++i) {
            if (i > 0) text += u' ';
            text += zarto::bench::proseWord(i);
        }
        doc.setPlainText(QString::fromStdU16String(text));
        doc.documentLayout()->documentSize();
        const QTextBlock block = doc.firstBlock();
        const QTextLayout& layout = *block.layout();
        const QTextLine l = layout.lineAt(std::min(layout.lineCount() - 1, line));
        cursor = QTextCursor(&doc);
        // The end of the line's last word (the line holds its blank after).
        cursor.setPosition(block.position() + l.textStart() + l.textLength() - 1);
        image = QImage(400, 600, QImage::Format_ARGB32_Premultiplied);
    }
    void type(const QString& s) {
        cursor.insertText(s);
        const QTextBlock block = cursor.block();
        // Laid out again whole, as the document does after a change.
        const QRectF box = doc.documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
        const double x = box.x() + line.cursorToX(cursor.positionInBlock());
        const double y = box.y() + line.y();
        const QRectF window(0, std::max(0.0, y - 300), 400, 600);
        QPainter g(&image);
        g.fillRect(image.rect(), Qt::white);
        g.translate(-window.topLeft());
        doc.drawContents(&g, window);
        g.fillRect(QRectF(x - 2, y, 4, line.height()), QColor(255, 170, 170));
        g.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    QTextDocument doc;
    QTextCursor cursor;
    QImage image;
};

void typeInReference(benchmark::State& state, int64_t words) {
    // As deep into the paragraph as the program's caret: its cell's middle
    // line (a cell of 400 points holds 25 lines of Tinos 12).
    Reference r(words, 12);
    int typed = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        r.type(QStringLiteral("x"));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (++typed == kLettersBeforeTrim)
            for (; typed > 0; --typed) r.cursor.deletePreviousChar();
    }
}

void BM_CaretTyping_QTextDocument5000Words(benchmark::State& state) { typeInReference(state, kLongParagraph); }
void BM_CaretTyping_QTextDocument200Words(benchmark::State& state) { typeInReference(state, kShortWords); }
BENCHMARK(BM_CaretTyping_QTextDocument5000Words)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaretTyping_QTextDocument200Words)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
