/*
 * Runs of characters in a line, text and white space: where the caret stands in them, how they are
 * cut and joined, and how wide they are. Offsets count UTF-16 units, and caret steps and cuts are
 * moved out of the middle of a surrogate pair. Caret geometry measures temporary pieces made by
 * subToken. Cutting and joining put the new runs into the line, take the old ones out and then
 * tell the selection, if there is one, whose split records let a repeated edit reuse the same run
 * objects. Text runs widen by character spacing per unit, white runs by word spacing once per run.
 */
#include "zarto/doc/core/text/AsciiToken.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/AbsTokenSplitRecord.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zarto/sys/util/Utf.h"

namespace zarto::doc::core {

namespace {

// Slack for comparing positions, so that a point which misses an edge or a middle by rounding
// alone still counts as lying on it.
constexpr double kTolerance = 1e-11;

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Between the two units of a surrogate pair.
bool insidePair(const std::u16string& s, int32_t offset) {
    // Offset 0 and the text's end are never inside a pair; ruling them out also keeps both reads
    // below within the text.
    if (offset <= 0 || offset >= static_cast<int32_t>(s.size())) return false;
    return isHigh(s[static_cast<size_t>(offset - 1)]) && isLow(s[static_cast<size_t>(offset)]);
}

// The units of the character that starts at offset: 2 for a pair, else 1.
int32_t unitsAt(const std::u16string& s, int32_t offset) {
    // A high unit without its low unit counts as one character, and so does an offset at the end
    // of the text, so callers that may hold an empty run limit the answer to its length.
    const auto i = static_cast<size_t>(offset);
    return i + 1 < s.size() && isHigh(s[i]) && isLow(s[i + 1]) ? 2 : 1;
}

// Null for a missing tile and for one that is not a token, which is how the caret steps notice
// that the chain has ended.
AbsToken* tokenAt(Tile* t) { return t && t->isToken() ? static_cast<AbsToken*>(t) : nullptr; }

}  // namespace

Ref<const TextStyle> AsciiToken::unsetStyle() { return FragmentStyle::nullStyle(); }

// In a text of one letter, a pair and another letter, offset 2 lies inside the pair: snapForward
// answers 3 and snapBack 1. Other offsets come back unchanged.
int32_t AsciiToken::snapForward(const std::u16string& text, int32_t offset) {
    return insidePair(text, offset) ? offset + 1 : offset;
}

int32_t AsciiToken::snapBack(const std::u16string& text, int32_t offset) {
    return insidePair(text, offset) ? offset - 1 : offset;
}

Ref<VisibleToken> AsciiToken::subToken(int32_t a, int32_t b) {
    // The range is clamped, with b never below a, so a reversed or empty range answers null and
    // callers must expect that. The piece names this run's parent, so it can find the line, but it
    // is not in the line's token list and has no neighbours.
    a = std::clamp(a, 0, length());
    b = std::clamp(b, a, length());
    if (a == b) return nullptr;
    Ref<AsciiToken> sub = newInstance(text_.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)), textStyle());
    sub->parent(parent());
    return sub;
}

void AsciiToken::textStyle33(Ref<const Style> style) {
    // A null style fails the cast too and throws like a style of another type.
    auto* s = dynamic_cast<const TextStyle*>(style.get());
    if (!s) throw sys::util::TypeError("AsciiToken::textStyle33");
    textStyle(refCast<const TextStyle>(style));
}

Ref<const TextStyle> AsciiToken::nullStyle() const { return FragmentStyle::nullStyle(); }

const DocElement* AsciiToken::parentStyle() const { return paragHolder(); }

double AsciiToken::wPSpaceDyna(const Cell& cell) const { return wDirect(Transform::measureTransform(), cell); }

double AsciiToken::charSpace() const {
    const double cs = charSpaceMeasured();
    return cs == TextStyle::CHAR_SPACE_UNSET ? 0.0 : cs;
}

double AsciiToken::wordSpace() const {
    const double ws = wordSpaceMeasured();
    return ws == TextStyle::WORD_SPACE_UNSET ? 0.0 : ws;
}

// --- caret geometry ---------------------------------------------------------

