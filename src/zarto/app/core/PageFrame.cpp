#include "zarto/app/core/PageFrame.h"

#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/doc/core/geom/FrameBoundary.h"
#include "zarto/doc/core/tree/CoreBook.h"

namespace zarto::app::core {

using namespace zarto::doc::core;

PageFrame::PageFrame(double x, double y, double x2, double y2, Ref<CorePage> page) {
    setChildren(makeRef<OneComposite>());
    boundary(makeRef<FrameBoundary>(this, makeRef<RectBoundary>(this, x, y, x2, y2)));
    if (page) add(std::move(page));
}

CorePage* PageFrame::page() const {
    Ref<Node> child = children().count() ? children().first() : nullptr;
    return child ? dynamic_cast<CorePage*>(child.get()) : nullptr;
}

CoreBook* PageFrame::book() const {
    CorePage* p = page();
    return p ? p->book() : BlockForm::book();
}

std::optional<doc::supp::ZrtColor> PageFrame::fillColor() const { return doc::supp::ZrtColor(220, 220, 220, 255); }

double PageFrame::lineThicknessPartInherited() const {
    CoreBook* b = book();
    return (b && b->bookStyle ? b->bookStyle : BookStyle::defaultStyle())->pageGap();
}

}  // namespace zarto::app::core
