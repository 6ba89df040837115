#pragma once
// A package with one page for text tests, on the fake font manager (at 12
// points every UTF-16 unit is 6 wide and every text 12 high), and a word
// token to fill lines with.
#include <string>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/TokenGroup.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace zarto::test {

// A run of characters with the simplest caret rules: offsets 0 to its
// length, entering at the edge it comes from.
class Word : public doc::core::VisibleToken {
public:
    explicit Word(std::u16string text,
                  doc::core::Ref<const doc::core::TextStyle> style = doc::core::FragmentStyle::nullStyle())
        : VisibleToken(std::move(style)), text_(std::move(text)) {}

    std::u16string string() const override { return text_; }
    int32_t length() const override { return static_cast<int32_t>(text_.size()); }
    doc::core::Ref<doc::core::VisibleToken> subToken(int32_t from, int32_t to) override {
        return doc::core::makeRef<Word>(text_.substr(from, to - from), textStyle());
    }
    const doc::core::DocElement* parentStyle() const override;
    doc::core::Ref<const doc::core::TextStyle> nullStyle() const override {
        return doc::core::FragmentStyle::nullStyle();
    }
    double wPSpaceDyna() const override { return widthMetricsInstant(); }
    double wPSpaceDyna(const doc::core::Cell& cell) const override;
    double wPSpacePJustifyDyna() const override { return wPSpaceDyna(); }
    // The width of the characters before the offset.
    double locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const override;

    void enterLeftCursor(doc::core::TokenRef& ref, int32_t n) override { ref.set(this, n); }
    void enterRightCursor(doc::core::TokenRef& ref, int32_t n) override { ref.set(this, length() - n); }
    void enterRightChar(doc::core::TokenRef& ref, int32_t n) override { ref.set(this, length() - n); }
    void enterLeftChar(doc::core::TokenRef& ref, int32_t n) override { ref.set(this, n); }
    void takeCursorAtFormat(doc::core::TokenRef& ref, double x, double y) override { takeCursorAtLineFormat(ref, x); }
    void takeCursorAtLineFormat(doc::core::TokenRef& ref, double x) override;
    void leftCursor(doc::core::TokenRef& ref) override {}
    void rightCursor(doc::core::TokenRef& ref) override {}
    void upCursor(doc::core::TokenRef&, doc::core::TokenRef&) override {}
    void downCursor(doc::core::TokenRef&, doc::core::TokenRef&) override {}
    bool canLeftKey(const doc::core::TokenRef&) const override { return true; }
    bool canRightKey(const doc::core::TokenRef&) const override { return true; }
    bool refOnLeftEdge(const doc::core::TokenRef& ref) const override { return ref.offset() == 0; }
    bool refOnRightEdge(const doc::core::TokenRef& ref) const override { return ref.offset() == length(); }
    bool hasRoom() const override { return true; }
    bool isTextToken() const override { return true; }
    bool isBlackToken() const override { return true; }

    std::string_view shortName() const override { return "Word"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<Word>(u""); }
    void setCloneValues(const doc::core::CoreComponent& source) override;

private:
    std::u16string text_;
};

// A word whose caret steps go one character, on into its neighbours at its
// edges, as the arrow keys move in a run of characters.
class SteppingWord : public Word {
public:
    using Word::Word;
    void leftCursor(doc::core::TokenRef& ref) override;
    void rightCursor(doc::core::TokenRef& ref) override;
    bool canLeftKey(const doc::core::TokenRef& ref) const override { return ref.offset() > 0 || prevVisToken(); }
    bool canRightKey(const doc::core::TokenRef& ref) const override {
        return ref.offset() < length() || nextVisToken();
    }
    std::string_view shortName() const override { return "SteppingWord"; }
};

class TextFixture {
public:
    TextFixture();

    // The fake font manager (not while the fake toolkit hands out real fonts).
    FakeFontManager& fonts() const { return static_cast<FakeFontManager&>(*package->fontManager()); }
    // A new cell placed on the page.
    doc::core::Cell& cell(double x, double y, double x2, double y2);

    // The cell's first visible line.
    static doc::core::VisibleLine& firstLine(const doc::core::Cell& cell);
    // A new empty line at the end of the cell's canvas.
    static doc::core::VisibleLine& addLine(doc::core::Cell& cell);
    // Plain text as runs and gaps on one line per paragraph ("\n" starts a
    // carriage return), replacing the cell's text; not reflowed.
    static void setText(doc::core::Cell& cell, std::u16string_view text);
    // The lines of a canvas as "[word word ]" one after another; paragraph
    // tokens show as "^".
    static std::string lines(const doc::core::Cell& cell);
    // The lines of every cell of the chain, cells parted by " | ".
    static std::string chainLines(const doc::core::Cell& cell);
    // A word before the line's right pad.
    static Word& addWord(doc::core::VisibleLine& line, std::u16string text,
                         doc::core::Ref<const doc::core::TextStyle> style = doc::core::FragmentStyle::nullStyle());
    // A word run (a white-space run) before the line's right pad.
    static doc::core::TextToken& addText(
        doc::core::VisibleLine& line, std::u16string text,
        doc::core::Ref<const doc::core::TextStyle> style = doc::core::FragmentStyle::nullStyle());
    static doc::core::WhiteToken& addSpace(
        doc::core::VisibleLine& line, std::u16string text = u" ",
        doc::core::Ref<const doc::core::TextStyle> style = doc::core::FragmentStyle::nullStyle());

    FakeToolkitFactory factory;
    doc::core::Ref<doc::core::CorePackage> package;
    doc::core::CoreBook& book;
    doc::core::CorePage& page;
};

// "ab", "cd", "ef" in a 100 by 40 cell (98-wide canvas), laid out.
struct LaidOutWords {
    LaidOutWords() {
        cell = &f.cell(0, 0, 100, 40);
        line = &TextFixture::firstLine(*cell);
        ab = &TextFixture::addWord(*line, u"ab");
        cd = &TextFixture::addWord(*line, u"cd");
        ef = &TextFixture::addWord(*line, u"ef");
        cell->cachePropagate();
    }
    TextFixture f;
    doc::core::Cell* cell = nullptr;
    doc::core::VisibleLine* line = nullptr;
    Word* ab = nullptr;
    Word* cd = nullptr;
    Word* ef = nullptr;
};

}  // namespace zarto::test
