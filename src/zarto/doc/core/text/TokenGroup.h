#pragma once
// A run of neighbouring tokens that reflow moves and breaks as one unit (a
// word in one or more runs, a paragraph token, an expression field, a
// separator, or a run of white space). Groups are made anew for every
// decision and dropped at once: they hold plain pointers to tokens that stay
// in their lines.
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/object/Ref.h"

namespace zarto::doc::core {

class Tile;

class TokenGroup : public CoreComponent {
public:
    TokenGroup() = default;
    explicit TokenGroup(AbsToken* anchor) : anchor_(anchor) {}

    // The tokens t groups with around it, inside t's line (raw tile links
    // never cross a pad); empty when t does not group with its first.
    static Ref<TokenGroup> newTokenGroupLocal(VisibleToken* t);
    // The text tokens of t's word, gathered along the chain across lines and
    // canvases, so a word split over lines comes back whole.
    static Ref<TokenGroup> newTokenGroupPullUp(VisibleToken* t);
    static Ref<TokenGroup> newTokenGroupSingle(AbsToken* t);

    AbsToken* anchor() const { return anchor_; }
    std::vector<AbsToken*>& tokens() { return tokens_; }
    const std::vector<AbsToken*>& tokens() const { return tokens_; }
    bool isEmpty() const { return tokens_.empty(); }
    VisibleToken* first() const;
    VisibleToken* last() const;
    // The tile after the last token, and before the first; none for an empty group.
    Tile* nextToken() const;
    Tile* prevToken() const;

    // The widths with spacing of the tokens, added up.
    double wPlusDyna() const;
    // The tallest token as if standing in the cell, at least 0.
    double hMaxDyna(const Cell& cell) const;
    bool hasRoom() const;
    bool isBreakable() const;
    bool isMovable() const;
    bool canGroupWith(const Tile& t) const;

    bool canFitFullyIn(const VisibleLine& line) const;
    // The group continues the word that ends the line: joining it counts as fitting.
    bool canFitPartiallyIn(const VisibleLine& line) const;
    bool canFitIn(const VisibleLine& line) const { return canFitFullyIn(line) || canFitPartiallyIn(line); }
    bool canPullUpInto(const VisibleLine& line) const;

    // Each token to the start of the next line, the last first.
    void slideDownInScope(TwoTokenRef* selection);
    // Each token to the end of the line, the first first.
    void slideUpInScope(VisibleLine& line, TwoTokenRef* selection);
    // Splits a lone overflowing word: runs that end past the line move down
    // whole, then the first run is cut at its longest fitting prefix and the
    // rest moves down.
    void breakup(TwoTokenRef* selection);

    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "TokenGroup"; }
    Ref<CoreComponent> newClone() const override { return makeRef<TokenGroup>(); }

private:
    AbsToken* anchor_ = nullptr;     // not owned
    std::vector<AbsToken*> tokens_;  // not owned: the tokens stay in their lines
};

// A group that must stay together and the white space after it: the unit
// that moves between lines.
class TokenPair : public CoreComponent {
public:
    TokenPair() : textGroup(makeRef<TokenGroup>()), spaceGroup(makeRef<TokenGroup>()) {}
    TokenPair(Ref<TokenGroup> text, Ref<TokenGroup> space) : textGroup(std::move(text)), spaceGroup(std::move(space)) {}

    Ref<TokenGroup> textGroup;
    Ref<TokenGroup> spaceGroup;

    Tile* nextToken() const;
    Tile* prevToken() const;
    // The line of the pair's first token.
    VisibleLine* vLine() const;
    double wMinTextAndSpaceDyna() const;
    // The pair after this one along the chain, or none.
    Ref<TokenPair> nextPairEntended() const;
    // The end of the word lies past the canvas width and the word may move.
    bool canPushDown() const;
    // Nothing else on its line but a paragraph start or a separator before it.
    bool isAlone() const;

    void slideDownInScope(TwoTokenRef* selection);
    void slideUpInScope(VisibleLine& line, TwoTokenRef* selection);
    void breakup(TwoTokenRef* selection);

    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "TokenPair"; }
    Ref<CoreComponent> newClone() const override { return makeRef<TokenPair>(); }
};

}  // namespace zarto::doc::core
