#pragma once
// Base of the operations on a book and its panels: it keeps the book panel
// of the tip's view at construction and repaints the adapter after a change.
#include "zarto/op/app/AdapterOperation.h"

namespace zarto::op::app {

class BookOperation : public core::AbsTipOperation {
public:
    explicit BookOperation(sys::actions::Tooltip& tip);

    zarto::app::inter::AppBookPanel_I* keptBookPanel() const { return panel_; }
    void repaintFX_POST() override;
    void repaintFX_PRE() override {}

protected:
    zarto::app::core::BookAdapter* adapter() const { return adapterOf(tip()); }
    void repaintAdapter() const;

private:
    zarto::app::inter::AppBookPanel_I* panel_ = nullptr;  // not owned
};

}  // namespace zarto::op::app
