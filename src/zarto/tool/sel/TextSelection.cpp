#include "zarto/tool/sel/TextSelection.h"

#include <tuple>
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/tool/sel/Transfer.h"

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppConsole_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Security.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TextStream.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/core/AbsArrowOperation.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/AbsActionAgent.h"
#include "zarto/sys/central/AbsGraphicContext.h"
#include "zarto/tool/sel/TextHandler.h"
#include "zarto/tool/tip/ParagTip.h"
#include "zarto/tool/tip/SpanTip.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::tool::sel {

using doc::core::makeRef;
using doc::core::Ref;
using doc::core::TokenRef;
using doc::core::VisibleToken;

TextSelection::TextSelection() : caretTip_(makeRef<tip::ParagTip>()), rangeTip_(makeRef<tip::SpanTip>()) {
    caretTip_->setParentLink(this);
    rangeTip_->setParentLink(this);
}

TextSelection::TextSelection(VisibleToken& token, double x, double y) : TextSelection() {
    refA() = *TokenRef::newTokenSelection(token, x, y);
    refB() = *TokenRef::newTokenSelection(token, x, y);
}

TextSelection::~TextSelection() {
    // Operations may keep the tips beyond the selection.
    caretTip_->setParentLink(nullptr);
    rangeTip_->setParentLink(nullptr);
}

Ref<doc::core::CoreComponent> TextSelection::newClone() const { return makeRef<TextSelection>(); }

namespace {

TextSelection* currentSelection(const tip::Tool& tool) { return dynamic_cast<TextSelection*>(tool.currentTip()); }

// On a token that is no longer in a line of the document's text.
bool stranded(const TokenRef& r) {
    const VisibleToken* t = r.token();
    return t && (!t->line() || !t->pack());
}

}  // namespace

TextSelection::Places::Places(Moves* reverse) {
    if (reverse) {
        for (Moved& m : *reverse)
            if (m.selection->refA() == m.toA && m.selection->refB() == m.toB) reverse_.push_back(std::move(m));
        reverse->clear();
    }
    for (tip::Tool* tool = tip::Tool::firstLive(); tool; tool = tool->nextLive()) {
        TextSelection* s = currentSelection(*tool);
        if (!s) continue;
        Kept k{Ref<TextSelection>(s), {}, {}, s->refA(), s->refB()};
        for (auto [ref, end] : {std::pair{&s->refA(), &k.a}, std::pair{&s->refB(), &k.b}}) {
            end->place = makeRef<doc::core::TokenRefCache>(ref);
            end->place->cacheLoc();
            end->canvas = Ref<doc::core::TextCanvas>(end->place->canvas());
        }
        kept_.push_back(std::move(k));
    }
}

TextSelection::Places::~Places() = default;

namespace {

// A place the reverse step may go back to: in the text, within its token.
bool inText(const VisibleToken* t, int32_t offset) {
    return t && t->line() && t->pack() && offset >= 0 && offset <= t->length();
}
bool inText(const TokenRef& r) { return inText(r.token(), r.offset()); }

}  // namespace

TextSelection::Places::Moves TextSelection::Places::putBack(bool done) {
    Moves moves;
    for (Moved& m : reverse_) {
        if (!done) {
            moves.push_back(std::move(m));
        } else if (inText(m.fromA) && inText(m.fromB)) {
            m.selection->refA() = m.fromA;
            m.selection->refB() = m.fromB;
        } else {
            // The text is back, but in runs made anew (an undone typing joins
            // and reflows afresh): each end to its place in it, the same
            // character of the same line.
            for (auto [ref, from, place, canvas] :
                 {std::tuple{&m.selection->refA(), &m.fromA, m.placeA.get(), m.canvasA.get()},
                  std::tuple{&m.selection->refB(), &m.fromB, m.placeB.get(), m.canvasB.get()}}) {
                if (inText(*from)) {
                    *ref = *from;
                } else if (place && canvas && canvas->pack()) {
                    place->restoreLoc();
                    if (!stranded(*ref)) ref->token()->charToCursor(*ref);
                }
            }
        }
    }
    reverse_.clear();
    for (tip::Tool* tool = tip::Tool::firstLive(); tool; tool = tool->nextLive()) {
        TextSelection* s = currentSelection(*tool);
        if (!s || (!stranded(s->refA()) && !stranded(s->refB()))) continue;
        for (const Kept& k : kept_) {
            if (k.selection.get() != s) continue;
            for (auto [ref, end] : {std::pair{&s->refA(), &k.a}, std::pair{&s->refB(), &k.b}}) {
                if (!stranded(*ref) || !end->canvas || !end->canvas->pack()) continue;
                end->place->restoreLoc();
                if (!stranded(*ref)) ref->token()->charToCursor(*ref);
            }
            if (!stranded(s->refA()) && !stranded(s->refB()))
                moves.push_back({k.selection, k.fromA, k.fromB, s->refA(), s->refB(), k.a.place, k.b.place, k.a.canvas,
                                 k.b.canvas});
        }
        // Nowhere to go back to: the text left the document with its page or book.
        if (stranded(s->refA()) || stranded(s->refB())) tool->pop();
    }
    return moves;
}