double AsciiToken::subTokenWidth(int32_t k) const {
    // The distance from the run's left edge to the boundary behind its first k units. The piece's
    // width gets k - 0.5 character spacings added: for k = 3 and a spacing of 2 that is 5.
    if (k <= 0) return 0.0;
    Ref<VisibleToken> sub = const_cast<AsciiToken*>(this)->subToken(0, k);
    if (!sub) return 0.0;
    // Measured where the run stands: after the run's previous tile, so a
    // white piece takes the justification share as the run does.
    sub->prevField(prev());
    sub->setMetrics();
    sub->cacheSelf();
    const double w = sub->edgeW();
    // The previous link was only borrowed for measuring; the neighbour's own next link still names
    // this run.
    sub->prevField(nullptr);
    return w + (k - 0.5) * charSpace();
}

double AsciiToken::locToPixMidPoint(int32_t k) const {
    if (k <= 0) return 0.0;
    if (k > length()) return edgeW();
    // The middle between the boundaries on either side of unit k: if they lie at 10 and 16, the
    // answer is 13.
    return (subTokenWidth(k - 1) + subTokenWidth(k)) / 2.0;
}

int32_t AsciiToken::pixToLocForm(double x) const {
    // Left of the run the caret goes before its first character.
    if (x < -kTolerance) return 0;
    const int32_t n = length();
    if (n == 0) return 0;
    // The middles of the characters, each a surrogate pair or one unit: a
    // point between the middles of two characters takes the boundary between them.
    int32_t start = 0;
    double before = 0.0;  // subTokenWidth at start
    while (start < n) {
        const int32_t end = start + unitsAt(text_, start);
        const double after = subTokenWidth(end);
        const double mid = (before + after) / 2.0;
        // A point exactly on a middle goes to the boundary before the character. With boundaries
        // at 0, 10 and 18 the middles are 5 and 14, so x = 14 answers 1 and x = 15 falls through
        // to 2, the run's end.
        if (x <= mid + kTolerance) return start;
        start = end;
        before = after;
    }
    return n;
}

int32_t AsciiToken::getLargestIndex() const {
    const int32_t n = length();
    const int32_t first = unitsAt(text_, 0);
    // Too short to search: two single units are cut after the first, while a lone surrogate pair
    // answers 2, its full length, so that cut leaves it whole.
    if (n < 3) return std::min(first, n);
    const AbsLine* l = line();
    const double right = l ? l->x2Dyna() : 0.0;
    const double start = prev() ? prev()->x2Dyna() : 0.0;
    // Tries the longest piece first and starts at n - 1, so at least one unit stays behind the
    // cut. With the line ending at 100, the previous tile at 70 and five characters 10 wide each,
    // 4 would reach 110 and 3 just fits at 100. If nothing fits, the first character is answered
    // all the same, so a cut of a longer run still makes progress.
    for (int32_t i = n - 1; i >= 2; --i) {
        // subToken does not snap its range, so an index inside a pair has to be skipped here.
        if (insidePair(text_, i)) continue;
        Ref<VisibleToken> sub = const_cast<AsciiToken*>(this)->subToken(0, i);
        if (sub->wDirect(Transform::measureTransform()) + start <= right) return std::max(i, first);
    }
    return first;
}

// --- cursor -----------------------------------------------------------------

void AsciiToken::enterLeftChar(TokenRef& ref, int32_t n) { ref.set(this, snapForward(text_, std::min(n, length()))); }

// Steps from the left snap forward: entering a run that begins with a surrogate pair with n = 1
// lands at 2, behind the whole character. Snapping back would leave the caret at 0.
void AsciiToken::enterLeftCursor(TokenRef& ref, int32_t n) { ref.set(this, snapForward(text_, std::min(n, length()))); }

// Steps from the right snap back: in a run of 4 units that ends in a pair, n = 1 gives 3, which
// becomes 2.
void AsciiToken::enterRightChar(TokenRef& ref, int32_t n) { ref.set(this, snapBack(text_, std::max(0, length() - n))); }

void AsciiToken::enterRightCursor(TokenRef& ref, int32_t n) {
    ref.set(this, snapBack(text_, std::max(0, length() - n)));
}

void AsciiToken::leftCursor(TokenRef& ref) {
    if (ref.offset() > 0) {
        ref.set(this, snapBack(text_, ref.offset() - 1));
    } else if (AbsToken* p = tokenAt(prev())) {
        // Enters with a count of 1, not 0: the right edge of the previous token is the place where
        // the caret already stands, so 0 would not move it. Where no token precedes, the reference
        // stays as it is.
        p->enterRightCursor(ref, 1);
    }
}

