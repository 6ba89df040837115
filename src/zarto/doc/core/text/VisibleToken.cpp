/*
 * Measures, positions, paints and edits the visible tokens of a text line. A style value is
 * resolved from the token's own style, then its paragraph token's, then parentStyle. Width, height
 * and ascent are kept in kept_ under a key naming the paragraph token, cell style and book, and
 * they count only while measuresKnown_ is set. Single questions and line walks (lineKeyOf, then
 * runMeasuresUnder) fill that same record, so either path can use what the other measured.
 * Painting reads cached edges, which must be set from left to right beforehand. Changing a token's
 * style or deleting it tells its line that the layout changed.
 */
#include "zarto/doc/core/text/VisibleToken.h"

#include <string_view>
#include <typeinfo>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

namespace {

// A null style counts as unset here and in the four tests below. The cascades rely on it: they
// pass styles unchecked and dereference them only after a false answer.
bool nameUnset(const TextStyle* s) {
    // Asked at every change of style along a line: the name is looked up once.
    if (!s) return true;
    const std::string& name = s->fontName();
    return name.empty() || name == std::string_view(TextStyle::FONT_NAME_UNSET);
}
bool sizeUnset(const TextStyle* s) { return !s || s->fontSize() == TextStyle::FONT_SIZE_UNSET; }
// Colour has no reserved value; an empty optional means unset.
bool colorUnset(const TextStyle* s) { return !s || !s->fontColor(); }
bool charSpaceUnset(const TextStyle* s) { return !s || s->charSpace() == TextStyle::CHAR_SPACE_UNSET; }
bool wordSpaceUnset(const TextStyle* s) { return !s || s->wordSpace() == TextStyle::WORD_SPACE_UNSET; }

// Null when the node has no package or the package has no manager; the measuring functions then
// answer with the kNoPackage constants.
sys::central::AbsFontManager* fontManagerOf(const Node& n) {
    CorePackage* p = n.pack();
    return p ? p->fontManager() : nullptr;
}

// The cell style and book a paragraph token's runs are measured under. A
// cache walk asks for them several times for every run of a line and
// changes no tree, so within one walk the last paragraph token's answer
// stands (document state is touched on the UI thread only).
struct MeasuredUnder {
    // The pointers are borrowed and keep nothing alive, so a remembered record may be used only
    // within the walk that took it.
    const ParagToken* parag = nullptr;
    const CellStyle* style = nullptr;
    const CoreBook* book = nullptr;
    // The walk this answer belongs to; 0 means it was taken outside a walk.
    uint64_t walk = 0;
};

MeasuredUnder underOf(const ParagToken* p) {
    static MeasuredUnder last;
    const uint64_t walk = LineCacheWalk::active();
    // The paragraph token alone is not enough to match: its cell or the cell's style may have
    // changed since an earlier walk. If walk 7 stored an answer for a token, walk 8 looks it up
    // again.
    if (walk != 0 && last.walk == walk && last.parag == p) return last;
    const Cell* c = p ? p->cell() : nullptr;
    // A missing paragraph token or cell gives null style and book, which is still a valid key.
    const MeasuredUnder under{p, c ? c->cellStyle().get() : nullptr, c ? c->book() : nullptr, walk};
    // Answers found outside a walk are not stored, since nothing then marks how long they hold.
    if (walk != 0) last = under;
    return under;
}

}  // namespace

// Null while the token is on no line, so everything built on it has to cope with a missing
// paragraph token.
ParagToken* VisibleToken::paragHolder() const {
    const AbsLine* l = line();
    return l ? l->paragHolder() : nullptr;
}

const ParagStyle* VisibleToken::paragStyle() const {
    const ParagToken* p = paragHolder();
    return p ? p->paragStyle() : nullptr;
}

// Own value, the paragraph token's own value, then whatever parentStyle resolves.
std::string VisibleToken::fontNameInherited() const {
    if (!nameUnset(style_.get())) return style_->fontName();
    if (const ParagStyle* p = paragStyle(); !nameUnset(p)) return p->fontName();
    const DocElement* up = parentStyle();
    return up ? up->fontNameInherited() : TextStyle::FONT_NAME_UNSET;
}

