#pragma once
// The Apply button of the console's relative-move editor: moves the
// selection by the two distances typed in its fields. With no package open
// (the editor a marquee leaves behind) it is off and does nothing.
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_AppTextField.h"

namespace zartofx::app::act {

class FX_ApplyRelativePartMoveButton : public FX_AbsButtonAction {
public:
    FX_ApplyRelativePartMoveButton(zarto::app::inter::AppMainWindow_I* owner, FX_AppTextField& xField,
                                   FX_AppTextField& yField);
    // Both texts are finite numbers.
    bool textsAreParseable() const;
    // A number the point editors take: "NaN" and "Infinity" read as numbers
    // but would move a part nowhere.
    static bool isFiniteNumber(const std::string& text);
    void myActionPerformed(QObject* event) override;
    void updateUI() override;

private:
    FX_AppTextField& xField_;
    FX_AppTextField& yField_;
};

}  // namespace zartofx::app::act
