#pragma once
// One view mode of a book panel: the root of display coordinates, holding the
// view, the view transform and the tool with the tips of that view mode.
// What the views and tips need of it so far: the book panel, the book, the
// view, the tool and the display mapping.
#include "zarto/Forward.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/Block.h"

namespace zarto::app::core {

class BookAdapter : public doc::core::Block {
public:
    BookAdapter();
    ~BookAdapter() override;

    // The panel that made the adapter; not owned (it owns its adapters).
    inter::AppBookPanel_I* bookPanel() const { return bookPanel_; }
    void bookPanel(inter::AppBookPanel_I* panel) { bookPanel_ = panel; }
    // The view, the adapter's only child.
    AbsBookView* view() const;
    void view(doc::core::Ref<AbsBookView> v);
    tool::tip::Tool* tool() const { return tool_.get(); }
    void tool(doc::core::Ref<tool::tip::Tool> t);
    doc::core::Transform& transform() { return transform_; }

    // The book panel's book; none without a panel.
    doc::core::CoreBook* book() const override;
    int32_t depth() const override { return 1; }
    bool hasFormBoundary() const override { return false; }
    std::string_view shortName() const override { return "Book Adapter"; }
    const doc::core::Transform& tranDisp() const override { return transform_; }
    // Every display stack in the view starts here.
    doc::core::MatrixStack stackDispYesRotation() const override { return doc::core::MatrixStack(); }
    // The view's origin on the canvas, then the zoom: two levels.
    void setTransformChild(doc::core::MatrixStack& stack) const override;
    void resetTransformChild(doc::core::MatrixStack& stack) const override;
    // The parent when it is a book panel, else the parent's view root.
    inter::AppBookPanel_I* viewRoot() const override;

    doc::core::Ref<doc::core::CoreComponent> newClone() const override;

private:
    inter::AppBookPanel_I* bookPanel_ = nullptr;  // not owned
    doc::core::Transform transform_;
    doc::core::Ref<tool::tip::Tool> tool_;
};

}  // namespace zarto::app::core
