#pragma once
// Every token of a line: text, white space, breaks, fields and pads. The
// token chain runs through the tokens of every line in turn and on across
// chained canvases; the walks along it, the order of two tokens and the kind
// tests live here.
#include <cstdint>

#include "zarto/doc/core/text/Tile.h"
#include "zarto/doc/core/text/TokenGroup.h"

namespace zarto::doc::core {

class AbsLine;
class ParagToken;
class TokenRef;
class VisibleToken;

class AbsToken : public Tile {
public:
    bool isToken() const override { return true; }

    // The caret enters from the left (right) n characters from that edge.
    virtual void enterLeftCursor(TokenRef& ref, int32_t n) = 0;
    virtual void enterRightCursor(TokenRef& ref, int32_t n) = 0;
    // A character step from the right, n characters from the right edge.
    virtual void enterRightChar(TokenRef& ref, int32_t n) = 0;
    // The token was hit at a point in form coordinates (x in line coordinates).
    virtual void takeCursorAtFormat(TokenRef& ref, double x, double y) = 0;
    virtual void takeCursorAtLineFormat(TokenRef& ref, double x) = 0;

    // Reflow units: empty groups unless a kind takes part in reflow.
    virtual Ref<TokenGroup> group();
    virtual Ref<TokenGroup> group2();
    virtual Ref<TokenGroup> groupPullUp() { return group(); }
    // The pair that reflow may pull up behind this token: the pull-up pair of
    // the next visible token, or none at the chain's end.
    Ref<TokenPair> nextPair() const;

    // Inserts the token before `before` in the line, registers its named
    // values with the package and sets its metrics.
    virtual void insertYourselfBefore(AbsToken& before, AbsLine& line);
    // Keeps nothing here; kinds that hold metrics refresh them.
    virtual void setMetrics() {}

    // Kind tests.
    virtual bool isBlackToken() const { return false; }
    virtual bool isCR() const { return false; }
    virtual bool isFirst() const { return false; }
    virtual bool isParag() const { return false; }
    virtual bool isSeparator() const { return false; }
    virtual bool isSpaceToken() const { return false; }
    virtual bool isTextToken() const { return false; }
    virtual bool isVisibleToken() const = 0;

    // Walks along the chain, across lines and canvases. They run as loops:
    // a long text must not deepen the stack.
    // The nearest following (preceding) visible token, or none at the end.
    VisibleToken* nextVisToken() const;
    VisibleToken* prevVisToken() const;
    // The first paragraph token after this one, or none.
    ParagToken* nextParagHolder() const;
    // This token when it ends the search, else the walk goes on past it.
    virtual ParagToken* privateNextParagHolder() const;
    // The search from this token on: the first token that ends it.
    static ParagToken* paragHolderFrom(const Tile* from);

    // True when this token is the other or comes before it in the chain.
    bool proceeds(const AbsToken& other) const;
    // The characters in the line before this token.
    int32_t charsBeforeMe() const;

    // The line holding the token.
    AbsLine* line() const;
    // Tokens span the full height of their line.
    double yDyna() const override { return 0.0; }
    double y2Dyna() const override;

private:
    [[no_unique_address]] ChainKindMark<ChainKind::token> chainKindMark_{this};
};

}  // namespace zarto::doc::core
