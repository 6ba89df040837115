#pragma once
// Base of the operations on a book and its panels: it keeps the book panel
// of the tip's view at construction and repaints the adapter after a change.
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/KeptPanel.h"
#include "zarto/op/app/AdapterOperation.h"

namespace zarto::op::app {

// The view reloads its pages and is laid out again, with its scroll bars;
// nothing without an adapter.
void refreshView(zarto::app::core::BookAdapter* adapter);

class BookOperation : public core::AbsTipOperation {
public:
    explicit BookOperation(sys::actions::Tooltip& tip);

    zarto::app::inter::AppBookPanel_I* keptBookPanel() const { return panel_.get(); }
    bool modifiesDocument() const override { return true; }
    void repaintFX_POST() override;
    void repaintFX_PRE() override {}

protected:
    zarto::app::core::BookAdapter* adapter() const { return adapterOf(tip()); }
    void repaintAdapter() const;
    void keptBookPanel(zarto::app::inter::AppBookPanel_I* panel) { panel_ = panel; }

private:
    zarto::app::inter::KeptPanel<zarto::app::inter::AppBookPanel_I> panel_;
};

}  // namespace zarto::op::app