TextSelection::Spot::Spot() = default;
TextSelection::Spot::~Spot() = default;
TextSelection::Spot::Spot(Spot&&) noexcept = default;
TextSelection::Spot& TextSelection::Spot::operator=(Spot&&) noexcept = default;

TextSelection::Spot::Spot(TextSelection& selection)
    : selection_(&selection),
      tokenA_(selection.refA().token()),
      tokenB_(selection.refB().token()),
      offsetA_(selection.refA().offset()),
      offsetB_(selection.refB().offset()) {
    a_ = makeRef<doc::core::TokenRefCache>(&selection.refA());
    b_ = makeRef<doc::core::TokenRefCache>(&selection.refB());
    a_->cacheLoc();
    b_->cacheLoc();
    canvasA_ = Ref<doc::core::TextCanvas>(a_->canvas());
    canvasB_ = Ref<doc::core::TextCanvas>(b_->canvas());
}

void TextSelection::Spot::putBack() const {
    if (!selection_) return;
    // The steps in between were all reversed: where the very tokens are back,
    // the ends go straight onto them, wherever they stand now.
    if (inText(tokenA_.get(), offsetA_) && inText(tokenB_.get(), offsetB_)) {
        selection_->refA().set(tokenA_.get(), offsetA_);
        selection_->refB().set(tokenB_.get(), offsetB_);
        return;
    }
    // Otherwise both ends from the one snapshot: an end left on its token may
    // stand at another character now that the tokens around it were joined anew.
    if (!stranded(selection_->refA()) && !stranded(selection_->refB())) return;
    for (auto [ref, place, canvas] : {std::tuple{&selection_->refA(), a_.get(), canvasA_.get()},
                                      std::tuple{&selection_->refB(), b_.get(), canvasB_.get()}}) {
        if (!canvas || !canvas->pack()) continue;
        place->restoreLoc();
        if (!stranded(*ref)) ref->token()->charToCursor(*ref);
    }
}

void TextSelection::cursorOff() { cursor_.off(win()); }

void TextSelection::cursorOn() { activeTextTip().cursorOn(cursor_); }

void TextSelection::boundToken(VisibleToken* token) { boundToken_ = Ref<VisibleToken>(token); }

void TextSelection::packet(Ref<doc::core::TokenPacket> packet) { packet_ = std::move(packet); }

VisibleToken* TextSelection::singleToken() const { return isMerged() ? refA().token() : nullptr; }

void TextSelection::postExec() {
    VisibleToken* now = singleToken();
    VisibleToken* before = boundToken_.get();
    if (now == before) return;
    if (before && before->isExp()) resetExpEditor();
    if (now && now->isExp()) setExpEditor(*now);
}

void TextSelection::setExpEditor(VisibleToken& token) {
    if (app::inter::AppConsole_I* c = console()) c->loadExpEditor(token);
}

void TextSelection::resetExpEditor() {
    if (app::inter::AppConsole_I* c = console()) {
        c->unloadEditor();
        c->unloadEditor2();
    }
}

void TextSelection::handler(std::unique_ptr<TextHandler> handler) { handler_ = std::move(handler); }

void TextSelection::gestureBusy(bool on) { gesture_ = on; }

void TextSelection::waitForCURSOR() const {
    // Nothing to wait for: a caret repaint runs to its end on this thread
    // before the next event, and sleeping here could never see it clear.
}

namespace {

// An end whose token stands in a line still in its canvas, in a cell. A
// line taken out of its canvas has no neighbours left (the canvas's list
// would still answer a place for it).
bool showable(const TokenRef& r) {
    VisibleToken* t = r.token();
    doc::core::AbsLine* line = t ? t->line() : nullptr;
    return line && line->prev() && line->next() && line->canvas() && t->cell();
}

// Sets a flag for its scope.
class FlagHold {
public:
    explicit FlagHold(bool& flag) : flag_(&flag) { *flag_ = true; }
    ~FlagHold() { *flag_ = false; }
    FlagHold(const FlagHold&) = delete;
    FlagHold& operator=(const FlagHold&) = delete;

private:
    bool* flag_;
};

}  // namespace

