#pragma once
// Real text for the text engine's benchmarks: the one widget application of
// the benchmark program (the shipped fonts measure through it), prose of
// words of every length, and stories of such prose in paragraphs, on one
// page or spread over a book's pages through a chain of cells, measured in
// "Tinos Regular", the font of a new book.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

namespace zarto::bench {

// The font every new book's text is in.
inline const std::string& bookFont() {
    static const std::string name = "Tinos Regular";
    return name;
}
constexpr double kBookFontSize = 12.0;

// Words of English prose, short and long, with their punctuation.
inline const std::vector<std::u16string>& proseWords() {
    static const std::vector<std::u16string> words = {
        u"It",     u"was",        u"the",        u"best",         u"of",          u"times,",   u"it",
        u"worst",  u"age",        u"wisdom,",    u"foolishness,", u"epoch",       u"belief,",  u"incredulity,",
        u"season", u"Light,",     u"Darkness,",  u"spring",       u"hope,",       u"winter",   u"despair,",
        u"we",     u"had",        u"everything", u"before",       u"us,",         u"nothing",  u"were",
        u"all",    u"going",      u"direct",     u"to",           u"Heaven,",     u"other",    u"way",
        u"in",     u"short,",     u"period",     u"so",           u"far",         u"like",     u"present",
        u"that",   u"some",       u"its",        u"noisiest",     u"authorities", u"insisted", u"on",
        u"being",  u"received,",  u"for",        u"good",         u"or",          u"evil,",    u"superlative",
        u"degree", u"comparison", u"only."};
    return words;
}

inline const std::u16string& proseWord(int64_t i) {
    const auto& w = proseWords();
    return w[static_cast<size_t>(i) % w.size()];
}

// A story's words broken into paragraphs and lines the way a cell lays them
// out, by the same font's widths: each line the words that fit the width.
struct BrokenStory {
    struct Line {
        bool paragraphStart = false;
        std::vector<int64_t> words;  // indices into the prose
    };
    std::vector<Line> lines;

    BrokenStory(int64_t words, int32_t wordsPerParagraph, double width) {
        widgetsApp();
        const double space = zartofx::sys::fx::FX_FontManager::widthMetrics(bookFont(), u" ", kBookFontSize);
        double x = 0;
        for (int64_t i = 0; i < words; ++i) {
            const double w = zartofx::sys::fx::FX_FontManager::widthMetrics(bookFont(), proseWord(i), kBookFontSize);
            const bool starts = i % wordsPerParagraph == 0;
            if (starts || lines.empty() || x + w > width) {
                lines.push_back({starts && i > 0, {}});
                x = 0;
            }
            lines.back().words.push_back(i);
            x += w + space;
        }
    }
};

// Fills a line with the words and a blank after each, behind a paragraph
// break when the line starts a paragraph.
inline void fillLine(doc::core::VisibleLine& line, const BrokenStory::Line& words) {
    using namespace doc::core;
    if (words.paragraphStart) line.insertBefore(*line.rightPad(), makeRef<CarriageReturn>());
    for (int64_t w : words.words) {
        line.insertBefore(*line.rightPad(), makeRef<TextToken>(proseWord(w)));
        line.insertBefore(*line.rightPad(), makeRef<WhiteToken>(u" "));
    }
}

// Appends the lines [from, to) of a broken story to a canvas; the chain's
// first line, which holds the first token, takes the first of them.
inline void appendLines(doc::core::TextCanvas& canvas, const BrokenStory& story, size_t from, size_t to) {
    using namespace doc::core;
    for (size_t k = from; k < to; ++k) {
        AbsLine* first = canvas.topLine()->nextLine();
        if (k == 0 && first && first->isVisibleLine()) {
            fillLine(static_cast<VisibleLine&>(*first), story.lines[k]);
            continue;
        }
        Ref<VisibleLine> line = VisibleLine::newLine();
        fillLine(*line, story.lines[k]);
        canvas.insertBefore(*canvas.bottomLine(), std::move(line));
    }
}

// A story of `words` words in paragraphs of `wordsPerParagraph`, flowing
// through `cells` chained cells of 300 x 400 points, one on each page of a
// book as a long document is. Each cell is given `spread` times the lines
// it holds (1: what it holds; more: the surplus carried down the chain by
// the layout; the last cells then get none), and the layout is left to the
// caller.
struct ChainedStory {
    static constexpr double kWidth = 300, kHeight = 400;

    ChainedStory(int64_t words, int32_t cells, int32_t wordsPerParagraph, double spread = 1.0)
        : package(doc::core::CorePackage::newPackage(factory)) {
        widgetsApp();
        fill(static_cast<doc::core::CoreBook&>(*package->children().first()), words, cells, wordsPerParagraph, spread);
    }
    // The same in a book made elsewhere (the program's own), from its first page on.
    ChainedStory(doc::core::CoreBook& book, int64_t words, int32_t cells, int32_t wordsPerParagraph) {
        fill(book, words, cells, wordsPerParagraph, 1.0);
    }

    // Lays the whole chain out: every canvas walked, then those the first
    // walk left marked behind it.
    void layout() {
        chain.front()->invalidateLayout();
        chain.front()->shift33(nullptr);
        chain.front()->shift33(nullptr);
        chain.front()->cachePropagate();
    }

    zartofx::sys::fx::ZrtFxFactory factory;
    doc::core::Ref<doc::core::CorePackage> package;
    std::vector<doc::core::Cell*> chain;
    size_t lineCount = 0;

private:
    void fill(doc::core::CoreBook& book, int64_t words, int32_t cells, int32_t wordsPerParagraph, double spread) {
        using namespace doc::core;
        for (int32_t i = 0; i < cells; ++i) {
            CorePage& page = i == 0 ? book.pageFrameAt(0) : book.addNewPage();
            Ref<Cell> c = Cell::brandNew(36, 36, 36 + kWidth, 36 + kHeight);
            chain.push_back(c.get());
            page.add(std::move(c));
            if (i > 0) chain[static_cast<size_t>(i) - 1]->chainTo(*chain.back());
        }
        // Broken by the canvas's width (the cell less its outline), stacked
        // by the font's line height.
        const BrokenStory story(words, wordsPerParagraph, kWidth - 2);
        const double lineHeight = zartofx::sys::fx::FX_FontManager::heightMetrics(bookFont(), u"x", kBookFontSize);
        const auto holds = static_cast<size_t>(kHeight / lineHeight) + 1;
        const auto given = static_cast<size_t>(static_cast<double>(holds) * spread);
        size_t next = 0;
        for (size_t k = 0; k < chain.size(); ++k) {
            const size_t to = k + 1 == chain.size() ? story.lines.size() : std::min(story.lines.size(), next + given);
            appendLines(*chain[k]->textCanvas(), story, next, to);
            next = to;
        }
        lineCount = story.lines.size();
    }
};

}  // namespace zarto::bench