void AsciiToken::rightCursor(TokenRef& ref) {
    if (ref.offset() < length()) {
        ref.set(this, snapForward(text_, ref.offset() + 1));
    } else if (AbsToken* n = tokenAt(next().get())) {
        n->enterLeftCursor(ref, 1);
    }
}

bool AsciiToken::canLeftKey(const TokenRef& ref) const {
    if (ref.offset() > 0) return true;
    // At the run's left edge a step needs a visible token before it that is not the one marked
    // isFirst.
    const VisibleToken* p = prevVisToken();
    return p && !p->isFirst();
}

bool AsciiToken::canRightKey(const TokenRef& ref) const { return ref.offset() < length() || nextVisToken(); }

bool AsciiToken::refOnLeftEdge(const TokenRef& ref) const { return ref.token() == this && ref.offset() == 0; }

bool AsciiToken::refOnRightEdge(const TokenRef& ref) const { return ref.token() == this && ref.offset() == length(); }

void AsciiToken::upCursor(TokenRef& refA, TokenRef& refB) {
    AbsLine* l = line();
    AbsLine* above = l ? l->prevLine() : nullptr;
    if (!above) return;
    // The column comes from refA alone, and the line above then places both references at that x.
    // Without a line above, both stay untouched.
    above->upKey(edgeX() + subTokenWidth(refA.offset()), refA, refB);
}

void AsciiToken::downCursor(TokenRef& refA, TokenRef& refB) {
    AbsLine* l = line();
    AbsLine* below = l ? l->nextLine() : nullptr;
    if (!below) return;
    below->downKey(edgeX() + subTokenWidth(refA.offset()), refA, refB);
}

void AsciiToken::takeCursorAtFormat(TokenRef& ref, double x, double y) {
    // The inverse transform takes the point from form to line coordinates; taking off edgeX then
    // makes it relative to the run, as pixToLocForm expects.
    const PointDouble p = stackFormYesRotation().currentInverse().apply(x, y);
    ref.set(this, pixToLocForm(p.x() - edgeX()));
}

void AsciiToken::takeCursorAtLineFormat(TokenRef& ref, double x) { ref.set(this, pixToLocForm(x - edgeX())); }

// --- editing ----------------------------------------------------------------

Ref<AbsTokenSplitRecord> AsciiToken::split(int32_t index, TwoTokenRef* selection) {
    return cut(index, selection, true);
}

// The common way of split and breakup. With takeApart set, a run that the selection knows from an
// earlier record may first be replaced by that record's pieces; breakup does without this and cuts
// the run itself.
Ref<AbsTokenSplitRecord> AsciiToken::cut(int32_t index, TwoTokenRef* selection, bool takeApart) {
    // A cut never falls inside a surrogate pair.
    index = snapBack(text_, std::clamp(index, 0, length()));
    // Tested after the snap, because snapping can turn an inner index into an edge: index 1 in a
    // lone surrogate pair becomes 0. At an edge there is no text to divide, so the base class
    // answers.
    if (index == 0 || index == length()) return VisibleToken::split(index, selection);
    AbsLine* l = line();
    if (!l) throw sys::util::InvalidArgument("AsciiToken::split: the run is in no line");
    Ref<RealTokenSplitRecord> record;
    if (selection) {
        record = Ref<RealTokenSplitRecord>(selection->findTokenSplitRecord(this, index));
        // Runs that stand in a line already cannot go in a second time.
        if (record && (record->leftToken()->line() || record->rightToken()->line())) record = nullptr;
        // A run the selection's edits joined (or cut) elsewhere is taken back
        // into the very runs of that record first, and the one that holds the
        // index is cut: cutting it afresh would leave runs no record knows,
        // and a later join or an undo of the earlier edit would no longer
        // find the runs it put in.
        if (!record && takeApart)
            if (RealTokenSplitRecord* earlier = selection->findTokenSplitRecord(this)) {
                const int32_t at = earlier->cutIndex();
                VisibleToken& left = *earlier->leftToken();
                VisibleToken& right = *earlier->rightToken();
                putPieces(*l, left, right, at, selection);
                // putPieces has taken this run out of the line, so the cut goes on in a piece,
                // with the index counted from that piece's start. After an earlier cut at 5, index
                // 7 becomes 2 in the right piece, and index 5 becomes its left edge.
                return index < at ? left.split(index, selection) : right.split(index - at, selection);
            }
    }
    if (!record) {
        const auto i = static_cast<size_t>(index);
        Ref<VisibleToken> left = newInstance(text_.substr(0, i), textStyle());
        Ref<VisibleToken> right = newInstance(text_.substr(i), textStyle());
        // The record holds this run as well as the pieces, so the run outlives its removal from
        // the line and merg can put the same object back.
        record = makeRef<RealTokenSplitRecord>(left, right, makeRef<SeparatorToken>(), Ref<VisibleToken>(this), index);
        if (selection) selection->addSplitRecord(record);
    }
    putPieces(*l, *record->leftToken(), *record->rightToken(), index, selection);
    return record;
}

