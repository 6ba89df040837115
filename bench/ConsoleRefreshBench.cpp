// One refresh of the console in the started program while a range of 20,000
// words is selected: a story in "Tinos Regular" in paragraphs of 100 words,
// chained through 100 frames on 100 pages, selected from its first word to
// its last. Every property control asks the facade for its property at its
// level (the book, the 100 frames, the 200 paragraphs, the 20,000 words, the
// pages) and sets its list and shown text where they differ.
//
// The reference does the same work without the program's classes: it
// checks the same lists and shown texts on 40 bare combo boxes, setting only
// what differs, and gathers the properties per level from plain arrays of
// style records (one per word, paragraph, frame and page), showing the
// single value, "MIX" or blanks. Its second form clears and fills every list
// at every refresh, as a console without a check of its lists would.
//
// A refresh after a step that changed no text finds the range's values kept
// from the one before; the second benchmark edits before every refresh, and
// only the edited line's tokens are walked again.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "BenchText.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/Tool.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"
#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

namespace {

using namespace zarto;
constexpr int64_t kWords = 20000;
constexpr int32_t kFrames = 100;
constexpr int32_t kWordsPerParagraph = 100;

struct SelectedStory {
    SelectedStory() {
        bench::startProgram(app, "console-refresh");
        auto& w = *app.mainWindow();
        story = std::make_unique<bench::ChainedStory>(*w.ua().activeBook(), kWords, kFrames, kWordsPerParagraph);
        story->layout();
        doc::core::VisibleToken* first = story->chain.front()->textCanvas()->firstToken();
        doc::core::VisibleToken* last = story->chain.back()->textCanvas()->firstToken();
        while (last && last->nextVisToken()) last = last->nextVisToken();
        auto s = doc::core::makeRef<tool::sel::TextSelection>();
        s->ownTool(w.ua().tool());
        s->refA() = doc::core::TokenRef(first, 0);
        s->refB() = doc::core::TokenRef(last, 0);
        w.ua().tool()->replaceWith(*s);
        w.updateUI();
    }
    zartofx::uiBuild::ZartoConsole::ZartoConsoleFX2& console() const { return *app.mainWindow()->console(); }

    zartofx::uiBuild::BrisVale::ZartoFX app;
    std::unique_ptr<bench::ChainedStory> story;
};

SelectedStory& selectedStory() {
    static SelectedStory scene;
    return scene;
}

void BM_ConsoleRefresh_20000WordRange(benchmark::State& state) {
    SelectedStory& scene = selectedStory();
    auto& console = scene.console();
    // The span row must show the story's values, not blanks.
    using F = zartofx::uiBuild::ZartoConsole::ZartoConsoleFX2;
    auto* size = static_cast<zartofx::app::act::FX_AbsComboBoxAction*>(console.property(F::FontSize, 4));
    if (!size->comboBox()->isEnabled() || size->getSelectedItem() == std::string("      ")) {
        state.SkipWithError("the range is not selected");
        return;
    }
    for (auto _ : state) console.updateUI();
}
BENCHMARK(BM_ConsoleRefresh_20000WordRange)->Unit(benchmark::kMillisecond);

// The same refresh after an edit (a word in the middle of the range given
// its own style again, outside the timing): the range's values are gathered
// anew.
void BM_ConsoleRefresh_20000WordRangeAfterAnEdit(benchmark::State& state) {
    SelectedStory& scene = selectedStory();
    auto& console = scene.console();
    doc::core::VisibleToken* word = scene.story->chain[kFrames / 2]->textCanvas()->firstToken();
    for (auto _ : state) {
        state.PauseTiming();
        word->textStyle(word->textStyle());
        state.ResumeTiming();
        console.updateUI();
    }
}
BENCHMARK(BM_ConsoleRefresh_20000WordRangeAfterAnEdit)->Unit(benchmark::kMillisecond);

// The reference: style records as plain structs, one array per level.
struct TextRecord {
    std::string font;
    double size, lineSpace, wordSpace, charSpace;
    uint32_t colour;
    int horz, vert;
};
struct PartRecord {
    double thickness, opacity;
    uint32_t line, fill;
};
struct PageRecord {
    double opacity;
    uint32_t fill;
};

std::string fixed(double v, int decimals) {
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}
std::string wholeOr(double v, int decimals) {
    return v == static_cast<double>(static_cast<int64_t>(v)) ? std::to_string(static_cast<int64_t>(v))
                                                             : fixed(v, decimals);
}

struct Reference {
    Reference() {
        bench::widgetsApp();
        const TextRecord plain{"Tinos Regular", 12, 1, 0, 0, 0xff000000, 81, 11};
        words.assign(kWords, plain);
        paragraphs.assign(kWords / kWordsPerParagraph, plain);
        frames.assign(kFrames, plain);
        parts.assign(kFrames, PartRecord{2, 1, 0xff000000, 0xffffffff});
        pages.assign(kFrames, PageRecord{1, 0xffffffff});
        for (auto& row : combos)
            for (auto& c : row) c = std::make_unique<QComboBox>();
        for (auto& b : buttons) b = std::make_unique<QPushButton>();
    }

