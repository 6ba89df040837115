#include "zartofx/app/act/FX_AppLabel.h"

#include <QFontMetrics>
#include <QLayout>
#include <algorithm>

namespace zartofx::app::act {

FX_AppLabel::FX_AppLabel(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, const std::string& text)
    : FX_AbsAction(owner, name, {}, 0, "") {
    auto* l = new QLabel(QString::fromStdString(text));
    fxObject(l);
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
    // In pixels, as every font of the program's controls.
    QFont f(l->font().family());
    f.setBold(true);
    f.setItalic(false);
    f.setPixelSize(std::max(1, size));
    // A text wider than its label would be cut off at both sides: it is
    // drawn a pixel smaller at a time until it fits. A label not sized yet
    // keeps the size asked.
    for (int px = size - 1;
         width > 0 && px >= kSmallestFittedPixels && QFontMetrics(f).horizontalAdvance(l->text()) > width; --px)
        f.setPixelSize(px);
    l->setFont(f);
    l->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
}

}  // namespace zartofx::app::act
