#pragma once
// The first line of every canvas: one top pad, and the band above the text
// that vertical alignment leaves (its top is negative by that band).
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/PadToken.h"

namespace zarto::doc::core {

class TopLine : public PadLine {
public:
    TopLine();
    // A top line holding a new top pad, made in block's next rooms where it
    // has them (makeRefIn), else in a block of its own.
    static Ref<TopLine> brandNew(const void* block = nullptr);

    TopPad* topPad() const { return topPad_.get(); }

    AbsToken* firstToken() const override { return topPad_.get(); }
    AbsToken* lastToken() const override { return topPad_.get(); }
    Tile* findToken(double x) const override { return topPad_.get(); }
    // Marks the canvas as changed, then hands the token to the next line.
    void moveFromTop(Ref<AbsToken> token) override;
    AbsLine* shift55(TwoTokenRef* selection) override { return nextLine(); }

    // The canvas's line base less the vertical-alignment offset (and the
    // cell's inset), never below the base.
    double yDyna() const override;
    // The line base.
    double y2Dyna() const override;
    // Its own edges and its pad's.
    void cachePropagate() override { placeWithPad(topPad_.get()); }

    void printChildren(sys::util::TabbedStream& s) const override;
    std::string_view shortName() const override { return "TopLine"; }
    std::string_view tinyName() const override { return "TL"; }
    // A top line without a pad; the copy step adds a copy of the source's.
    Ref<CoreComponent> newClone() const override { return makeRef<TopLine>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    Ref<TopPad> topPad_;
};

}  // namespace zarto::doc::core
