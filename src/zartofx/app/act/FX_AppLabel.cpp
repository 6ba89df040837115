/*
 * Wraps a fixed-size `QLabel` whose size comes from the public `width` and `height`, which are
 * read only when the size is applied.
 */
#include "zartofx/app/act/FX_AppLabel.h"

#include <QLayout>
#include <algorithm>

namespace zartofx::app::act {

FX_AppLabel::FX_AppLabel(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, const std::string& text)
    : FX_AbsAction(owner, name, {}, 0, "") {
    readsOnly(zarto::app::inter::refresh::kNone);  // its refresh sets nothing
    auto* l = new QLabel(QString::fromStdString(text));
    fxObject(l);
    // Both fields are still 0 here, so the label has no extent until `addLabel` applies the size
    // again; set them before that call.
    setDimensionAllWidth();
}

void FX_AppLabel::setDimensionAllWidth(int) {
    if (auto* l = labelControl()) l->setFixedSize(std::max(0, width), std::max(0, height));
}

void FX_AppLabel::addLabel(QWidget& pane) {
    setDimensionAllWidth();
    if (pane.layout())
        pane.layout()->addWidget(labelControl());
    else
        labelControl()->setParent(&pane);
}

void FX_AppLabel::setFontSize(int size) {
    QLabel* l = labelControl();
    if (!l) return;
    QFont f(l->font().family());
    // Built from the family alone, so other attributes of the old font are dropped.
    f.setPointSize(std::max(1, size));
    f.setBold(true);
    f.setItalic(false);
    l->setFont(f);
    l->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
}

}  // namespace zartofx::app::act
