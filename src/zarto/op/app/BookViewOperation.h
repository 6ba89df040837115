#pragma once
// Base of the operations that page through a book view or switch its page
// mode: nothing is repainted before the change, the adapter's area after it.
// They never mark the package as modified.
#include "zarto/op/app/AdapterOperation.h"

namespace zarto::op::app {

class BookViewOperation : public core::AbsTipOperation {
public:
    using AbsTipOperation::AbsTipOperation;
    bool modifiesDocument() const override { return false; }
    void repaintFX_POST() override;
    void repaintFX_PRE() override {}

protected:
    zarto::app::core::BookAdapter* adapter() const { return adapterOf(tip()); }
    zarto::app::core::AbsBookView* view() const { return viewOf(tip()); }
    void repaintAdapter() const;
};

}  // namespace zarto::op::app
