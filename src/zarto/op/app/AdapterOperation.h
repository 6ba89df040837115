#pragma once
// Base of the operations on one book adapter's place and zoom (pans, zoom,
// window resizes): the adapter, its view and panel are found through the tip
// at every step. They never mark the package as modified.
#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::app::core {
class AbsBookView;
class BookAdapter;
}  // namespace zarto::app::core

namespace zarto::op::app {

// The adapter of the tip's tool and its view; none outside a view.
zarto::app::core::BookAdapter* adapterOf(const sys::actions::Tooltip& tip);
zarto::app::core::AbsBookView* viewOf(const sys::actions::Tooltip& tip);

class AdapterOperation : public core::AbsTipOperation {
public:
    using AbsTipOperation::AbsTipOperation;
    bool modifiesDocument() const override { return false; }

protected:
    zarto::app::core::BookAdapter* adapter() const { return adapterOf(tip()); }
    zarto::app::core::AbsBookView* view() const { return viewOf(tip()); }
    // Marks the adapter's whole display area dirty in its panel.
    void repaintAdapter() const;
    // Marks the view's whole display rectangle dirty.
    void repaintView() const;
};

}  // namespace zarto::op::app
