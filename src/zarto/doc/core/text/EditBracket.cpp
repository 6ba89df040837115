#include "zarto/doc/core/text/EditBracket.h"

#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/TokenRef.h"
#include "zarto/doc/core/text/TwoTokenRef.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/util/Errors.h"

namespace zarto::doc::core {

namespace {
AbsLine* lineOf(Tile& t) { return static_cast<AbsToken&>(t).line(); }
}  // namespace

EditBracket::EditBracket(TwoTokenRef& selection) {
    // Cutting the first end may replace the token the second end stands on;
    // the selection's cut keeps both of its ends on the right characters.
    const bool aFirst = &selection.firstRef() == &selection.refA();
    TokenRef& a = aFirst ? selection.refA() : selection.refB();
    TokenRef& b = aFirst ? selection.refB() : selection.refA();
    // Asked before anything is cut: an edit that cannot be made changes nothing.
    for (const TokenRef* r : {&a, &b})
        if (!r->token() || !r->token()->line()) throw sys::util::InvalidArgument("EditBracket: a cut outside a line");
    first_ = a.split(&selection);
    second_ = b.split(&selection);
    place();
}

EditBracket::~EditBracket() {
    if (open_) close();
}

void EditBracket::place() {
    if (!first_ || !second_ || !first_->left() || !second_->right())
        throw sys::util::InvalidArgument("EditBracket: a cut outside a line");
    AbsLine* leftLine = lineOf(*first_->left());
    AbsLine* rightLine = lineOf(*second_->right());
    if (!leftLine || !rightLine) throw sys::util::InvalidArgument("EditBracket: a cut outside a line");
    leftLine->addAfter(*first_->left(), Ref<AbsToken>(first_->separator()));
    second_->separator()->insertYourselfBefore(static_cast<AbsToken&>(*second_->right()), *rightLine);
    open_ = true;
}

void EditBracket::insert(TokenPacket& packet) {
    SeparatorToken& end = *second_->separator();
    for (const Ref<VisibleToken>& t : packet.tokens()) {
        AbsLine* l = end.line();
        if (!l) break;
        t->insertYourselfBefore(end, *l);
        t->setMetrics();
    }
    packet.tokens().clear();
}

Ref<TokenPacket> EditBracket::remove() {
    auto removed = makeRef<TokenPacket>();
    SeparatorToken* end = second_->separator();
    CorePackage* package = end->pack();
    // A removal can take the emptied line with its pads out of the chain, so
    // after each one the walk asks again from the last token it kept (pads are
    // never kept: they leave with their line).
    Tile* kept = first_->separator();
    Ref<Tile> t = kept->next();
    while (t && t.get() != end) {
        auto& token = static_cast<AbsToken&>(*t);
        if (token.isVisibleToken() && !token.isFirst()) {
            Ref<VisibleToken> v(static_cast<VisibleToken*>(&token));
            if (package) v->removeYourExp(*package);
            v->deleteSelf();
            removed->add(std::move(v));
            t = kept->next();
        } else {
            if (!t->isPad()) kept = t.get();
            t = t->next();
        }
    }
    return removed;
}

void EditBracket::close() {
    open_ = false;
    for (const Ref<AbsTokenSplitRecord>& r : {first_, second_}) {
        SeparatorToken* s = r->separator();
        if (s && s->line()) s->deleteSelf();
    }
}

}  // namespace zarto::doc::core