    // The single value's text, "MIX" or blanks; the values gathered in the
    // order met, at most two kept.
    template <class Rec, class Get, class Text>
    static std::string gather(const std::vector<Rec>& records, Get get, Text text) {
        using V = decltype(get(records[0]));
        std::vector<V> seen;
        for (const Rec& r : records) {
            const V v = get(r);
            if (seen.empty() || !(seen[0] == v)) {
                if (seen.empty())
                    seen.push_back(v);
                else
                    return "MIX";
            }
        }
        return seen.empty() ? std::string("      ") : text(seen[0]);
    }
    // The list and the shown text, each set only where the box holds another
    // (the list anew every time when `rebuild`).
    static void showIn(QComboBox& box, const std::vector<std::string>& entries, int level, const std::string& shown,
                       bool rebuild) {
        QStringList wanted;
        if (level > 1) wanted.push_back("INHERIT");
        for (const auto& e : entries) wanted.push_back(QString::fromStdString(e));
        bool same = !rebuild && box.count() == wanted.size();
        for (int i = 0; same && i < box.count(); ++i) same = box.itemText(i) == wanted[i];
        if (!same) {
            box.clear();
            box.addItems(wanted);
        }
        const QString text = QString::fromStdString(shown);
        const int at = static_cast<int>(wanted.indexOf(text));
        const QString placeholder = at >= 0 ? QString() : text;
        if (box.currentIndex() == at && box.placeholderText() == placeholder) return;
        box.setPlaceholderText(placeholder);
        box.setCurrentIndex(at);
    }

    const std::vector<TextRecord>& textLevel(int level) const {
        switch (level) {
            case 1:
                return book;
            case 2:
                return frames;
            case 3:
                return paragraphs;
            default:
                return words;
        }
    }