// The cell matters only in the last step: the token's own name and the paragraph token's win over
// it without asking the cell.
std::string VisibleToken::fontNameInherited(const Cell& cell) const {
    if (!nameUnset(style_.get())) return style_->fontName();
    if (const ParagStyle* p = paragStyle(); !nameUnset(p)) return p->fontName();
    const DocElement* up = parentStyle();
    return up ? up->fontNameInherited(cell) : TextStyle::FONT_NAME_UNSET;
}

// With no own size and 12 on the paragraph token the answer is 12. If neither has one and there is
// no parent style, FONT_SIZE_UNSET itself comes back, so callers can receive the unset value.
double VisibleToken::fontSizeInherited() const {
    if (!sizeUnset(style_.get())) return style_->fontSize();
    if (const ParagStyle* p = paragStyle(); !sizeUnset(p)) return p->fontSize();
    const DocElement* up = parentStyle();
    return up ? up->fontSizeInherited() : TextStyle::FONT_SIZE_UNSET;
}

double VisibleToken::fontSizeInherited(const Cell& cell) const {
    if (!sizeUnset(style_.get())) return style_->fontSize();
    if (const ParagStyle* p = paragStyle(); !sizeUnset(p)) return p->fontSize();
    const DocElement* up = parentStyle();
    return up ? up->fontSizeInherited(cell) : TextStyle::FONT_SIZE_UNSET;
}

std::optional<supp::ZrtColor> VisibleToken::fontColorInherited() const {
    if (!colorUnset(style_.get())) return style_->fontColor();
    if (const ParagStyle* p = paragStyle(); !colorUnset(p)) return p->fontColor();
    const DocElement* up = parentStyle();
    return up ? up->fontColorInherited() : std::nullopt;
}

double VisibleToken::charSpaceInherited() const {
    if (!charSpaceUnset(style_.get())) return style_->charSpace();
    if (const ParagStyle* p = paragStyle(); !charSpaceUnset(p)) return p->charSpace();
    const DocElement* up = parentStyle();
    return up ? up->charSpaceInherited() : TextStyle::CHAR_SPACE_UNSET;
}

double VisibleToken::wordSpaceInherited() const {
    if (!wordSpaceUnset(style_.get())) return style_->wordSpace();
    if (const ParagStyle* p = paragStyle(); !wordSpaceUnset(p)) return p->wordSpace();
    const DocElement* up = parentStyle();
    return up ? up->wordSpaceInherited() : TextStyle::WORD_SPACE_UNSET;
}

// These five report the token's own style only, without the inheritance used above; a token
// without a style gives a default-constructed set.
StyleValuesSet VisibleToken::charSpaceSet() const { return style_ ? style_->charSpaceSet() : StyleValuesSet(); }
StyleValuesSet VisibleToken::fontColorSet() const { return style_ ? style_->fontColorSet() : StyleValuesSet(); }
StyleValuesSet VisibleToken::fontNameSet() const { return style_ ? style_->fontNameSet() : StyleValuesSet(); }
StyleValuesSet VisibleToken::fontSizeSet() const { return style_ ? style_->fontSizeSet() : StyleValuesSet(); }
StyleValuesSet VisibleToken::wordSpaceSet() const { return style_ ? style_->wordSpaceSet() : StyleValuesSet(); }

VisibleToken::MeasureKey VisibleToken::measureKeyUnder(const ParagToken* p) {
    // A run inherits through its paragraph token, and that token through its
    // cell's style and book: a line moving to a cell like the one it left
    // keeps its words' measures.
    const MeasuredUnder under = underOf(p);
    // Runs under a paragraph token carry that token's mark, so renewing one mark outdates the keys
    // of all its runs at once. A token without one uses its own measureMark_.
    return {p ? p->keptMark() : measureMark_, p, under.style, under.book};
}

