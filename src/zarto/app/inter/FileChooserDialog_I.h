#pragma once
// The file chooser dialog as the core sees it. The toolkit implements it;
// the file manager decides everything it shows and does.
#include <string>

namespace zarto::app::inter {

enum class ChooserAnswer { yes, no, cancel };

class FileChooserDialog_I {
public:
    virtual ~FileChooserDialog_I() = default;
    // Position and size, already replaced by defaults where unusable.
    virtual void setDialogGeometry(int x, int y, int width, int height) = 0;
    // Reads the file manager's lists, state and current customizer again.
    virtual void refresh() = 0;
    // Not modal: answers at once.
    virtual void showDialog() = 0;
    virtual void hideDialog() = 0;
    // The Yes/No/Cancel question; closing the question counts as Cancel.
    virtual ChooserAnswer askYesNoCancel(const std::string& question) = 0;
};

}  // namespace zarto::app::inter