void TextSelection::repaintAndPaintCaret() {
    if (busy()) return;
    FlagHold hold(caretBusy_);
    if (!showable(refA()) || !showable(refB())) return;
    repaint();
    tip::Tool* t = tool();
    app::core::BookAdapter* adapter = t ? t->adapter() : nullptr;
    if (app::inter::AppBookPanel_I* panel = adapter ? adapter->bookPanel() : nullptr) panel->paintCanvas_FX();
}

void TextSelection::tick() { cursor_.tick(win()); }

void TextSelection::prePaint(GraphicContext& gc, const doc::core::RectDouble& area) {
    gc.twoRef(this);
    if (cursor_.visible() && isMerged()) caretTip_->prePaint(gc, area);
}

void TextSelection::postPaint(GraphicContext& gc) {
    gc.twoRef(nullptr);
    gc.caretToken(nullptr);
}

void TextSelection::loseFocus() {
    activeTextTip().loseFocus();
    refA().cacheLoc();
    refB().cacheLoc();
    focusLeft_ = true;
}

void TextSelection::takeFocus() {
    // Only places kept on leaving are looked up, and only for an end whose
    // token a reflow meanwhile took out of the text: an end still on its
    // token stands at its character already, and the undo steps that make
    // the selection current again put its ends back themselves.
    if (focusLeft_) {
        for (TokenRef* r : {&refA(), &refB()})
            if (stranded(*r)) {
                r->restoreLoc();
                if (!stranded(*r)) r->token()->charToCursor(*r);
            }
        focusLeft_ = false;
    }
    activeTextTip().takeFocus();
}

sys::actions::Tooltip* TextSelection::parentPrimaryTip() const {
    tip::Tool* t = tool();
    return t ? t->defaultTip() : nullptr;
}

void TextSelection::mouseDragged(const MouseEvent& e, double x, double y) {
    if (handler_) handler_->mouseDragged(e, x, y);
}

void TextSelection::mouseReleased(const MouseEvent& e, double x, double y) {
    if (handler_) handler_->mouseReleased(e, x, y);
}

void TextSelection::mouseClickedDouble(const MouseEvent&, double, double) {
    if (handler_) handler_->mouseClickedDouble();
}

void TextSelection::mouseClickedTriple(const MouseEvent&, double, double) {
    if (handler_) handler_->mouseClickedTriple();
}

namespace {

const doc::core::AppSecurity& modeOf(const sys::actions::Tooltip& tip) {
    const app::inter::AppMainWindow_I* w = tip.win();
    return w ? w->appSecurity() : *doc::core::AppSecurity::full();
}

}  // namespace

bool TextSelection::canEdit() const {
    if (modeOf(*this).unrestricted()) return true;
    VisibleToken* t = refA().token();
    doc::core::Cell* c = t ? t->cell() : nullptr;
    return c && c->rights().rightC();
}

bool TextSelection::canCursor() const {
    VisibleToken* t = refA().token();
    doc::core::Cell* c = t ? t->cell() : nullptr;
    return c && c->rights().rightB();
}

bool TextSelection::isDisplayableCharacter(char16_t c) {
    if (c == u'\n') return true;
    if (c <= 31 || (c >= 127 && c <= 159)) return false;
    if (c == 0xFFFF) return false;
    // The 16-bit code points that no Unicode block holds (Unicode 15.1),
    // then the block "Specials".
    struct Range {
        char16_t first, last;
    };
    static constexpr Range outsideEveryBlock[] = {{0x2FE0, 0x2FEF}, {0xFFF0, 0xFFFF}};
    for (const Range& r : outsideEveryBlock)
        if (c >= r.first && c <= r.last) return false;
    return true;
}

void TextSelection::nameEnterPressed(const std::string& name) {
    VisibleToken* token = refA().token();
    if (token && token->isExp()) {
        auto& field = static_cast<doc::core::ExpToken&>(*token);
        if (field.name() != name) record(makeRef<op::app::NameOperation>(*this, name, field));
    }
    cursorOn();
}

tip::TextTip& TextSelection::activeTextTip() const {
    if (isMerged()) return *caretTip_;
    return *rangeTip_;
}

void TextSelection::mergeFirst() {
    const TokenRef& first = firstRef();
    (&first == &refA() ? refB() : refA()) = first;
}