// Gathers once per line what each run would otherwise look up for itself: the key, the font
// manager and the paragraph's spacings. The faces start empty and are filled as the walk meets
// styles. Without a paragraph token the spacings stay at their unset values.
VisibleToken::LineKey VisibleToken::lineKeyOf(const AbsLine& line) {
    LineKey l{measureKeyUnder(line.paragHolder()),
              fontManagerOf(line),
              TextStyle::CHAR_SPACE_UNSET,
              TextStyle::WORD_SPACE_UNSET,
              {}};
    if (const MeasureKey& k = l.key; k.parag) {
        const ParagToken::RunCascade& up = k.parag->runCascade(k.cellStyle, k.book);
        l.charSpace = up.charSpace;
        l.wordSpace = up.wordSpace;
    }
    return l;
}

// Hands out the record for this key, emptied if it was kept under another one. It measures
// nothing, so a caller must check measuresKnown_ before reading width, height or ascent.
VisibleToken::KeptMeasures& VisibleToken::keptUnder(const MeasureKey& key) const {
    // Opening finds every token's key new: what was kept goes field by
    // field, the measures being written before measuresKnown_ is set.
    if (!(kept_.key == key)) {
        kept_.key = key;
        // Glyphs belong to the old key as much as the measures do, and must go with them.
        kept_.glyphs.reset();
        measuresKnown_ = false;
    }
    return kept_;
}

VisibleToken::FontUnder VisibleToken::fontUnder(const MeasureKey& key) const {
    // A run inherits through its paragraph token (its parentStyle), whose
    // values the token keeps for all its runs.
    static const std::string unset = TextStyle::FONT_NAME_UNSET;
    const TextStyle* own = style_.get();
    const ParagToken::RunCascade* up = key.parag ? &key.parag->runCascade(key.cellStyle, key.book) : nullptr;
    // Name and size fall back separately: a style giving only size 14 yields the paragraph's font
    // name with size 14.
    return {!nameUnset(own) ? own->fontName()
            : up            ? up->fontName
                            : unset,
            !sizeUnset(own) ? own->fontSize()
            : up            ? up->fontSize
                            : TextStyle::FONT_SIZE_UNSET};
}

// A kept run's first question takes all its measures with one look up its
// cascade: opening lays out every word once, and each asks for all of them.
VisibleToken::KeptMeasures& VisibleToken::measuredUnder(const MeasureKey& key,
                                                        sys::central::AbsFontManager* fonts) const {
    KeptMeasures& k = keptUnder(key);
    if (measuresKnown_) return k;
    // A caller that already has the manager passes it in; otherwise it is found through this
    // token's own package.
    auto* fm = fonts ? fonts : fontManagerOf(*this);
    if (!fm) {
        // The constants are kept like measured values: with measuresKnown_ set below, they stand
        // until the key changes or the flag is cleared.
        k.width = kNoPackageWidth;
        k.height = kNoPackageHeight;
        k.ascent = kNoPackageAscent;
    } else {
        const FontUnder font = fontUnder(k.key);
        // Declared out here because the view from measuredText may point into it and must stay
        // valid through the measures call.
        std::u16string copy;
        // The size goes in twice, as it is and through single(), matching the separate functions:
        // measureWidth uses the plain size, measureAscent and measureHeight the one from single().
        const auto m = fm->measures(font.name, measuredText(copy), font.size, single(font.size));
        k.width = m.width;
        k.height = m.height;
        k.ascent = m.ascent;
    }
    measuresKnown_ = true;
    return k;
}

std::u16string_view VisibleToken::measuredText(std::u16string& copy) const {
    // Opening measures every word, and a long word's copy would take the heap.
    if (chainKind() == ChainKind::run) return static_cast<const AsciiToken*>(this)->text();
    copy = string();
    return copy;
}

