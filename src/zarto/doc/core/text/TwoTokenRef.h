#pragma once
// The two ends of a text range, as the text model sees a text selection: the
// drawing context carries one while a pass paints the text of a selection,
// and tokens read from it what to highlight and where the caret stands.
// Edits hand it to the cuts and joins of character runs, which keep its ends
// on the right characters and record every real cut in it, so that an edit
// executed again after an undo reuses the very token objects of the first
// execution. The text selection of the editing tools is one of these.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/text/TokenRef.h"

namespace zarto::doc::core {

class TwoTokenRef {
public:
    TwoTokenRef();
    TwoTokenRef(const TokenRef& a, const TokenRef& b);
    TwoTokenRef(const TwoTokenRef&) = delete;
    TwoTokenRef& operator=(const TwoTokenRef&) = delete;
    virtual ~TwoTokenRef();

    TokenRef& refA() { return *refA_; }
    TokenRef& refB() { return *refB_; }
    const TokenRef& refA() const { return *refA_; }
    const TokenRef& refB() const { return *refB_; }
    // The end the caret stands at: the end that moves while a range is drawn out.
    virtual const TokenRef& caretRef() const { return *refB_; }

    // The one of the two that comes first in text order: in one token the
    // smaller offset, else the one whose token comes first.
    static const TokenRef& firstRef(const TokenRef& a, const TokenRef& b);
    const TokenRef& firstRef() const { return firstRef(*refA_, *refB_); }
    const TokenRef& lastRef() const { return &firstRef() == refA_.get() ? *refB_ : *refA_; }
    VisibleToken* firstToken() const { return firstRef().token(); }
    VisibleToken* lastToken() const { return lastRef().token(); }
    // Collapsed to a caret: both ends at one place.
    bool isMerged() const { return *refA_ == *refB_; }

    // The real cuts and joins made while this range was edited, oldest first.
    const std::vector<Ref<RealTokenSplitRecord>>& splitRecords() const { return splitRecords_; }
    void addSplitRecord(Ref<RealTokenSplitRecord> record);
    // The kept record of a cut of that token at that index, or none.
    RealTokenSplitRecord* findTokenSplitRecord(const VisibleToken* cut, int32_t index) const;
    // The latest kept record of a cut of that token at any index whose two
    // runs are out of the text (so they can go in again), or none.
    RealTokenSplitRecord* findTokenSplitRecord(const VisibleToken* cut) const;
    // The kept record whose left and right runs are these two, or none.
    RealTokenSplitRecord* findTokenSplitRecord(const VisibleToken* left, const VisibleToken* right) const;
    // A token was cut in two at index: an end on it goes to the left piece
    // below the index, else to the right piece less the index.
    virtual void tokenSplit(VisibleToken& cut, int32_t index, VisibleToken& left, VisibleToken& right);
    // Two tokens were joined: ends on the left one keep their offsets, ends
    // on the right one add the left one's length.
    virtual void tokenSubsumed(VisibleToken& joined, VisibleToken& left, VisibleToken& right);

private:
    // Held as references of their own: the ends are components.
    Ref<TokenRef> refA_;
    Ref<TokenRef> refB_;
    std::vector<Ref<RealTokenSplitRecord>> splitRecords_;
    // Look-ups by cut run (its records oldest first) and by the pair of runs,
    // so an edit in a long editing session does not walk every record kept.
    struct PairHash {
        size_t operator()(const std::pair<const Tile*, const Tile*>& p) const {
            const size_t a = std::hash<const Tile*>{}(p.first);
            return a ^ (std::hash<const Tile*>{}(p.second) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
        }
    };
    std::unordered_map<const VisibleToken*, std::vector<RealTokenSplitRecord*>> byCut_;
    std::unordered_map<std::pair<const Tile*, const Tile*>, RealTokenSplitRecord*, PairHash> byPieces_;
};

}  // namespace zarto::doc::core