void AsciiToken::putPieces(AbsLine& l, VisibleToken& left, VisibleToken& right, int32_t index, TwoTokenRef* selection) {
    // Holds the run until the selection has been told, since deleteSelf may drop the last other
    // reference to it.
    Ref<AsciiToken> keep(this);
    // Both pieces go in before this run, left first, which gives left, right, run; removing the
    // run then leaves the pieces in reading order. The run must still be in the line while it
    // serves as the place to insert.
    l.insertBefore(*this, Ref<AbsToken>(&left));
    l.insertBefore(*this, Ref<AbsToken>(&right));
    left.setMetrics();
    right.setMetrics();
    deleteSelf();
    if (selection) selection->tokenSplit(*this, index, left, right);
}

Ref<AbsTokenSplitRecord> AsciiToken::breakup(TwoTokenRef* selection) {
    return cut(getLargestIndex(), selection, false);
}

Ref<VisibleToken> AsciiToken::merg(TwoTokenRef* selection) {
    // The walk back can cross into an earlier line, so the joined run goes into the line of the
    // run before, not necessarily into this one's. The cast below needs canMergWith to accept
    // character runs only.
    VisibleToken* before = prevVisToken();
    if (!before || !canMergWith(*before)) return nullptr;
    auto& p = static_cast<AsciiToken&>(*before);
    AbsLine* pl = p.line();
    if (!pl) return nullptr;
    Ref<VisibleToken> joined;
    // If the two runs are the pieces of a recorded cut, the run that was cut goes back in, unless
    // it already stands in a line.
    if (selection)
        if (RealTokenSplitRecord* r = selection->findTokenSplitRecord(&p, this))
            if (!r->cutToken()->line()) joined = Ref<VisibleToken>(r->cutToken());
    if (!joined) {
        // A new joined run takes the style of this run, the right one. It is recorded as a cut of
        // the joined run at the left run's length: "he" and "llo" give "hello" with index 2, so a
        // later split there finds these two runs again.
        joined = newInstance(p.text_ + text_, textStyle());
        if (selection)
            selection->addSplitRecord(makeRef<RealTokenSplitRecord>(Ref<VisibleToken>(&p), Ref<VisibleToken>(this),
                                                                    makeRef<SeparatorToken>(), joined, p.length()));
    }
    // Both old runs are still handed to tokenSubsumed after they have left their lines, so they
    // are held until then.
    Ref<AsciiToken> keepLeft(&p);
    Ref<AsciiToken> keepRight(this);
    pl->insertBefore(p, joined);
    joined->setMetrics();
    joined->cacheSelf();
    p.deleteSelf();
    deleteSelf();
    if (selection) selection->tokenSubsumed(*joined, p, *this);
    return joined;
}

// --- layout -----------------------------------------------------------------

bool AsciiToken::hasRoom() const {
    auto* l = dynamic_cast<const VisibleLine*>(line());
    // A run in no line, or in one that is not a VisibleLine, has no limit to meet and counts as
    // having room.
    return !l || l->hasRoomDyna(*this);
}

double AsciiToken::minBreakableWidth(const Cell& cell) const {
    // The narrowest piece a cut can leave is the first character, with both units of a surrogate
    // pair; an empty run answers 0.
    Ref<VisibleToken> first = const_cast<AsciiToken*>(this)->subToken(0, unitsAt(text_, 0));
    return first ? first->wDirect(Transform::measureTransform(), cell) : 0.0;
}

