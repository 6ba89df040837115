#pragma once
// An element with an ordered list of child elements: it refreshes them,
// answers its window and places controls at fixed pixel positions in a pane.
#include <QString>
#include <vector>

#include "zarto/app/inter/AppComposite_I.h"
#include "zartofx/app/core/FX_AppElement.h"

class QFont;
class QLabel;
class QWidget;

namespace zartofx::app::act {
class FX_AbsAction;
class FX_AbsButtonAction;
}  // namespace zartofx::app::act

namespace zartofx::app::core {

class FX_AbsAppComposite : public FX_AppElement, public zarto::app::inter::AppComposite_I {
public:
    using Children = std::vector<zarto::doc::core::Ref<FX_AppElement>>;

    // The room left of a combo box for its icon label.
    int comboIndent() const { return comboIndent_; }
    const Children& children() const { return children_; }

    // Appends the child and becomes its parent.
    virtual void add(FX_AppElement& child);
    // Inserts the child at the index; appends it past the end.
    virtual void add(std::size_t index, FX_AppElement& child);
    // Takes the child out; its parent link is left as it was.
    void remove(zarto::app::core::AbsAppElement& child) override;
    // Refreshes every child once, in list order.
    void updateUI() override;
    // Refreshes, in list order, the children that read a kind changed; all
    // of them when the composite's own part of the refresh reads one.
    void updateUIFor(zarto::app::inter::RefreshKinds changed) override;
    // The topmost composite, which is the main window.
    const FX_AbsAppComposite* mainWin() const;
    bool hasFormBoundary() const override { return false; }
    void printChildren(zarto::sys::util::TabbedStream& s) const override;

    // Appends the action as a child and its button to this composite's pane.
    void addButton(act::FX_AbsButtonAction& action);

    // Placement at a fixed pixel offset in a pane given by the caller; a
    // width of 0 leaves the button's preferred width as the toolkit has it.
    void addButtonFX(QWidget& pane, act::FX_AbsButtonAction& action, int x, int y, int width);
    void addComboboxFX(QWidget& pane, act::FX_AbsAction& combo, int x, int y, int width);
    void addTextFieldFX(QWidget& pane, act::FX_AbsAction& field, int x, int y, int width);
    QLabel* addLablelFX(QWidget& pane, const QString& text, int x, int y, int width, int fontSize);
    QLabel* addLablelFX(QWidget& pane, const QString& text, int x, int y, int width, const QFont& font);
    QLabel* addIconLabelFX(QLabel& label, QWidget& pane, int x, int y, int width);

protected:
    // Measured from its toolkit node (FxBoundary) until a kind sets its own.
    FX_AbsAppComposite();
    // Children that outlive the composite keep no link to it.
    ~FX_AbsAppComposite() override;
    // Appends a node to this composite's own pane.
    virtual void appendNode(QWidget& node);
    // Told by a constructor whose class's refresh, besides its children's,
    // was checked to read only these kinds.
    void ownReadsOnly(zarto::app::inter::RefreshKinds kinds) { ownReads_ = kinds; }

private:
    void place(QWidget& pane, QWidget& node, int x, int y, int width);
    template <class Refresh>
    void walk(const Refresh& refresh);

    int comboIndent_ = 20;
    Children children_;
    // Beside each child, what it reads, kept when it was added: a composite
    // child counts as reading everything, its own children decide.
    std::vector<zarto::app::inter::RefreshKinds> reads_;
    zarto::app::inter::RefreshKinds ownReads_ = zarto::app::inter::refresh::kAll;
    // While a refresh walks the list (nested walks count), a removed child
    // is kept here until the outermost walk ends, so that the walk holds no
    // reference of its own per child and a running child never dies.
    int walking_ = 0;
    Children retired_;
};

}  // namespace zartofx::app::core
