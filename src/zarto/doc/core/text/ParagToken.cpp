/*
 * Implements the tokens that lead a paragraph and carry its style. Such a token supplies
 * alignment, line spacing and font to its paragraph, asking its own style first and then the cell,
 * and runCascade() keeps the answers until one of its keys changes. It has height only when
 * nothing else stands in its line, and the caret normally rests at offset 1, behind it.
 * CarriageReturn also restructures lines: inserting it opens a line and slides the tail down,
 * deleting it slides the rest up. FirstToken is never cut.
 */
#include "zarto/doc/core/text/ParagToken.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/ExactType.h"

namespace zarto::doc::core {

namespace {
// False for null, so a token without neighbours does not count as alone in its line.
bool isPadTile(const Tile* t) { return t && t->isPad(); }
}  // namespace

ParagToken::ParagToken() : VisibleToken(ParagStyle::nullStyle()) {}

FirstToken::FirstToken() = default;

const ParagStyle* ParagToken::paragStyle() const {
    // Asked several times a line while laying out: nearly always a plain paragraph style.
    return sys::util::castExactFirst<const ParagStyle>(textStyle().get());
}

// The paragraph's own value wins; an unset one falls through to the cell. If the style leaves
// alignment unset and the cell is centred, the result is centred. Without a cell the result is the
// unset value, which callers must expect.
int32_t ParagToken::alignmentHorzInherited() const {
    const ParagStyle* s = paragStyle();
    if (s && s->alignmentHorz() != ParagStyle::ALIGN_HORZ_UNSET) return s->alignmentHorz();
    const Cell* c = cell();
    return c ? c->alignmentHorzInherited() : ParagStyle::ALIGN_HORZ_UNSET;
}

double ParagToken::lineSpaceInherited() const {
    const ParagStyle* s = paragStyle();
    if (s && s->lineSpace() != ParagStyle::LINE_SPACE_UNSET) return s->lineSpace();
    const Cell* c = cell();
    return c ? c->lineSpaceInherited() : ParagStyle::LINE_SPACE_UNSET;
}

// The three set queries report the paragraph's own style only, without falling back to the cell; a
// missing paragraph style gives an empty set.
StyleValuesSet ParagToken::alignmentHorzSet() const {
    const ParagStyle* s = paragStyle();
    return s ? s->alignmentHorzSet() : StyleValuesSet();
}

StyleValuesSet ParagToken::lineSpaceSet() const {
    const ParagStyle* s = paragStyle();
    return s ? s->lineSpaceSet() : StyleValuesSet();
}

StyleValuesSet ParagToken::wordSpaceSet() const {
    const ParagStyle* s = paragStyle();
    return s ? s->wordSpaceSet() : StyleValuesSet();
}

const DocElement* ParagToken::parentStyle() const { return cell(); }

// The keys are compared by mark and by address, so a style altered in place is noticed only if
// keptMark() changes. The reference returned is to the single kept record: a call with other keys
// overwrites what an earlier caller still holds. The face is dropped on a refresh because it
// belongs to the former font.
const ParagToken::RunCascade& ParagToken::runCascade(const CellStyle* cellStyle, const CoreBook* book) const {
    RunCascade& k = runCascade_;
    if (k.mark == keptMark() && k.cellStyle == cellStyle && k.book == book) return k;
    k.mark = keptMark();
    k.cellStyle = cellStyle;
    k.book = book;
    k.fontName = fontNameInherited();
    k.fontSize = fontSizeInherited();
    k.charSpace = charSpaceInherited();
    k.wordSpace = wordSpaceInherited();
    k.alignmentHorz = alignmentHorzInherited();
    k.lineSpace = lineSpaceInherited();
    k.face.reset();
    return k;
}

Ref<const TextStyle> ParagToken::nullStyle() const { return ParagStyle::nullStyle(); }

// Null and plain text styles are both refused, before the present style is touched.
void ParagToken::textStyle33(Ref<const Style> style) {
    if (!dynamic_cast<const ParagStyle*>(style.get())) throw sys::util::TypeError("ParagToken::textStyle33");
    textStyle(refCast<const TextStyle>(style));
}

bool ParagToken::aloneInLine() const { return isPadTile(prev()) && isPadTile(next().get()); }

// Beside other tokens the mark measures 0, so its font cannot make their line taller; in an empty
// paragraph it is what gives the line its height.
double ParagToken::ascentMetricsInstant() const { return aloneInLine() ? VisibleToken::ascentMetricsInstant() : 0.0; }

double ParagToken::heightMetricsInstant() const { return aloneInLine() ? VisibleToken::heightMetricsInstant() : 0.0; }

double ParagToken::heightMetricsInstant(const Cell& cell) const {
    return aloneInLine() ? VisibleToken::heightMetricsInstant(cell) : 0.0;
}

void ParagToken::enterLeftChar(TokenRef& ref, int32_t n) { ref.set(this, n); }
// Counted from the right end: n = 0 gives offset 1 and n = 1 gives offset 0, before the break.
void ParagToken::enterRightChar(TokenRef& ref, int32_t n) { ref.set(this, 1 - n); }
void ParagToken::enterLeftCursor(TokenRef& ref, int32_t) { ref.set(this, 1); }

// A count of 0 stops at the paragraph's start; any other count leaves the paragraph and is handed
// on unchanged.
void ParagToken::enterRightCursor(TokenRef& ref, int32_t n) {
    if (n == 0) {
        ref.set(this, 1);
    } else if (prev() && prev()->isToken()) {
        static_cast<AbsToken*>(prev())->enterRightCursor(ref, n);
    }
}

void ParagToken::takeCursorAtFormat(TokenRef& ref, double, double) { ref.set(this, 1); }
void ParagToken::takeCursorAtLineFormat(TokenRef& ref, double) { ref.set(this, 1); }

// At a paragraph's start the tile before is the left pad, which skips all pads and passes a count
// of 0 on. The caret so lands at the very end of the previous paragraph, even an empty one, whose
// own token then takes offset 1. At the start of the text the pad finds nothing and the ref stays.
void ParagToken::leftCursor(TokenRef& ref) {
    if (prev() && prev()->isToken()) static_cast<AbsToken*>(prev())->enterRightCursor(ref, 1);
}

void ParagToken::rightCursor(TokenRef& ref) {
    if (next() && next()->isToken()) static_cast<AbsToken*>(next().get())->enterLeftCursor(ref, 1);
}

bool ParagToken::refOnRightEdge(const TokenRef& ref) const { return ref.token() == this; }

bool ParagToken::hasRoom() const { return isPadTile(prev()); }

Ref<TokenGroup> ParagToken::group() {
    auto g = makeRef<TokenGroup>(this);
    g->tokens().push_back(this);
    return g;
}

void ParagToken::upCursor(TokenRef& refA, TokenRef& refB) {
    AbsLine* l = line();
    if (AbsLine* above = l ? l->prevLine() : nullptr) above->upKey(edgeX(), refA, refB);
}

void ParagToken::downCursor(TokenRef& refA, TokenRef& refB) {
    AbsLine* l = line();
    if (AbsLine* below = l ? l->nextLine() : nullptr) below->downKey(edgeX(), refA, refB);
}

void ParagToken::paint(sys::central::AbsGraphicContext& gc, const RectDouble& area) {
    // RectDouble takes two corners, not a size: a mark 18 high and alone in its line becomes 6
    // wide.
    RectDouble r = boundary().rectOuterNormDispStacked(gc.tran(), gc.stack());
    // Alone in its line it shows as a block a third of its height wide.
    if (aloneInLine()) r = RectDouble(r.x, r.y, r.x + r.h / 3.0, r.y2);
    const RectDouble i = area.intersection(r);
    if (i.w > 0.0 && i.h > 0.0) paintSelf(gc, i);
    if (!gc.paragMarker()) return;
    // The marker is drawn even where the area misses the mark. This push needs the popClip() below
    // on every path.
    gc.pushClip("ParagToken", RectDouble(0.0, 0.0, 100000.0, 100000.0));
    const Ref<RectDouble> m = rect();
    gc.fillRect(RectDouble(m->x, m->y, m->x + m->h / 3.0, m->y2), markerColor());
    gc.popClip();
}

void ParagToken::fillSelectionRect(sys::central::AbsGraphicContext& gc, const RectDouble&, const RectDouble& rect) {
    RectDouble r = rect;
    if (aloneInLine()) {
        const TwoTokenRef* sel = gc.twoTokenRef();
        // A selection that begins behind this break keeps the full rectangle; otherwise an empty
        // paragraph shows only the narrow block.
        const bool afterBreak = sel && sel->firstRef().token() == this && sel->firstRef().offset() != 0;
        if (!afterBreak) r = RectDouble(r.x, r.y, r.x + edgeH() / 3.0, r.y2);
    }
    gc.fillRect(r, selectionColor());
}

// A paragraph's style reaches every tile up to the next paragraph token, across lines, so all of
// them are shown anew.
void ParagToken::repaint() {
    for (Tile* t = next().get(); t; t = t->next().get()) {
        if (t->isToken() && static_cast<AbsToken*>(t)->isParag()) break;
        t->repaint();
    }
}

// Whatever the offset, the cut lies behind this token: it is the left side and its next tile the
// right. EditBracket then sets its separator after it, and edited text cannot get in front.
Ref<AbsTokenSplitRecord> FirstToken::split(int32_t, TwoTokenRef*) {
    return makeRef<FalseTokenSplitRecord>(Ref<Tile>(this), next(), makeRef<SeparatorToken>());
}

// Offset 0 is a character position, not a caret position; it becomes the end of the text before.
// Offset 1 is left alone.
void CarriageReturn::charToCursor(TokenRef& ref) {
    if (ref.token() != this || ref.offset() != 0) return;
    if (prev() && prev()->isToken()) static_cast<AbsToken*>(prev())->enterRightCursor(ref, 0);
}

void CarriageReturn::insertYourselfBefore(AbsToken& before, AbsLine& line) {
    TextCanvas* canvas = line.canvas();
    if (!canvas) throw sys::util::TypeError("CarriageReturn::insertYourselfBefore: the line is not in a canvas");
    Ref<CarriageReturn> self(this);
    Ref<AbsLine> keepLine(&line);
    Ref<VisibleLine> nl = VisibleLine::newParagLine();
    // Taken before the Ref is moved into the canvas, which leaves nl empty.
    VisibleLine& next = *nl;
    // Inserting before b in "a b c" stops at a, moves c and then b, and gives "a" and "¶ b c".
    canvas->addAfter(line, std::move(nl));
    // From the end of the line back to `before`, each to the start of the new
    // line: taking them from the end keeps their order there.
    const Tile* stop = before.prev();
    Tile* t = line.lastToken() ? line.lastToken()->prev() : nullptr;
    while (t && t != stop && !t->isPad()) {
        // Read before the slide, which changes the token's links.
        Tile* earlier = t->prev();
        if (t->isToken() && static_cast<AbsToken*>(t)->isVisibleToken())
            static_cast<VisibleToken*>(t)->slideDownInScope(nullptr);
        t = earlier;
    }
    // The token goes in last, directly behind the left pad, so it leads what was moved. Only then
    // can pack() find its package and setMetrics() see its real neighbours.
    next.addAfter(*next.leftPad(), self);
    if (CorePackage* p = pack()) addYourExp(*p);
    setMetrics();
}

void CarriageReturn::deleteSelf() {
    AbsLine* l = line();
    auto* before = l ? dynamic_cast<VisibleLine*>(l->prevVisLine()) : nullptr;
    // Without a visible line before it there is nowhere to move the rest, so only the token itself
    // goes.
    if (!l || !before) {
        VisibleToken::deleteSelf();
        return;
    }
    Ref<CarriageReturn> self(this);
    Ref<AbsLine> keepLine(l);
    // The rest of the line, left to right, to the end of the previous line.
    for (Tile* t = l->firstToken() ? l->firstToken()->next().get() : nullptr; t && !t->isPad();) {
        Tile* after = t->next().get();
        if (t != this && t->isToken() && static_cast<AbsToken*>(t)->isVisibleToken())
            static_cast<VisibleToken*>(t)->slideUp(*before, nullptr);
        t = after;
    }
    // Removed last, so the line still holds a token while the loop walks it; keepLine and self
    // keep both objects alive until the end.
    VisibleToken::deleteSelf();
}

// Clears the follower's back link only if it still names this token, and does not join the
// neighbours. The self reference keeps the token alive while its links are dropped.
void FirstToken::unlink() {
    Ref<FirstToken> self(this);
    if (const Ref<Tile>& after = next(); after && after->prev() == this) after->prevField(nullptr);
    prevField(nullptr);
    nextField(nullptr);
}

}  // namespace zarto::doc::core
