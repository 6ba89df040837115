#pragma once
// What a cut of the text at one place answers: the tile left of the new
// boundary, the tile right of it, and a separator made for that boundary,
// which an edit puts into the line as a fixed marker while it works. A real
// record stands for a cut through a character run (or a join of two runs,
// seen as the reverse cut) and is kept by the text selection, so that an edit
// executed again finds the very runs of its first execution; a false record
// stands for a boundary at a token edge where nothing had to be cut.
#include <cstdint>

#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/text/SeparatorToken.h"

namespace zarto::doc::core {

class AbsTokenSplitRecord : public CoreComponent {
public:
    ~AbsTokenSplitRecord() override;

    Tile* left() const { return left_.get(); }
    Tile* right() const { return right_.get(); }
    SeparatorToken* separator() const { return separator_.get(); }
    // The visible tokens on either side; none where a pad stands there.
    virtual VisibleToken* leftToken() const = 0;
    virtual VisibleToken* rightToken() const = 0;

    // The debug lines of left and right, one level deeper.
    void printChildren(sys::util::TabbedStream& s) const override;

protected:
    AbsTokenSplitRecord(Ref<Tile> left, Ref<Tile> right, Ref<SeparatorToken> separator);
    // Visible tokens only; a pad or nothing answers none.
    static VisibleToken* visibleOrNone(Tile* t);

private:
    // The tiles are held so that an undone edit can put them back.
    Ref<Tile> left_;
    Ref<Tile> right_;
    Ref<SeparatorToken> separator_;
};

class RealTokenSplitRecord : public AbsTokenSplitRecord {
public:
    RealTokenSplitRecord(Ref<VisibleToken> left, Ref<VisibleToken> right, Ref<SeparatorToken> separator,
                         Ref<VisibleToken> cutToken, int32_t cutIndex);

    VisibleToken* leftToken() const override;
    VisibleToken* rightToken() const override;
    // The run that was cut (for a join, the joined run) and where.
    VisibleToken* cutToken() const { return cutToken_.get(); }
    int32_t cutIndex() const { return cutIndex_; }

    std::string_view shortName() const override { return "RealTokenSplitRecord"; }
    Ref<CoreComponent> newClone() const override;

private:
    Ref<VisibleToken> cutToken_;
    int32_t cutIndex_ = 0;
};

class FalseTokenSplitRecord : public AbsTokenSplitRecord {
public:
    FalseTokenSplitRecord(Ref<Tile> left, Ref<Tile> right, Ref<SeparatorToken> separator);

    VisibleToken* leftToken() const override { return visibleOrNone(left()); }
    VisibleToken* rightToken() const override { return visibleOrNone(right()); }

    std::string_view shortName() const override { return "FalseTokenSplitRecord"; }
    Ref<CoreComponent> newClone() const override;
};

}  // namespace zarto::doc::core
