/*
 * Passes the OK of each chooser use to the matching FileManager step; the bodies stand here
 * because FileManager.h includes the customizer header, which therefore cannot call into the class
 * itself.
 */
#include "zarto/sys/file/AbsFileChooserDialogCustomizer.h"

#include "zarto/sys/file/FileManager.h"

namespace zarto::sys::file {

void OpenFileChooserDialogCustomizer::okAction(const std::string& file) { manager().openFile(file); }

void SaveAsFileChooserDialogCusomizer::okAction(const std::string& file) { manager().saveAs(file); }

void SaveAsFileChooserDialogCusomizer::okActionOverWrite(const std::string& file) { manager().saveOverOwnFile(file); }

void AddPagesFromBookFileChooserDialogCuosomizer::okAction(const std::string& file) { manager().addPagesFrom(file); }

}  // namespace zarto::sys::file