void TextSelection::mergeLast() {
    const TokenRef& last = lastRef();
    (&last == &refA() ? refB() : refA()) = last;
}

void TextSelection::charToCursor() {
    if (VisibleToken* t = refA().token()) t->charToCursor(refA());
    if (VisibleToken* t = refB().token()) t->charToCursor(refB());
}

void TextSelection::enterLeftAndRight(VisibleToken& first, VisibleToken& last) {
    first.enterLeftChar(refA(), 0);
    last.enterRightChar(refB(), 0);
}

void TextSelection::enterRightChar(doc::core::AbsToken& token) {
    token.enterRightChar(refA(), 0);
    token.enterRightChar(refB(), 0);
}

void TextSelection::leftCursor() {
    mergeFirst();
    if (VisibleToken* t = refA().token()) t->leftCursor(refA());
    refB() = refA();
}

void TextSelection::rightCursor() {
    mergeLast();
    if (VisibleToken* t = refA().token()) t->rightCursor(refA());
    refB() = refA();
}

void TextSelection::upCursor() {
    if (VisibleToken* t = refA().token()) t->upCursor(refA(), refB());
}

void TextSelection::downCursor() {
    if (VisibleToken* t = refA().token()) t->downCursor(refA(), refB());
}

void TextSelection::record(Ref<op::core::Operation> operation) {
    op::core::OperationsManager* m = opMan();
    if (m && operation) m->exec(std::move(operation));
}

void TextSelection::leftKey(const KeyEvent&) { record(makeRef<op::core::ArrowLeftOperation>(*this)); }

void TextSelection::rightKey(const KeyEvent&) { record(makeRef<op::core::ArrowRightOperation>(*this)); }

void TextSelection::upKey(const KeyEvent&) { record(makeRef<op::core::ArrowUpOperation>(*this)); }

void TextSelection::downKey(const KeyEvent&) { record(makeRef<op::core::ArrowDownOperation>(*this)); }

void TextSelection::replaceRange(Ref<op::core::CompositeOperation> edit) {
    if (!edit) return;
    auto whole = makeRef<op::core::CompositeOperation>(*this);
    if (!isMerged()) whole->add(rangeTip_->deleteTextOperation());
    whole->add(std::move(edit));
    record(std::move(whole));
}

void TextSelection::typeToken(Ref<VisibleToken> token) {
    if (!canType()) return;
    replaceRange(caretTip_->insertCharOperation(std::move(token)));
}

void TextSelection::keyPressed(char16_t typed, const KeyEvent&) {
    waitForCURSOR();
    BusyHold hold(*this);
    // The key table sends Enter, blanks and keypad keys unasked.
    if (!isDisplayableCharacter(typed) || !canType()) return;
    VisibleToken* at = firstToken();
    if (typed == u'\n') {
        // A new paragraph goes on in the formatting of the one it breaks.
        auto cr = makeRef<doc::core::CarriageReturn>();
        if (doc::core::ParagToken* p = at ? at->paragHolder() : nullptr) cr->textStyle(p->textStyle());
        return typeToken(std::move(cr));
    }
    // Typed text continues the style of the run the caret is in; elsewhere
    // it takes everything from its paragraph.
    Ref<const doc::core::TextStyle> style;
    if (auto* run = dynamic_cast<doc::core::AsciiToken*>(at)) style = run->textStyle();
    const std::u16string text(1, typed);
    if (doc::core::TextStream::isWhiteSpace(typed))
        return typeToken(makeRef<doc::core::WhiteToken>(text, std::move(style)));
    typeToken(makeRef<doc::core::TextToken>(text, std::move(style)));
}

void TextSelection::enter(const KeyEvent& e) { keyPressed(u'\n', e); }

void TextSelection::deleteKey() {
    waitForCURSOR();
    BusyHold hold(*this);
    // The end of the text has nothing after it; the opening token is never taken.
    if (!isMerged())
        record(rangeTip_->deleteTextOperation());
    else if (lastRef().token() && lastRef().token()->canRightKey(lastRef()))
        record(rangeTip_->deleteCharOperation());
}

void TextSelection::backspace(const KeyEvent&) {
    waitForCURSOR();
    BusyHold hold(*this);
    if (!isMerged())
        record(rangeTip_->deleteTextOperation());
    else if (firstRef().token() && firstRef().token()->canLeftKey(firstRef()))
        record(rangeTip_->backspaceCharOperation());
}

void TextSelection::cutAction() {
    if (isMerged() || !canCut()) return;
    record(rangeTip_->deleteTextOperation());
    sys::central::AbsClipboard* clip = clipboard();
    if (clip && packet_ && !packet_->isEmpty()) Transfer::putTextData(*clip, *packet_, oid());
}