bool AsciiToken::sameSpanAs(const VisibleToken& other) const {
    if (!other.isAsciiToken() || other.isExp()) return false;
    const TextStyle* a = textStyle().get();
    const TextStyle* b = other.textStyle().get();
    // Two runs without a style pass here as well; a single missing style is a mismatch.
    if (a == b) return true;  // mostly one interned style
    if (!a || !b) return false;
    return a->equals(*b);
}

VisibleToken* AsciiToken::appendSpanRun(std::u16string& out, const VisibleToken* stop) const {
    // Appends this run and the runs behind it as long as the style matches, and returns the first
    // visible token not taken, or null at the chain's end. stop itself is not appended. As
    // nextVisToken passes over pads, a span can go on across lines. The cast in the loop needs
    // ChainKind::run to mark only AsciiToken objects.
    out += text_;
    const TextStyle* a = textStyle().get();
    VisibleToken* t = nextVisToken();
    // A run, no field: what sameSpanAs asks of the other token first.
    while (t != nullptr && t != stop && t->chainKind() == ChainKind::run) {
        const TextStyle* b = t->textStyle().get();
        if (a != b && (!a || !b || !a->equals(*b))) break;
        out += static_cast<const AsciiToken*>(t)->text_;
        t = t->nextVisToken();
    }
    return t;
}

void AsciiToken::setCloneValues(const CoreComponent& source) {
    // The type is checked before anything is copied, so a wrong source throws and leaves this run
    // unchanged.
    auto* src = dynamic_cast<const AsciiToken*>(&source);
    if (!src) throw sys::util::TypeError("AsciiToken::setCloneValues");
    VisibleToken::setCloneValues(source);
    text_ = src->text_;
}

void AsciiToken::printMid(sys::util::TabbedStream& s) const {
    s.write("[");
    s.write(sys::util::Utf::toUtf8(text_));
    s.write("]");
}

// --- the kinds --------------------------------------------------------------

double BlackToken::locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const {
    const std::vector<double> pos = gc.grphyPositions(const_cast<BlackToken&>(*this), edgeW());
    if (pos.empty()) return 0.0;
    const auto i = static_cast<size_t>(std::clamp<int32_t>(offset, 0, static_cast<int32_t>(pos.size()) - 1));
    // Between two characters the caret stands in the middle of the spacing gap.
    if (offset >= 1 && offset < length()) return pos[i] - charSpace() / 2.0;
    return pos[i];
}

bool TextToken::canGroupWith(const Tile& other) const {
    return other.isToken() && static_cast<const AbsToken&>(other).isTextToken();
}

Ref<TokenGroup> TextToken::group() { return TokenGroup::newTokenGroupLocal(this); }

Ref<TokenGroup> TextToken::groupPullUp() { return TokenGroup::newTokenGroupPullUp(this); }

// Needs more than one whole character: a lone surrogate pair has length 2 but cannot be cut.
bool TextToken::isBreakable() const { return length() > unitsAt(text(), 0); }

double TextToken::wPSpaceDyna() const { return spaced(widthAndSpacing()); }

double TextToken::spaced(const Spaced& m) const {
    // The run's own count of units (its length), read without a virtual call:
    // each word of an opened book is spaced this way.
    const auto units = static_cast<int32_t>(text().size());
    // Every unit carries the spacing, the last one too: a width of 30 with 5 units and a spacing
    // of 2 gives 40. A surrogate pair counts twice.
    return m.width + units * (m.charSpace == TextStyle::CHAR_SPACE_UNSET ? 0.0 : m.charSpace);
}

VisibleToken::LineMeasures TextToken::lineMeasuresUnder(const LineKey& line) const {
    const RunMeasures m = runMeasuresUnder(line, text());
    // The closing false says that a text run takes no justification share; white runs answer
    // takesShare() in its place.
    return {m.height, m.ascent, spaced(m.spaced), false};
}

