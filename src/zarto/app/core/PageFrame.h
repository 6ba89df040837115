#pragma once
// The block that places one page in a view. What the document tree needs of
// it so far: its page, its level, and the page gap it counts as its line.
#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/CorePage.h"

namespace zarto::app::core {

class PageFrame : public doc::core::BlockForm {
public:
    // A frame over the rectangle (in the view's form coordinates) showing the page.
    PageFrame(double x, double y, double x2, double y2, doc::core::Ref<doc::core::CorePage> page);

    // The page shown, which is the frame's only child.
    doc::core::CorePage* page() const override;
    doc::core::CoreBook* book() const override;
    int32_t depth() const override { return 3; }
    bool isPageFrame() const override { return true; }
    std::optional<doc::supp::ZrtColor> fillColor() const override;
    double opacity() const override { return 1.0; }
    // The page gap of the book: the frame's outer rectangles reach half a
    // gap beyond it.
    double lineThicknessPartInherited() const override;

    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }
};

}  // namespace zarto::app::core