// Chooses between two remembered faces, the paragraph's and one for the latest style with a font
// or size of its own, and notes the choice in lastStyle and last. A reference to the own face
// holds only until another such style takes its slot.
sys::central::AbsFontManager::RunFace& VisibleToken::walkFaceOfNewStyle(const LineKey& line) const {
    using Took = WalkFaces::Took;
    WalkFaces& faces = line.faces;
    const TextStyle* own = style_.get();
    const auto faceOf = [&](std::optional<sys::central::AbsFontManager::RunFace>& face) {
        const FontUnder font = fontUnder(line.key);
        face.emplace(font.name, font.size, single(font.size));
    };
    faces.lastStyle = own;
    // Styles are recognised by pointer first and read only when new. On a line styled A, B, A, B,
    // where A names no font or size and B does, each is read once; the later A and B match
    // paragStyle and ownStyle. The test of faces.own is needed because ownStyle means nothing
    // before that slot is filled. A null style ends on the paragraph side, since it counts as
    // unset.
    const bool paragFace = own == faces.paragStyle              ? true
                           : faces.own && own == faces.ownStyle ? false
                                                                : nameUnset(own) && sizeUnset(own);
    if (paragFace) {
        faces.paragStyle = own;
        if (!faces.parag) faces.parag = &paragFaceOf(line);
        faces.last = Took::parag;
        return *faces.parag;
    }
    // A third style with its own font replaces the slot, so two such styles taking turns rebuild
    // the face at each change.
    if (!faces.own || faces.ownStyle != own) {
        faceOf(faces.own);
        faces.ownStyle = own;
    }
    faces.last = Took::own;
    return *faces.own;
}

sys::central::AbsFontManager::RunFace& VisibleToken::paragFaceOf(const LineKey& line) {
    // What fontUnder resolves for a style that names neither font nor size.
    const MeasureKey& k = line.key;
    WalkFaces& faces = line.faces;
    // With no paragraph token there is no cascade to hold the face, so it lives with the line's
    // other faces for the walk.
    if (!k.parag) {
        if (!faces.unheld)
            faces.unheld.emplace(TextStyle::FONT_NAME_UNSET, TextStyle::FONT_SIZE_UNSET,
                                 single(TextStyle::FONT_SIZE_UNSET));
        return *faces.unheld;
    }
    const ParagToken::RunCascade& up = k.parag->runCascade(k.cellStyle, k.book);
    // The face is stored in the paragraph token's cascade rather than in the walk, so other lines
    // under the same cascade find it already built.
    if (!up.face) up.face.emplace(up.fontName, up.fontSize, single(up.fontSize));
    return *up.face;
}

// The walk's counterpart of measuredUnder, using the line's manager and a remembered face. The
// text is taken on trust from the caller: it has to be this token's own, because the result is
// kept as this token's measures.
VisibleToken::KeptMeasures& VisibleToken::measuredInWalk(const LineKey& line, std::u16string_view text) const {
    KeptMeasures& k = keptUnder(line.key);
    if (measuresKnown_) return k;
    // Without a manager on the line, measuredUnder looks for one through the token and otherwise
    // stores the constants.
    if (!line.fonts) return measuredUnder(line.key);
    const auto m = line.fonts->measures(walkFace(line), text);
    k.width = m.width;
    k.height = m.height;
    k.ascent = m.ascent;
    measuresKnown_ = true;
    return k;
}

VisibleToken::LineMeasures VisibleToken::lineMeasuresUnder(const LineKey&) const {
    // Tokens whose width takes no share: paragraph tokens and separators.
    return {heightMetricsInstant(), ascentMetricsInstant(), wPSpacePJustifyDyna(), false};
}

VisibleToken::RunMeasures VisibleToken::runMeasuresUnder(const LineKey& line, std::u16string_view text) const {
    const KeptMeasures& k = measuredInWalk(line, text);
    // As keptSpacing answers, with the paragraph's spacings the line's key took.
    const TextStyle* own = style_.get();
    // Each spacing falls back by itself: with an own character space of 0.5, no own word space and
    // 2 on the line key, the run reports 0.5 and 2.
    return {k.height,
            k.ascent,
            {k.width, charSpaceUnset(own) ? line.charSpace : own->charSpace(),
             wordSpaceUnset(own) ? line.wordSpace : own->wordSpace()}};
}

