#pragma once
// Adding a package to the root panel: a new one (New) or one read from a
// file (Open). Run directly, never recorded: undo and redo do nothing. When
// the builder holds no package (the file could not be read) nothing is
// added and the active package stays as it was. A file that is open already
// is not read again: its package is activated, as the Window menu does.
#include <optional>
#include <string>

#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/op/io/AbsRootPanelperation.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::op::io {

class AbsAddPackageOperation : public AbsRootPanelperation {
public:
    using AbsRootPanelperation::AbsRootPanelperation;

    // The builder whose package is added.
    virtual doc::core::Ref<sys::actions::PackageBuilder> buildPackage() = 0;

    // The open package panel that holds what would be added; none by default.
    virtual zarto::app::inter::AppPackagePanel_I* alreadyOpen() { return nullptr; }

    // After execution: the builder (with or without a package) and the panel
    // made for its package (none when nothing was added), or the open
    // package's builder and panel that were activated instead.
    sys::actions::PackageBuilder* builder() const { return builder_.get(); }
    zarto::app::inter::AppPackagePanel_I* packagePanel() const { return panel_.get(); }

    void midExec() override;
    void midRedo() override {}
    void midUndo() override {}
    void repaintFX_POST() override;
    void repaintFX_PRE() override {}

private:
    doc::core::Ref<sys::actions::PackageBuilder> builder_;
    zarto::app::inter::KeptPanel<zarto::app::inter::AppPackagePanel_I> panel_;
};

// Opening a file: its own builder with a new toolkit factory reads it.
class AddZrtPackageOperation : public AbsAddPackageOperation {
public:
    // The file form keeps the chosen path; the description form has none.
    AddZrtPackageOperation(zarto::app::inter::AppRootPanel_I& root, std::optional<std::string> file,
                           doc::core::Ref<sys::util::FileDesc> desc,
                           zarto::io::zrt::ZrtFormat& format = zarto::io::zrt::ZrtFormat::standard());

    const std::optional<std::string>& file() const { return file_; }
    doc::core::Ref<sys::actions::PackageBuilder> buildPackage() override;
    // The panel of the package read from the same file, whichever path names
    // it (a symbolic link, "./"); packages never saved have no file yet.
    zarto::app::inter::AppPackagePanel_I* alreadyOpen() override;

private:
    std::optional<std::string> file_;
    doc::core::Ref<sys::util::FileDesc> desc_;
    zarto::io::zrt::ZrtFormat* format_;
};

// New: the builder of a brand-new package, made by the caller.
class NewPackageOperation : public AbsAddPackageOperation {
public:
    NewPackageOperation(zarto::app::inter::AppRootPanel_I& root, doc::core::Ref<sys::actions::PackageBuilder> builder)
        : AbsAddPackageOperation(root), given_(std::move(builder)) {}

    doc::core::Ref<sys::actions::PackageBuilder> buildPackage() override { return given_; }

private:
    doc::core::Ref<sys::actions::PackageBuilder> given_;
};

}  // namespace zarto::op::io