void TextToken::paintText(sys::central::AbsGraphicContext& gc, const RectDouble&) {
    const AbsLine* l = line();
    // The ascent is the line's, not the run's, so all runs of a line are drawn with the same
    // value. It is read from the cache, so the line has to be measured before it is painted.
    const double ascent = l && l->isVisibleLine() ? static_cast<const VisibleLine*>(l)->ascentCached() : 0.0;
    const supp::ZrtColor color = fontColorInherited().value_or(supp::ZrtColor(0, 0, 0, 255));
    gc.drawString(text(), edgeRect(), *this, color, ascent);
}

Ref<AsciiToken> TextToken::newInstance(std::u16string text, Ref<const TextStyle> style) const {
    return makeRef<TextToken>(std::move(text), std::move(style));
}

bool WhiteToken::canGroupWith(const Tile& other) const {
    return other.isToken() && static_cast<const AbsToken&>(other).isSpaceToken();
}

Ref<TokenGroup> WhiteToken::group2() { return TokenGroup::newTokenGroupLocal(this); }

namespace {
// The pair of a white group and the group of the token before it.
Ref<TokenPair> pairEndingIn(Ref<TokenGroup> space) {
    // The first half of the pair is the group of the token in front of the white group, or an
    // empty group where no token stands there.
    Tile* before = space->prevToken();
    Ref<TokenGroup> text =
        before && before->isToken() ? static_cast<AbsToken*>(before)->group() : makeRef<TokenGroup>();
    return makeRef<TokenPair>(std::move(text), std::move(space));
}
}  // namespace

Ref<TokenPair> WhiteToken::pairPullUp() { return pairEndingIn(TokenGroup::newTokenGroupLocal(this)); }

Ref<TokenPair> WhiteToken::pairPushDown() {
    // Starts from the first token of the group when there is one, where pairPullUp starts from
    // this run itself.
    VisibleToken* f = firstInGroup();
    return pairEndingIn(f ? f->group2() : group2());
}

void WhiteToken::paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {
    if (!rangePainted(gc)) return;
    AsciiToken::paint(gc, clip);
}

double WhiteToken::wPSpaceDyna() const { return spaced(widthAndSpacing()); }

double WhiteToken::spaced(const Spaced& m) const {
    // Word spacing is added once for the whole run, however many blanks it holds, and character
    // spacing not at all: a width of 12 with a word spacing of 4 gives 16.
    return m.width + (m.wordSpace == TextStyle::WORD_SPACE_UNSET ? 0.0 : m.wordSpace);
}

double WhiteToken::wPSpacePJustifyDyna() const { return withJustifyShare(wPSpaceDyna()); }

VisibleToken::LineMeasures WhiteToken::lineMeasuresUnder(const LineKey& line) const {
    // Asked by a visible line's walk over its tokens, so the share is the line's.
    const RunMeasures m = runMeasuresUnder(line, text());
    return {m.height, m.ascent, spaced(m.spaced), takesShare()};
}

bool WhiteToken::takesShare() const {
    // The share goes to the white run directly behind a black token, so a further white run behind
    // this one does not widen the same gap again. The answer depends on the previous link, which
    // is why subTokenWidth lends it to its pieces.
    const Tile* p = prev();
    return p && p->chainKind() >= ChainKind::token && static_cast<const AbsToken*>(p)->isBlackToken();
}

double WhiteToken::withJustifyShare(double w) const {
    if (!takesShare()) return w;
    const AbsLine* l = line();
    // Only a visible line has a share to give: a width of 4 with a share of 3 gives 7, and
    // elsewhere the width stays 4.
    return l && l->isVisibleLine() ? w + static_cast<const VisibleLine*>(l)->extraJustifySpaceDyna() : w;
}

double WhiteToken::locToPixDispToForm(int32_t offset, sys::central::AbsGraphicContext& gc) const {
    const std::vector<double> pos = gc.grphyPositions(const_cast<WhiteToken&>(*this), edgeW());
    if (pos.empty()) return 0.0;
    // The position is used as it is, without the half spacing that a black run takes off between
    // two characters; offsets beyond the list are clamped to its ends.
    return pos[static_cast<size_t>(std::clamp<int32_t>(offset, 0, static_cast<int32_t>(pos.size()) - 1))];
}

Ref<AsciiToken> WhiteToken::newInstance(std::u16string text, Ref<const TextStyle> style) const {
    return makeRef<WhiteToken>(std::move(text), std::move(style));
}

}  // namespace zarto::doc::core
