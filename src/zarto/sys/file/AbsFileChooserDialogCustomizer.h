/*
 * Describes the uses of the file chooser as objects: strings and flags for how the dialog looks
 * and behaves, and OK steps that carry the chosen path back to the file manager. FileManager holds
 * one object of each concrete kind and points at the current one. It reads the filter while
 * listing a folder and the warning flag when OK is pressed, and the flag helps decide between
 * okAction and okActionOverWrite.
 */
#pragma once
// One use of the file chooser: its title, OK label, filter and OK step.
#include <string>
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::sys::file {

class AbsFileChooserDialogCustomizer : public doc::core::ZrtObj {
public:
    // FileManager builds its customizers while it is itself under construction, so this may only
    // keep the address and must not call the manager.
    explicit AbsFileChooserDialogCustomizer(FileManager& manager) : manager_(&manager) {}

    virtual bool autoOpenAvailable() const = 0;
    // The text views returned here must outlive the call; the overrides below answer literals or
    // an empty view.
    virtual std::string_view dialogTitle() const = 0;
    // Compared with the end of each file's name; folders are listed whatever their name.
    virtual std::string_view fileExtensionFilter() const = 0;
    virtual bool isFileNameEditEnabled() const = 0;
    // The OK step on the chosen path (never empty).
    virtual void okAction(const std::string& file) = 0;
    // OK on the package's own file after Yes to the overwrite question.
    virtual void okActionOverWrite(const std::string& file) {}
    virtual std::string_view okLabel() const = 0;
    // A use that answers true must also override okActionOverWrite, since the default one does
    // nothing after a Yes.
    virtual bool warnIfSelectedIsSameAsBuilderName() const { return false; }

    FileManager& manager() const { return *manager_; }

private:
    // Not owned: the customizers are members of the manager they point to.
    FileManager* manager_;
};

// The use a new FileManager starts with, current until another is chosen.
class OpenFileChooserDialogCustomizer : public AbsFileChooserDialogCustomizer {
public:
    using AbsFileChooserDialogCustomizer::AbsFileChooserDialogCustomizer;
    bool autoOpenAvailable() const override { return true; }
    std::string_view dialogTitle() const override { return "Open ZRT File"; }
    std::string_view fileExtensionFilter() const override { return "zrt"; }
    bool isFileNameEditEnabled() const override { return false; }
    void okAction(const std::string& file) override;
    std::string_view okLabel() const override { return "Open"; }
};

// The one use where a name can be typed and where the package's own file brings up the overwrite
// question.
class SaveAsFileChooserDialogCusomizer : public AbsFileChooserDialogCustomizer {
public:
    using AbsFileChooserDialogCustomizer::AbsFileChooserDialogCustomizer;
    bool autoOpenAvailable() const override { return true; }
    std::string_view dialogTitle() const override { return "Save As"; }
    std::string_view fileExtensionFilter() const override { return "zrt"; }
    bool isFileNameEditEnabled() const override { return true; }
    void okAction(const std::string& file) override;
    void okActionOverWrite(const std::string& file) override;
    std::string_view okLabel() const override { return "Save As"; }
    bool warnIfSelectedIsSameAsBuilderName() const override { return true; }
};

// With no book open, OK adds nothing and just closes the chooser.
class AddPagesFromBookFileChooserDialogCuosomizer : public AbsFileChooserDialogCustomizer {
public:
    using AbsFileChooserDialogCustomizer::AbsFileChooserDialogCustomizer;
    bool autoOpenAvailable() const override { return false; }
    std::string_view dialogTitle() const override { return "Add Pages From"; }
    std::string_view fileExtensionFilter() const override { return "zrt"; }
    bool isFileNameEditEnabled() const override { return false; }
    void okAction(const std::string& file) override;
    std::string_view okLabel() const override { return "Add Pages"; }
};

// The PDF import use: made with the file manager and never made current, so
// it offers nothing and its OK does nothing.
class ImportPdfFileChooserDialogCustomizer : public AbsFileChooserDialogCustomizer {
public:
    using AbsFileChooserDialogCustomizer::AbsFileChooserDialogCustomizer;
    bool autoOpenAvailable() const override { return false; }
    std::string_view dialogTitle() const override { return {}; }
    std::string_view fileExtensionFilter() const override { return {}; }
    bool isFileNameEditEnabled() const override { return false; }
    void okAction(const std::string&) override {}
    std::string_view okLabel() const override { return {}; }
};

}  // namespace zarto::sys::file