void TextSelection::copyAction() {
    if (!canCopy()) return;
    Ref<doc::core::TokenPacket> run = buildPacket();
    sys::central::AbsClipboard* clip = clipboard();
    if (clip && !run->isEmpty()) Transfer::putTextData(*clip, *run, oid());
}

Ref<doc::core::TokenPacket> TextSelection::buildPacket() {
    auto out = makeRef<doc::core::TokenPacket>();
    packet(out);
    const TokenRef& e1 = firstRef();
    const TokenRef& e2 = lastRef();
    VisibleToken* s = e1.token();
    VisibleToken* t = e2.token();
    if (!s || !t) return out;
    const bool fromOpening = s->isFirst();
    if (fromOpening) s = s->nextVisToken();
    if (!s) return out;
    auto add = [&out](Ref<VisibleToken> piece) {
        if (piece && piece->length() != 0) out->add(std::move(piece));
    };
    if (s == t) {
        add(s->subToken(fromOpening ? 0 : e1.offset(), e2.offset()));
        return out;
    }
    add(fromOpening ? Ref<VisibleToken>(s) : s->subToken(e1.offset(), s->length()));
    for (VisibleToken* u = s->nextVisToken(); u && u != t && u->proceeds(*t); u = u->nextVisToken())
        add(Ref<VisibleToken>(u));
    add(t->subToken(0, e2.offset()));
    return out;
}

bool TextSelection::canPaste() const {
    const sys::central::AbsClipboard* clip = clipboard();
    return clip && (Tooltip::canPaste() || clip->canInputText()) && canEdit();
}

void TextSelection::pasteAction() {
    if (!canPaste()) return;
    if (clipboard()->canInputText())
        pasteTextOperation();
    else
        Tooltip::pasteAction();
}

void TextSelection::pasteTextOperation() {
    const sys::central::AbsClipboard* clip = clipboard();
    auto* factory = Transfer::factoryOf(*this);
    if (!clip || !factory || !clip->canInputText()) return;
    Ref<doc::core::TokenPacket> run = Transfer::getTextPacket(*clip, *factory);
    if (run && !run->isEmpty()) pasteText(std::move(run));
}

void TextSelection::pasteText(Ref<doc::core::TokenPacket> packet) {
    waitForCURSOR();
    BusyHold hold(*this);
    if (!canType()) return;
    replaceRange(caretTip_->insertTextOperation(std::move(packet)));
}

bool TextSelection::canLeftKey() const { return activeTextTip().canLeftKey() && canCursor(); }

bool TextSelection::canRightKey() const { return activeTextTip().canRightKey() && canCursor(); }

bool TextSelection::canUpKey() const { return activeTextTip().canUpKey() && canCursor(); }

bool TextSelection::canDownKey() const { return activeTextTip().canDownKey() && canCursor(); }

bool TextSelection::canDelete() const { return activeTextTip().canDelete() && canEdit(); }

bool TextSelection::canBackspace() const { return activeTextTip().canBackspace() && canEdit(); }

bool TextSelection::canCut() const { return activeTextTip().canCut() && canEdit(); }

bool TextSelection::canCopy() const { return activeTextTip().canCopy(); }

void TextSelection::repaint() { activeTextTip().repaint(); }

std::unique_ptr<sys::actions::AbsActionAgent> TextSelection::styleAgent(int32_t level) const {
    return activeTextTip().styleAgent(level);
}

void TextSelection::shift33(doc::core::TwoTokenRef* selection) {
    // A style change reflows here: a paragraph's new style reaches its lines
    // before the tips' stretch, so every canvas of the chain that the change
    // marked is walked, from the chain's first on. A text edit reflows
    // through its tip's own step instead.
    doc::core::VisibleToken* t = firstToken();
    doc::core::Cell* c = t ? t->cell() : nullptr;
    if (!c) return;
    // Lines that shrank may go back to the cells before: the one before, and
    // every empty one before that (a line taller than a cell passes it by).
    int32_t steps = 0;
    for (doc::core::Cell* p = c->prevCell(); p && p != c && steps < doc::core::Cell::kMaxChainWalk;
         p = p->prevCell(), ++steps) {
        doc::core::TextCanvas* canvas = p->textCanvas();
        if (!canvas) break;
        canvas->markChanged();
        if (canvas->topLine()->nextLine() != canvas->bottomLine()) break;
    }
    c->shift33(this);
}

}  // namespace zarto::tool::sel