// Here and in the next two, a token that keeps measures answers from its record, while any other
// measures again at every call.
double VisibleToken::ascentMetricsInstant() const { return keepsMeasures() ? measuredKept().ascent : measureAscent(); }

double VisibleToken::heightMetricsInstant() const { return keepsMeasures() ? measuredKept().height : measureHeight(); }

double VisibleToken::widthMetricsInstant() const { return keepsMeasures() ? measuredKept().width : measureWidth(); }

// Reads the cascade through the key stored in k, so k must be this token's own record, already
// brought up to date by the caller.
VisibleToken::Spaced VisibleToken::keptSpacing(const KeptMeasures& k) const {
    // Not kept per run: its own style or what its paragraph token keeps for
    // the same key answers without a walk.
    const TextStyle* own = style_.get();
    const ParagToken::RunCascade* up = k.key.parag ? &k.key.parag->runCascade(k.key.cellStyle, k.key.book) : nullptr;
    return {k.width,
            !charSpaceUnset(own) ? own->charSpace()
            : up                 ? up->charSpace
                                 : TextStyle::CHAR_SPACE_UNSET,
            !wordSpaceUnset(own) ? own->wordSpace()
            : up                 ? up->wordSpace
                                 : TextStyle::WORD_SPACE_UNSET};
}

double VisibleToken::charSpaceMeasured() const {
    return keepsMeasures() ? keptSpacing(measuredKept()).charSpace : charSpaceInherited();
}

double VisibleToken::wordSpaceMeasured() const {
    return keepsMeasures() ? keptSpacing(measuredKept()).wordSpace : wordSpaceInherited();
}

// The pointer is borrowed: keepGlyphs replaces the object behind it, and keptUnder drops it when
// the key changes. Null means either that nothing was stored or that this token keeps no measures.
sys::central::KeptGlyphs* VisibleToken::keptGlyphs() const {
    return keepsMeasures() ? keptMeasures().glyphs.get() : nullptr;
}

// The glyphs are taken over in either case; a token that keeps no measures lets them be destroyed
// on return.
void VisibleToken::keepGlyphs(std::unique_ptr<sys::central::KeptGlyphs> glyphs) const {
    if (keepsMeasures()) keptMeasures().glyphs = std::move(glyphs);
}

// Answers width and both spacings from one lookup of the kept record, where three separate calls
// would each fetch it.
VisibleToken::Spaced VisibleToken::widthAndSpacing() const {
    if (!keepsMeasures()) return {measureWidth(), charSpaceInherited(), wordSpaceInherited()};
    return keptSpacing(measuredKept());
}

double VisibleToken::measureAscent() const {
    auto* fm = fontManagerOf(*this);
    if (!fm) return kNoPackageAscent;
    return fm->ascentMetrics(fontNameInherited(), string(), Transform::measureTransform(), single(fontSizeInherited()));
}

double VisibleToken::measureHeight() const {
    auto* fm = fontManagerOf(*this);
    if (!fm) return kNoPackageHeight;
    return fm->heightMetrics(fontNameInherited(), string(), Transform::measureTransform(), single(fontSizeInherited()));
}

// Measured at every call and never kept, because the given cell may differ from the one kept_ is
// keyed under.
double VisibleToken::heightMetricsInstant(const Cell& cell) const {
    auto* fm = fontManagerOf(*this);
    if (!fm) return kNoPackageHeight;
    return fm->heightMetrics(fontNameInherited(cell), string(), Transform::measureTransform(),
                             single(fontSizeInherited(cell)));
}

double VisibleToken::measureWidth() const {
    auto* fm = fontManagerOf(*this);
    if (!fm) return kNoPackageWidth;
    return fm->widthMetricsTRUE(fontNameInherited(), string(), Transform::measureTransform(), fontSizeInherited());
}

