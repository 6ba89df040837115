/*
 * Builds cell text token by token for text tests and prints it back as short strings to compare.
 * Word measures itself with the package's fonts and places carets from that width, and
 * SteppingWord adds moves from character to character and on into neighbouring tokens. TextFixture
 * owns a package with one book and page at hand, fills cells either from a string or by single
 * lines and tokens, and shows the lines of one cell or of a whole chain.
 */
#include "support/TextFixture.h"

#include <algorithm>
#include <cmath>

#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::test {

using namespace zarto::doc::core;

const DocElement* Word::parentStyle() const { return paragHolder(); }

// Without a package there is no font manager to ask, so a fixed width stands in. Font name and
// size are looked up for the given cell, so the same word can differ in width between cells.
double Word::wPSpaceDyna(const Cell& cell) const {
    CorePackage* p = pack();
    if (!p) return kNoPackageWidth;
    return p->fontManager()->widthMetricsTRUE(fontNameInherited(cell), text_, Transform::measureTransform(),
                                              fontSizeInherited(cell));
}

double Word::locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext&) const {
    CorePackage* p = pack();
    if (!p) return 0.0;
    // The offset is held to the word, so for "abc" an offset of 9 measures three characters and -1
    // measures none.
    const auto n = static_cast<size_t>(std::clamp(offset, 0, length()));
    return p->fontManager()->widthMetrics(fontNameInherited(), std::u16string_view(text_).substr(0, n),
                                          Transform::measureTransform(), fontSizeInherited());
}

void Word::takeCursorAtLineFormat(TokenRef& ref, double x) {
    // The nearest gap between characters.
    const double w = wPSpaceDyna();
    const double left = boundary().x();
    const int32_t n = length();
    // With the left edge at 10, a width of 40 and 4 characters, x = 34 gives 2.4 and so offset 2,
    // while x = 36 gives 2.6 and offset 3. This treats the characters as equally wide. An empty or
    // zero-width word gives 0, which also avoids dividing by zero.
    const double share = w > 0 && n > 0 ? (x - left) / (w / n) : 0.0;
    ref.set(this, std::clamp(static_cast<int32_t>(std::lround(share)), 0, n));
}

void Word::setCloneValues(const CoreComponent& source) {
    // The type is checked before anything is copied, so a wrong source throws and leaves this word
    // as it was.
    auto* src = dynamic_cast<const Word*>(&source);
    if (!src) throw sys::util::TypeError("Word::setCloneValues");
    VisibleToken::setCloneValues(source);
    text_ = src->text_;
}

// Inside the word the caret moves one character; at offset 0 the visible token before takes over.
// If there is none, the reference stays as it is. rightCursor mirrors this at the word's end.
void SteppingWord::leftCursor(TokenRef& ref) {
    if (ref.offset() > 0)
        ref.set(this, ref.offset() - 1);
    else if (VisibleToken* p = prevVisToken())
        p->enterRightCursor(ref, 1);
}

void SteppingWord::rightCursor(TokenRef& ref) {
    if (ref.offset() < length())
        ref.set(this, ref.offset() + 1);
    else if (VisibleToken* n = nextVisToken())
        n->enterLeftCursor(ref, 1);
}

namespace {
// The cast is valid only once isToken() has said yes, so the order of the two tests matters.
bool isVisible(const Tile& t) { return t.isToken() && static_cast<const AbsToken&>(t).isVisibleToken(); }
}  // namespace

void TextFixture::setText(Cell& cell, std::u16string_view text) {
    TextCanvas& canvas = *cell.textCanvas();
    // Each round asks for the first visible line anew, because the one before has been deleted. In
    // a chained cell the walk can reach another cell's canvas, and the check stops it from
    // deleting that text.
    while (AbsLine* l = canvas.topLine()->nextVisLine()) {
        if (l->canvas() != &canvas) break;
        l->deleteSelf();
    }
    Ref<VisibleLine> first = VisibleLine::newFirstLine();
    VisibleLine* line = first.get();
    canvas.insertBefore(*canvas.bottomLine(), std::move(first));
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'\n') {
            Ref<VisibleLine> next = VisibleLine::newLine();
            VisibleLine* n = next.get();
            canvas.insertBefore(*canvas.bottomLine(), std::move(next));
            n->insertBefore(*n->rightPad(), makeRef<CarriageReturn>());
            line = n;
            ++i;
            continue;
        }
        // Only the blank counts as white here, so a tab becomes part of a TextToken. "ab  c\nd"
        // gives "ab", two blanks as one token and "c", then a new line with a carriage return and
        // "d".
        const bool white = c == u' ';
        size_t j = i;
        while (j < text.size() && text[j] != u'\n' && (text[j] == u' ') == white) ++j;
        std::u16string piece(text.substr(i, j - i));
        if (white)
            line->insertBefore(*line->rightPad(), makeRef<WhiteToken>(std::move(piece)));
        else
            line->insertBefore(*line->rightPad(), makeRef<TextToken>(std::move(piece)));
        i = j;
    }
}

