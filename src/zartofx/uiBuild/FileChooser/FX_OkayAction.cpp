/*
 * Ties the OK button to the file manager: a press is passed straight on, and each refresh works
 * out from the selection state whether a press is allowed. A chosen file is enough by itself,
 * while a typed name must first pass isValidName, which ends with the device name test.
 */
#include "zartofx/uiBuild/FileChooser/FX_OkayAction.h"

#include <array>

#include "zarto/sys/file/FileManager.h"
#include "zartofx/uiBuild/FileChooser/FX_FileChooserDialog.h"

namespace zartofx::uiBuild::FileChooser {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// Expects the name without its extension. The length test comes first, so stem[3] exists when
// read: "com1" matches, "COM0" and "COM10" do not.
bool isDeviceName(std::string_view stem) {
    static constexpr std::array<std::string_view, 4> plain{"CON", "PRN", "AUX", "NUL"};
    for (auto d : plain)
        if (equalsIgnoringCase(stem, d)) return true;
    if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9') return false;
    return equalsIgnoringCase(stem.substr(0, 3), "COM") || equalsIgnoringCase(stem.substr(0, 3), "LPT");
}

}  // namespace

FX_OkayAction::FX_OkayAction(zarto::app::inter::AppMainWindow_I* owner, FX_FileChooserDialog& dialog)
    : FX_AbsFileChooserAction(owner, "OK", {}, 603, "OK", dialog) {
    showText("OK");
}

void FX_OkayAction::myActionPerformed(QObject*) { dialog().fileManager().okPressed(); }

void FX_OkayAction::updateUI() {
    using zarto::sys::file::FileSelectionModel;
    const auto& files = dialog().fileManager();
    const auto& model = files.selectionModel();
    const auto& use = files.currentCustomizer();
    const bool chosen = model.state() == FileSelectionModel::fileSelected && model.selectedFile().has_value();
    const bool typed =
        model.state() == FileSelectionModel::nameTyped && use.isFileNameEditEnabled() && isValidName(model.typedName());
    setEnabled(chosen || typed);
    showText(std::string(use.okLabel()));
}

bool FX_OkayAction::isValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the next test,
        // so accented names would be refused.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20) return false;
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) return false;
    }
    if (name.back() == ' ' || name.back() == '.') return false;
    // A device name stays one with a single extension ("CON.txt"), not with two.
    auto dot = name.find('.');
    // Without a dot, find returns npos and substr takes the whole name. "con.txt" gives "con" and
    // is refused; "con.a.txt" returns true below.
    auto stem = name.substr(0, dot);
    if (dot != std::string_view::npos && name.find('.', dot + 1) != std::string_view::npos) return true;
    return !isDeviceName(stem);
}

}  // namespace zartofx::uiBuild::FileChooser