    void refresh(bool rebuild) {
        auto show = [rebuild](QComboBox& box, const std::vector<std::string>& entries, int level,
                              const std::string& shown) { showIn(box, entries, level, shown, rebuild); };
        static const double sizes[] = {2,  3,    4,  5,  5.5, 6,  6.5,  7,  7.5, 8,   8.5, 9,  9.5,
                                       10, 10.5, 11, 12, 13,  14, 14.5, 15, 16,  18,  20,  22, 24,
                                       28, 32,   36, 42, 48,  60, 72,   84, 96,  120, 144};
        static const double spacings[] = {-3,  -2.5, -2,  -1.5, -1, -0.5, -0.25, 0,  0.25, 0.5, 1,
                                          1.5, 2,    2.5, 3,    4,  5,    6,     7,  8,    9,   10,
                                          12,  14,   16,  18,   20, 25,   30,    35, 40,   45,  50};
        static const double lines[] = {-2,   -1.5,  -0.5, -0.25, 0,     0.25,  0.5,   1,     1.5,    1.7, 1.75, 1.76,
                                       1.77, 1.775, 1.78, 1.785, 1.786, 1.787, 1.788, 1.789, 1.7895, 1.8, 1.85, 1.9,
                                       2,    2.5,   3,    3.5,   4,     5,     6,     7,     8,      9,   10,   12};
        auto list = [](const auto& numbers, int decimals) {
            std::vector<std::string> out;
            for (double n : numbers) out.push_back(wholeOr(n, decimals));
            return out;
        };
        auto listFixed = [](double step) {
            std::vector<std::string> out;
            for (int i = 0; i < 21; ++i) out.push_back(fixed(i * step, 2));
            return out;
        };
        // The lists follow from each combo's kind alone: made once.
        static const std::vector<std::string> sizeList = list(sizes, 1), lineList = list(lines, 4),
                                              spaceList = list(spacings, 4), thicknessList = listFixed(0.2),
                                              opacityList = listFixed(0.05);
        const std::vector<std::string> colour{"Color"};
        auto colourText = [](uint32_t) { return std::string("Color"); };
        for (int level = 1; level <= 4; ++level) {
            const auto& recs = textLevel(level);
            const size_t i = static_cast<size_t>(level - 1);
            buttons[i]->setText(QString::fromStdString(gather(
                recs, [](const TextRecord& r) { return r.font; }, [](const std::string& s) { return s; })));
            show(*combos[0][i], sizeList, level,
                 gather(
                     recs, [](const TextRecord& r) { return r.size; }, [](double v) { return wholeOr(v, 1); }));
            if (level <= 3)
                show(
                    *combos[1][i], lineList, level,
                    gather(
                        recs, [](const TextRecord& r) { return r.lineSpace; }, [](double v) { return wholeOr(v, 4); }));
            show(*combos[2][i], spaceList, level,
                 gather(
                     recs, [](const TextRecord& r) { return r.wordSpace; }, [](double v) { return wholeOr(v, 4); }));
            show(*combos[3][i], spaceList, level,
                 gather(
                     recs, [](const TextRecord& r) { return r.charSpace; }, [](double v) { return wholeOr(v, 4); }));
            show(*combos[4][i], colour, level,
                 gather(
                     recs, [](const TextRecord& r) { return r.colour; }, colourText));
            const std::vector<std::string> horz{"Left", "Center", "Right", "Justify"}, vert{"Top", "Center", "Bottom"};
            auto name = [](const std::vector<std::string>& names, int base) {
                return [&names, base](int code) { return names[static_cast<size_t>(code - base)]; };
            };
            if (level <= 3)
                show(*combos[5][i], horz, level,
                     gather(
                         recs, [](const TextRecord& r) { return r.horz; }, name(horz, 81)));
            if (level <= 2)
                show(*combos[6][i], vert, level,
                     gather(
                         recs, [](const TextRecord& r) { return r.vert; }, name(vert, 11)));
        }
        for (int level : {1, 2}) {
            const size_t i = static_cast<size_t>(level - 1);
            const std::vector<PartRecord> one(parts.begin(), parts.begin() + 1);
            const auto& recs = level == 1 ? one : parts;
            show(*combos[7][i], thicknessList, level,
                 gather(
                     recs, [](const PartRecord& r) { return r.thickness; }, [](double v) { return fixed(v, 2); }));
            show(*combos[8][i], colour, level,
                 gather(
                     recs, [](const PartRecord& r) { return r.line; }, colourText));
            show(*combos[9][i], colour, level,
                 gather(
                     recs, [](const PartRecord& r) { return r.fill; }, colourText));
            show(*combos[10][i], opacityList, level,
                 gather(
                     recs, [](const PartRecord& r) { return r.opacity; }, [](double v) { return fixed(v, 2); }));
        }
        for (int level : {1, 5}) {
            const size_t i = level == 1 ? 0 : 1;
            const std::vector<PageRecord> one(pages.begin(), pages.begin() + 1);
            const auto& recs = level == 1 ? one : pages;
            show(*combos[11][i], colour, level,
                 gather(
                     recs, [](const PageRecord& r) { return r.fill; }, colourText));
            show(*combos[12][i], opacityList, level,
                 gather(
                     recs, [](const PageRecord& r) { return r.opacity; }, [](double v) { return fixed(v, 2); }));
        }
    }

    std::vector<TextRecord> book{TextRecord{"Tinos Regular", 12, 1, 0, 0, 0xff000000, 81, 11}};
    std::vector<TextRecord> words, paragraphs, frames;
    std::vector<PartRecord> parts;
    std::vector<PageRecord> pages;
    std::array<std::array<std::unique_ptr<QComboBox>, 4>, 13> combos;
    std::array<std::unique_ptr<QPushButton>, 4> buttons;
};

Reference& reference() {
    static Reference r;
    return r;
}

void BM_ConsoleRefresh_Reference(benchmark::State& state) {
    Reference& r = reference();
    for (auto _ : state) r.refresh(false);
}
BENCHMARK(BM_ConsoleRefresh_Reference)->Unit(benchmark::kMillisecond);

void BM_ConsoleRefresh_ReferenceRebuildingLists(benchmark::State& state) {
    Reference& r = reference();
    for (auto _ : state) r.refresh(true);
}
BENCHMARK(BM_ConsoleRefresh_ReferenceRebuildingLists)->Unit(benchmark::kMillisecond);

}  // namespace
