#pragma once
// Every line of a text canvas: its tokens in a linked list.
#include "zarto/Forward.h"
#include "zarto/doc/core/container/LinkedComposite.h"
#include "zarto/doc/core/text/Tile.h"

namespace zarto::doc::core {

class AbsLine : public Tile {
public:
    LinkedComposite& tokens() const { return static_cast<LinkedComposite&>(children()); }
    // A deep copy of the tokens.
    void setCloneValues(const CoreComponent& source) override;

protected:
    AbsLine();
};

// The two pad lines that begin and end every canvas.
class PadLine : public AbsLine {};

class TopLine : public PadLine {
public:
    static Ref<TopLine> brandNew() { return makeRef<TopLine>(); }
    Ref<CoreComponent> newClone() const override { return makeRef<TopLine>(); }
};

class BottomLine : public PadLine {
public:
    static Ref<BottomLine> brandNew() { return makeRef<BottomLine>(); }
    Ref<CoreComponent> newClone() const override { return makeRef<BottomLine>(); }
};

}  // namespace zarto::doc::core
