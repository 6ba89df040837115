#pragma once
// A text label of a toolbar; its refresh changes nothing.
#include <QLabel>

#include "zartofx/app/act/FX_AbsAction.h"

namespace zartofx::app::act {

class FX_AppLabel : public FX_AbsAction {
public:
    FX_AppLabel(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, const std::string& text);

    QLabel* labelControl() const { return qobject_cast<QLabel*>(fxObject()); }
    int width = 0;
    int height = 0;
    // Appends the label to the pane at (width, height).
    void addLabel(QWidget& pane);
    void setDimensionAllWidth(int unused = 120);
    // Bold and upright in the label's family, content at the bottom centre.
    void setFontSize(int size);
    // Asked by the builder; the label keeps its size.
    void setHeight(int size) {}
    void updateUI() override {}
};

}  // namespace zartofx::app::act
