/*
 * Keeps the child list of a composite and runs refreshes over it, and puts the children's widgets
 * into panes. `children_` and `reads_` are parallel: each insertion and removal changes both at
 * the same index, and `updateUIFor` picks children by that pairing. Both refreshes go through
 * `walk`, whose counter makes `remove` park a child instead of releasing it. The placement helpers
 * add the action as a child first, then position its widget if it has one.
 */
#include "zartofx/app/core/FX_AbsAppComposite.h"

#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <algorithm>

#include "zarto/sys/actions/StyleAnswers.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/core/FxBoundary.h"

namespace zartofx::app::core {

FX_AbsAppComposite::FX_AbsAppComposite() { boundary(zarto::doc::core::makeRef<FxBoundary>(this)); }

FX_AbsAppComposite::~FX_AbsAppComposite() {
    // A child that has since been given another parent keeps that link.
    for (const auto& c : children_)
        if (c->parent() == this) c->parent(nullptr);
}

void FX_AbsAppComposite::add(FX_AppElement& child) { add(children_.size(), child); }

void FX_AbsAppComposite::add(std::size_t index, FX_AppElement& child) {
    // An index past the end is clamped: 9 with three children inserts at 3.
    const auto at = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), zarto::doc::core::Ref<FX_AppElement>(&child));
    const bool composite = dynamic_cast<const FX_AbsAppComposite*>(&child) != nullptr;
    // Taken once, at insertion; a child that changes its `refreshReads()` later is still filtered
    // by the old value.
    reads_.insert(reads_.begin() + static_cast<std::ptrdiff_t>(at),
                  composite ? zarto::app::inter::refresh::kAll : child.refreshReads());
    child.parent(this);
}

void FX_AbsAppComposite::remove(zarto::app::core::AbsAppElement& child) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    // The index comes from `it`, so this must precede the erase that invalidates it.
    reads_.erase(reads_.begin() + (it - children_.begin()));
    // The child being removed may be the one whose `updateUI` is on the stack; moving its
    // reference here keeps it alive until that call has returned.
    if (walking_ > 0) retired_.push_back(std::move(*it));
    children_.erase(it);
}

template <class Refresh>
void FX_AbsAppComposite::walk(const Refresh& refresh) {
    // A child's refresh may add or remove children (a new tab): walk by
    // index without copying the list. The walk runs after every command over
    // every control, so it takes no reference per child: a child removed
    // meanwhile waits in the retired list until the walk is over.
    struct Walk {
        FX_AbsAppComposite& c;
        explicit Walk(FX_AbsAppComposite& composite) : c(composite) { ++c.walking_; }
        ~Walk() {
            // A nested walk only lowers the count, from 2 to 1 for example; the outermost one
            // brings it to 0 and releases the parked children.
            if (--c.walking_ > 0 || c.retired_.empty()) return;
            // Released outside the list: a dying child may call back here.
            Children gone = std::move(c.retired_);
            c.retired_.clear();
        }
    } walk(*this);
    // The controls ask the same text properties over the same selection.
    const zarto::sys::actions::StyleAnswers answers;
    // The size is read again on each turn, so a child appended during the walk is refreshed in the
    // same walk.
    for (std::size_t i = 0; i < children_.size(); ++i) refresh(i);
}

void FX_AbsAppComposite::updateUI() {
    walk([this](std::size_t i) { children_[i]->updateUI(); });
}

void FX_AbsAppComposite::updateUIFor(zarto::app::inter::RefreshKinds changed) {
    // Goes through the virtual `updateUI`, so a subclass's own part of the refresh runs too; the
    // filtered walk below reaches children only.
    if (changed == zarto::app::inter::refresh::kAll || (ownReads_ & changed)) return updateUI();
    walk([this, changed](std::size_t i) {
        // Composite children are stored as `kAll`, so the call descends into them and they filter
        // their own children by the same kinds.
        if (reads_[i] & changed) children_[i]->updateUIFor(changed);
    });
}

const FX_AbsAppComposite* FX_AbsAppComposite::mainWin() const {
    // Climbs while the parent is itself a composite; one without such a parent returns itself.
    const FX_AbsAppComposite* top = this;
    while (auto* p = dynamic_cast<const FX_AbsAppComposite*>(top->parent())) top = p;
    return top;
}

void FX_AbsAppComposite::printChildren(zarto::sys::util::TabbedStream& s) const {
    ++s.level;
    for (const auto& c : children_) c->print(s);
    --s.level;
}

void FX_AbsAppComposite::addButton(act::FX_AbsButtonAction& action) {
    add(action);
    // An action without a widget, such as a menu item, still becomes a child and takes part in
    // refreshes.
    if (QWidget* button = action.fxNode()) appendNode(*button);
}

void FX_AbsAppComposite::appendNode(QWidget& node) {
    QWidget* pane = fxNode();
    // Without a pane the widget is placed nowhere, though `addButton` has already added its action
    // to the list.
    if (!pane) return;
    if (pane->layout())
        pane->layout()->addWidget(&node);
    else
        node.setParent(pane);
}

void FX_AbsAppComposite::place(QWidget& pane, QWidget& node, int x, int y, int width) {
    // `setParent` hides a widget, hence the `show` at the end; it comes before `move` because the
    // position is relative to the parent.
    node.setParent(&pane);
    node.move(x, y);
    // The height is always the hint's; a positive width replaces only the hint's width.
    const QSize hint = node.sizeHint();
    if (width > 0)
        node.resize(width, hint.height());
    else
        node.resize(hint);
    node.show();
}

void FX_AbsAppComposite::addButtonFX(QWidget& pane, act::FX_AbsButtonAction& action, int x, int y, int width) {
    add(action);
    if (QWidget* node = action.fxNode()) place(pane, *node, x, y, width);
}

void FX_AbsAppComposite::addComboboxFX(QWidget& pane, act::FX_AbsAction& combo, int x, int y, int width) {
    add(combo);
    // With the indent of 20, a combo asked for at x = 100 stands at 120, leaving 100 to 119 for
    // its icon.
    if (QWidget* node = combo.fxNode()) place(pane, *node, x + comboIndent_, y, width);
}

void FX_AbsAppComposite::addTextFieldFX(QWidget& pane, act::FX_AbsAction& field, int x, int y, int width) {
    add(field);
    if (QWidget* node = field.fxNode()) place(pane, *node, x, y, width);
}

QLabel* FX_AbsAppComposite::addLablelFX(QWidget& pane, const QString& text, int x, int y, int width, int fontSize) {
    QFont font;
    font.setBold(true);
    // Qt accepts only point sizes above zero, so 0 or less becomes 1.
    font.setPointSize(std::max(1, fontSize));
    return addLablelFX(pane, text, x, y, width, font);
}

QLabel* FX_AbsAppComposite::addLablelFX(QWidget& pane, const QString& text, int x, int y, int width,
                                        const QFont& font) {
    // The pane owns the label; the caller gets a pointer that lasts as long as the pane keeps it.
    auto* label = new QLabel(text, &pane);
    label->setFont(font);
    place(pane, *label, x, y, width);
    return label;
}

QLabel* FX_AbsAppComposite::addIconLabelFX(QLabel& label, QWidget& pane, int x, int y, int width) {
    place(pane, label, x, y, width);
    return &label;
}

}  // namespace zartofx::app::core
