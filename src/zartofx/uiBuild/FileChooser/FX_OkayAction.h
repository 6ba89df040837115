#pragma once
// The chooser's OK button and the test a typed file name must pass before
// OK is enabled.
#include <string_view>

#include "zartofx/uiBuild/FileChooser/FX_AbsFileChooserAction.h"

namespace zartofx::uiBuild::FileChooser {

class FX_OkayAction : public FX_AbsFileChooserAction {
public:
    FX_OkayAction(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog);
    // The file manager asks the overwrite question where the use wants it.
    void myActionPerformed(QObject* event) override;
    // Enabled for a chosen file, or a valid typed name where typing is allowed.
    void updateUI() override;

    // A name Windows also accepts (the packages travel): not empty, none of
    // < > : " / \ | ? * or a control character, no trailing blank or dot,
    // and no device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, any case)
    // alone or with one extension.
    static bool isValidName(std::string_view name);
};

}  // namespace zartofx::uiBuild::FileChooser
