#pragma once
// The text-frame part. Only what the document tree needs of it so far: its
// text canvas, its place in a chain and its kind answers; the text itself
// and the chain operations come with the text model.
#include "zarto/doc/core/Part.h"

namespace zarto::doc::core {

class Cell : public Part {
public:
    Cell* cell() const override { return const_cast<Cell*>(this); }
    bool clipChild() const override { return true; }
    bool isCell() const override { return true; }
    std::string_view idPrefix() const override { return "text"; }

    // The cell's text canvas (its single child), or none.
    DocComposite* textCanvas() const { return textCanvas_.get(); }
    // Whether this cell continues the text of an earlier cell.
    bool hasIncomingChain() const { return incoming_ != nullptr; }

protected:
    Cell() = default;

private:
    Ref<DocComposite> textCanvas_;
    Node* incoming_ = nullptr;
};

}  // namespace zarto::doc::core