// The size is scaled before measuring: size 10 with dpp 2, zoom 1.5 and reduction 1 is measured at
// 30. Nothing is kept, as the result depends on the transform.
double VisibleToken::wDirect(const Transform& tran) const {
    auto* fm = fontManagerOf(*this);
    if (!fm) return kNoPackageDirectWidth;
    const double size = single(fontSizeInherited() * tran.dpp * tran.zoom * tran.reduction);
    return fm->widthMetrics(fontNameInherited(), string(), tran, size);
}

double VisibleToken::wDirect(const Transform& tran, const Cell& cell) const {
    auto* fm = fontManagerOf(*this);
    if (!fm) return kNoPackageDirectWidth;
    const double size = single(fontSizeInherited(cell) * tran.dpp * tran.zoom * tran.reduction);
    return fm->widthMetricsTRUE(fontNameInherited(cell), string(), tran, size);
}

double VisibleToken::xDyna() const {
    const Tile* p = prev();
    return p ? p->x2Dyna() : 0.0;
}

// Adds up widths leftwards in a loop, so a long line of visible tokens does not recurse once per
// token. Widths 30, 12 and 20 give 62 for the third token. The first tile that is not a visible
// token ends the loop and adds its own right edge; at the line start 0 is added.
double VisibleToken::x2Dyna() const {
    double sum = 0.0;
    const Tile* t = this;
    while (t && t->isToken() && static_cast<const AbsToken*>(t)->isVisibleToken()) {
        sum += static_cast<const VisibleToken*>(t)->wPSpacePJustifyDyna();
        t = t->prev();
    }
    return sum + (t ? t->x2Dyna() : 0.0);
}

// Unlike xDyna, this reads the previous tile's cached edge instead of working it out, so that tile
// must have been cached first.
double VisibleToken::xShift() const {
    // A separator keeps no rectangle of its own: look past it.
    const Tile* p = prev();
    while (p && p->isToken() && static_cast<const AbsToken*>(p)->isSeparator()) p = p->prev();
    return p ? p->edgeX2() : 0.0;
}

// Must run from left to right along the line, because each token starts where the one before it
// ended: a cached edge of 42 and a width of 18 place this token from 42 to 60.
void VisibleToken::cacheSelf() {
    const double x = xShift();
    const double x2 = x + wPSpacePJustifyDyna();
    const double y2 = y2Dyna();
    cacheEdges(x, 0.0, x2, y2);
}

void VisibleToken::paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& area) {
    // The selection is filled first so that the text lands on top of it.
    paintSelection(gc, area);
    paintText(gc, area);
}

// A selection whose two ends are merged covers no range, so nothing is filled for it.
bool VisibleToken::rangePainted(const sys::central::AbsGraphicContext& gc) {
    const TwoTokenRef* sel = gc.twoTokenRef();
    return sel && !sel->isMerged();
}

void VisibleToken::paintSelection(sys::central::AbsGraphicContext& gc, const RectDouble& area) {
    if (!rangePainted(gc)) return;
    const TwoTokenRef* sel = gc.twoTokenRef();
    const TokenRef& first = sel->firstRef();
    const TokenRef& last = sel->lastRef();
    const bool isFirst = first.token() == this;
    const bool isLast = last.token() == this;
    // For a range from offset 2 in token A to offset 3 in token C with B between them, A is filled
    // from offset 2 to its right edge, B as a whole, and C from its left edge to offset 3. The
    // first two tokens tests come before the order test because the end tokens themselves are only
    // partly covered.
    if (isFirst && isLast) {
        fillSelectionRect(gc, area, midRectDispToForm(first.offset(), last.offset(), gc));
    } else if (isFirst) {
        fillSelectionRect(gc, area, lastRectDispToForm(first.offset(), gc));
    } else if (isLast) {
        fillSelectionRect(gc, area, firstRectDispToForm(last.offset(), gc));
    } else if (first.token() && last.token() && first.token()->proceeds(*this) && proceeds(*last.token())) {
        fillSelectionRect(gc, area, edgeRect());
    }
}

