#include "zarto/app/core/BookAdapter.h"

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/container/OneComposite.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::app::core {

using namespace zarto::doc::core;

BookAdapter::BookAdapter() : transform_(Transform::viewTransform()) {
    setChildren(makeRef<OneComposite>());
    boundary(makeRef<RectBoundary>(this, 0, 0, 0, 0));
}

BookAdapter::~BookAdapter() = default;

AbsBookView* BookAdapter::view() const {
    Ref<Node> child = children().first();
    return dynamic_cast<AbsBookView*>(child.get());
}

void BookAdapter::view(Ref<AbsBookView> v) {
    v->adapter(this);
    add(Ref<DocComposite>(std::move(v)));
}

void BookAdapter::tool(Ref<tool::tip::Tool> t) { tool_ = std::move(t); }

CoreBook* BookAdapter::book() const { return bookPanel_ ? bookPanel_->book() : nullptr; }

void BookAdapter::setTransformChild(MatrixStack& stack) const {
    stack.translate("Book Adapter", boundary().x(), boundary().y());
    stack.scalePre(transform_.zoom * transform_.dpp);
}

void BookAdapter::resetTransformChild(MatrixStack& stack) const {
    stack.pop();
    stack.pop();
}

inter::AppBookPanel_I* BookAdapter::viewRoot() const {
    if (!parent()) return nullptr;
    if (auto* panel = dynamic_cast<inter::AppBookPanel_I*>(parent())) return panel;
    auto* e = parentElement();
    return e ? e->viewRoot() : nullptr;
}

Ref<CoreComponent> BookAdapter::newClone() const { return makeRef<BookAdapter>(); }

}  // namespace zarto::app::core
