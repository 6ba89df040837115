#include "zarto/doc/core/text/ParagToken.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

namespace {
bool isPadTile(const Tile* t) { return t && t->isPad(); }
}  // namespace

ParagToken::ParagToken() : VisibleToken(ParagStyle::nullStyle()) {}

FirstToken::FirstToken() = default;

const ParagStyle* ParagToken::paragStyle() const { return dynamic_cast<const ParagStyle*>(textStyle().get()); }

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

Ref<const TextStyle> ParagToken::nullStyle() const { return ParagStyle::nullStyle(); }

void ParagToken::textStyle33(Ref<const Style> style) {
    if (!dynamic_cast<const ParagStyle*>(style.get())) throw sys::util::TypeError("ParagToken::textStyle33");
    textStyle(refCast<const TextStyle>(style));
}

bool ParagToken::aloneInLine() const { return isPadTile(prev()) && isPadTile(next().get()); }

double ParagToken::ascentMetricsInstant() const { return aloneInLine() ? VisibleToken::ascentMetricsInstant() : 0.0; }

double ParagToken::heightMetricsInstant() const { return aloneInLine() ? VisibleToken::heightMetricsInstant() : 0.0; }

double ParagToken::heightMetricsInstant(const Cell& cell) const {
    return aloneInLine() ? VisibleToken::heightMetricsInstant(cell) : 0.0;
}

void ParagToken::enterLeftChar(TokenRef& ref, int32_t n) { ref.set(this, n); }
void ParagToken::enterRightChar(TokenRef& ref, int32_t n) { ref.set(this, 1 - n); }
void ParagToken::enterLeftCursor(TokenRef& ref, int32_t) { ref.set(this, 1); }

void ParagToken::enterRightCursor(TokenRef& ref, int32_t n) {
    if (n == 0) {
        ref.set(this, 1);
    } else if (prev() && prev()->isToken()) {
        static_cast<AbsToken*>(prev())->enterRightCursor(ref, n);
    }
}

void ParagToken::takeCursorAtFormat(TokenRef& ref, double, double) { ref.set(this, 1); }
void ParagToken::takeCursorAtLineFormat(TokenRef& ref, double) { ref.set(this, 1); }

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

void FirstToken::unlink() {
    Ref<FirstToken> self(this);
    if (const Ref<Tile>& after = next(); after && after->prev() == this) after->prevField(nullptr);
    prevField(nullptr);
    nextField(nullptr);
}

}  // namespace zarto::doc::core