// The area is not used here: the rectangle is filled whole, without being cut to it.
void VisibleToken::fillSelectionRect(sys::central::AbsGraphicContext& gc, const RectDouble&, const RectDouble& r) {
    gc.fillRect(r, selectionColor());
}

// This and the next two add the offset's pixel distance to the token's cached left edge, so
// cacheSelf must have run for the current layout.
RectDouble VisibleToken::firstRectDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const {
    return RectDouble(edgeX(), edgeY(), edgeX() + locToPixDispToForm(offset, gc), edgeY2());
}

RectDouble VisibleToken::midRectDispToForm(int32_t offsetA, int32_t offsetB,
                                           sys::central::AbsGraphicContext& gc) const {
    return RectDouble(edgeX() + locToPixDispToForm(offsetA, gc), edgeY(), edgeX() + locToPixDispToForm(offsetB, gc),
                      edgeY2());
}

RectDouble VisibleToken::lastRectDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const {
    return RectDouble(edgeX() + locToPixDispToForm(offset, gc), edgeY(), edgeX2(), edgeY2());
}

// Offset 3 becomes 2. At offset 0 the step is passed on to the previous visible token, to be taken
// from its right end; with no such token the reference stays as it was.
void VisibleToken::leftChar(TokenRef& ref) {
    if (ref.offset() > 0) {
        ref.set(this, ref.offset() - 1);
    } else if (VisibleToken* p = prevVisToken()) {
        p->enterRightChar(ref, 1);
    }
}

void VisibleToken::rightChar(TokenRef& ref) {
    // Offsets run from 0 to length() inclusive, so the place after the last character still
    // belongs to this token and only a step beyond it goes to the next one.
    if (ref.offset() < length()) {
        ref.set(this, ref.offset() + 1);
    } else if (VisibleToken* n = nextVisToken()) {
        n->enterLeftChar(ref, 1);
    }
}

bool VisibleToken::canUpKey() const {
    const AbsLine* l = line();
    return l && l->prevVisLine();
}

bool VisibleToken::canDownKey() const {
    const AbsLine* l = line();
    return l && l->nextVisLine();
}

bool VisibleToken::canMergWith(const VisibleToken& other) const {
    // The exact classes must match; a token of a derived class does not merge with one of its base
    // class.
    if (typeid(other) != typeid(*this)) return false;
    // If either style is missing, the tokens match only when both are. This also guards the
    // dereference below, which compares styles by content, so two separate but equal styles still
    // match.
    if (!style_ || !other.style_) return style_ == other.style_;
    return style_->equals(*other.style_);
}

// Walks left as long as the neighbour can join the group. The result is never null: a token that
// joins nothing is its own first.
VisibleToken* VisibleToken::firstInGroup() {
    VisibleToken* t = this;
    while (t->prev() && t->canGroupWith(*t->prev())) {
        VisibleToken* before = t->prevVisToken();
        if (!before) break;
        t = before;
    }
    return t;
}

Ref<TokenPair> VisibleToken::pairPullUp() {
    Ref<TokenGroup> text = groupPullUp();
    Tile* after = text->nextToken();
    // The second half is the group that starts right after the text. When no token follows, an
    // empty group is used, so the pair has two groups in either case.
    Ref<TokenGroup> space = after && after->isToken() ? static_cast<AbsToken*>(after)->group2() : makeRef<TokenGroup>();
    return makeRef<TokenPair>(std::move(text), std::move(space));
}

Ref<TokenPair> VisibleToken::pairPushDown() {
    VisibleToken* f = firstInGroup();
    // Starts from the first token of the group, so the whole group goes down even when this token
    // is in its middle.
    Ref<TokenGroup> text = f ? f->group() : group();
    Tile* after = text->nextToken();
    Ref<TokenGroup> space = after && after->isToken() ? static_cast<AbsToken*>(after)->group2() : makeRef<TokenGroup>();
    return makeRef<TokenPair>(std::move(text), std::move(space));
}