std::string TextFixture::lines(const Cell& cell) {
    std::string out;
    const TextCanvas& canvas = *cell.textCanvas();
    // Stops at this canvas's own bottom line, since in a chain the lines go on into the next cell.
    // A line holding a carriage return and "ef" prints as "[^ef]".
    for (const AbsLine* l = canvas.topLine()->nextLine(); l && l != canvas.bottomLine(); l = l->nextLine()) {
        if (!l->isVisibleLine()) continue;
        out += '[';
        const auto& v = static_cast<const VisibleLine&>(*l);
        for (const Tile* t = v.leftPad()->next().get(); t && t != v.rightPad(); t = t->next().get()) {
            if (!isVisible(*t)) continue;
            const auto& tok = static_cast<const VisibleToken&>(*t);
            if (tok.isParag())
                out += '^';
            else
                out += sys::util::Utf::toUtf8(tok.string());
        }
        out += ']';
    }
    return out;
}

std::string TextFixture::chainLines(const Cell& cell) {
    std::string out;
    // Starts from the top of the chain, whichever of its cells is passed in. Two cells showing
    // "[ab]" and "[cd]" give "[ab] | [cd]"; no bar is written while the output is still empty.
    for (const Cell* c = cell.topCell(); c; c = c->nextCell()) {
        if (!out.empty()) out += " | ";
        out += lines(*c);
    }
    return out;
}

TextFixture::TextFixture()
    : package(CorePackage::newPackage(factory)),
      book(static_cast<CoreBook&>(*package->children().first())),
      page(book.pageFrameAt(0)) {}

Cell& TextFixture::cell(double x, double y, double x2, double y2) {
    Ref<Cell> c = Cell::brandNew(x, y, x2, y2);
    Cell& ref = *c;
    page.add(std::move(c));
    return ref;
}

// The cell must already hold a line, because the cast does not check what follows the top line.
VisibleLine& TextFixture::firstLine(const Cell& cell) {
    return static_cast<VisibleLine&>(*cell.textCanvas()->topLine()->nextLine());
}

// The new line gets no carriage return, unlike the one setText makes for a line feed.
VisibleLine& TextFixture::addLine(Cell& cell) {
    Ref<VisibleLine> line = VisibleLine::newLine();
    VisibleLine& l = *line;
    TextCanvas& canvas = *cell.textCanvas();
    canvas.insertBefore(*canvas.bottomLine(), std::move(line));
    return l;
}

Word& TextFixture::addWord(VisibleLine& line, std::u16string text, Ref<const TextStyle> style) {
    auto word = makeRef<Word>(std::move(text), std::move(style));
    Word& w = *word;
    // Going in before the right pad keeps the pad last and the words in the order of the calls.
    // The line holds the word from here on, and the returned reference lasts only as long as the
    // word does.
    line.insertBefore(*line.rightPad(), std::move(word));
    return w;
}

TextToken& TextFixture::addText(VisibleLine& line, std::u16string text, Ref<const TextStyle> style) {
    auto run = makeRef<TextToken>(std::move(text), std::move(style));
    TextToken& r = *run;
    line.insertBefore(*line.rightPad(), std::move(run));
    return r;
}

WhiteToken& TextFixture::addSpace(VisibleLine& line, std::u16string text, Ref<const TextStyle> style) {
    auto run = makeRef<WhiteToken>(std::move(text), std::move(style));
    WhiteToken& r = *run;
    line.insertBefore(*line.rightPad(), std::move(run));
    return r;
}

}  // namespace zarto::test
