#include "zarto/tool/sel/TextSelection.h"

#include <tuple>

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

void TextSelection::cursorOn() {
    if (isMerged()) cursor_.on(win());
}

void TextSelection::boundToken(VisibleToken* token) { boundToken_ = Ref<VisibleToken>(token); }

void TextSelection::packet(Ref<doc::core::TokenPacket> packet) { packet_ = std::move(packet); }

VisibleToken* TextSelection::singleToken() const { return isMerged() ? refA().token() : nullptr; }

void TextSelection::postExec() {
    // The console's editor would be unloaded from an old expression field and
    // loaded with a new one here; the slot is set before the next change.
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
    if (typed == u'\r' || typed == u'\n') return typeToken(makeRef<doc::core::CarriageReturn>());
    // Typed text continues the style of the run the caret is in; elsewhere
    // it takes everything from its paragraph.
    Ref<const doc::core::TextStyle> style;
    if (auto* run = dynamic_cast<doc::core::AsciiToken*>(firstToken())) style = run->textStyle();
    const std::u16string text(1, typed);
    if (doc::core::TextStream::isWhiteSpace(typed)) {
        if (typed != u'\t' && typed != u' ' && typed < 0x20) return;  // other control keys type nothing
        return typeToken(makeRef<doc::core::WhiteToken>(text, std::move(style)));
    }
    if (typed < 0x20 || typed == 0x7f) return;
    typeToken(makeRef<doc::core::TextToken>(text, std::move(style)));
}

void TextSelection::enter(const KeyEvent& e) { keyPressed(u'\n', e); }

void TextSelection::deleteKey() {
    if (!isMerged())
        record(rangeTip_->deleteTextOperation());
    else if (canRightKey())
        record(rangeTip_->deleteCharOperation());
}

void TextSelection::backspace(const KeyEvent&) {
    if (!isMerged())
        record(rangeTip_->deleteTextOperation());
    else if (canLeftKey())
        record(rangeTip_->backspaceCharOperation());
}

void TextSelection::cutAction() {
    if (!isMerged()) record(rangeTip_->deleteTextOperation());
}

void TextSelection::pasteText(Ref<doc::core::TokenPacket> packet) {
    if (!canType()) return;
    replaceRange(caretTip_->insertTextOperation(std::move(packet)));
}

bool TextSelection::canLeftKey() const {
    const TokenRef& r = firstRef();
    return r.token() && r.token()->canLeftKey(r);
}

bool TextSelection::canRightKey() const {
    const TokenRef& r = lastRef();
    return r.token() && r.token()->canRightKey(r);
}

bool TextSelection::canUpKey() const { return refA().token() && refA().token()->canUpKey(); }

bool TextSelection::canDownKey() const { return refA().token() && refA().token()->canDownKey(); }

void TextSelection::repaint() { activeTextTip().repaint(); }

std::unique_ptr<sys::actions::AbsActionAgent> TextSelection::styleAgent(int32_t level) const {
    return activeTextTip().styleAgent(level);
}

void TextSelection::shift33(doc::core::TwoTokenRef* selection) { activeTextTip().shift33(selection); }

}  // namespace zarto::tool::sel