// The token itself is not cut: the separator goes before it at index 0 and after it at any other
// index, including those in the middle.
Ref<AbsTokenSplitRecord> VisibleToken::split(int32_t index, TwoTokenRef*) {
    auto separator = makeRef<SeparatorToken>();
    if (index == 0) return makeRef<FalseTokenSplitRecord>(Ref<Tile>(prev()), Ref<Tile>(this), std::move(separator));
    return makeRef<FalseTokenSplitRecord>(Ref<Tile>(this), next(), std::move(separator));
}

// Null says there is nothing to break up, so callers must test the result.
Ref<AbsTokenSplitRecord> VisibleToken::breakup(TwoTokenRef*) { return nullptr; }

void VisibleToken::slideDownInScope(TwoTokenRef* selection) {
    AbsLine* l = line();
    AbsLine* below = l ? l->nextLine() : nullptr;
    if (!below) return;
    // Holds a reference of its own, so the token stays alive while it changes lines. The neighbour
    // is asked for only after the move, when it is the one on the line below.
    Ref<VisibleToken> keep(this);
    below->moveFromTop(keep);
    // A word cut at the line end joins its other half again.
    if (Tile* after = next().get(); after && after->isToken() && static_cast<AbsToken*>(after)->isVisibleToken())
        static_cast<VisibleToken*>(after)->merg(selection);
}

void VisibleToken::slideUp(VisibleLine& target, TwoTokenRef* selection) {
    // The mark is set before deleteSelf, while the token can still reach its canvas through its
    // line.
    if (AbsLine* l = line())
        if (TextCanvas* c = l->canvas(); c && c->bottomLine()) c->bottomLine()->tokenSlidUp = true;
    // deleteSelf can give up the last reference held by the tree, and the token is still needed
    // for moveFromBottom.
    Ref<VisibleToken> keep(this);
    deleteSelf();
    target.moveFromBottom(keep, selection);
}

void VisibleToken::textStyle(Ref<const TextStyle> style) {
    countEdit();
    style_ = std::move(style);
    // Only what was measured from this style is taken again: this token's
    // measures, and for a paragraph token what its runs and lines keep from
    // it (they are kept under its stamp).
    kept_.key.mark = 0;
    measuresKnown_ = false;
    // The new stamp reaches the runs through measureKeyUnder, so they need not be visited here.
    if (isParag()) static_cast<ParagToken*>(this)->renewStamp();
    if (AbsLine* l = line()) {
        l->layoutChanged();
        if (isParag()) l->paragraphChanged();
    }
}

void VisibleToken::deleteSelf() {
    // The line is fetched and told first, because after removal the token no longer leads to it.
    AbsLine* l = line();
    if (l) {
        l->layoutChanged();
        if (isParag()) l->paragraphChanged();
    }
    // Removal from the parent may release the last reference, which would destroy this object
    // while its method is still running.
    Ref<VisibleToken> keep(this);
    DocComposite::deleteSelf();
    // A line does not outlive its last token, so callers should not rely on the old line still
    // being in place.
    if (l && l->isEmpty()) l->deleteSelf();
}

void VisibleToken::setCloneValues(const CoreComponent& source) {
    // A clone starts without measures and takes its own when first asked.
    kept_ = {};
    measuresKnown_ = false;
    // The type is checked before the base class copies anything, so a source of the wrong kind
    // throws with the base values and style_ untouched; only the kept measures are already gone.
    auto* src = dynamic_cast<const VisibleToken*>(&source);
    if (!src) throw sys::util::TypeError("VisibleToken::setCloneValues");
    Block::setCloneValues(source);
    countEdit();
    // The style object is shared with the source, not copied.
    style_ = src->style_;
}

void VisibleToken::postSerialize() {
    Block::postSerialize();
    if (!style_) return;
    countEdit();
    // The style that came with the token is replaced by the one getExistingStyle answers, and
    // postSerialize then runs on that one, so the order of these two lines matters.
    style_ = refCast<const TextStyle>(style_->getExistingStyle());
    style_->postSerialize();
}

}  // namespace zarto::doc::core
