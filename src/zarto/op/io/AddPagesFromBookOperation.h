#pragma once
// Appending every page of the books of another package file to the active
// book, first book first. The file is read by the first execution only; the
// pages then live in the operation's pastes, and undo and redo move the same
// pages out and in. A file that yields no package adds nothing.
#include <string>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/io/AbsRootPanelperation.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::op::io {

class AddPagesFromBookOperation : public AbsRootPanelperation {
public:
    AddPagesFromBookOperation(sys::actions::Tooltip& tip, const std::string& file,
                              zarto::app::inter::AppRootPanel_I& root,
                              zarto::io::zrt::ZrtFormat& format = zarto::io::zrt::ZrtFormat::standard());

    // A builder with a new toolkit factory that has read the file.
    doc::core::Ref<sys::actions::PackageBuilder> buildPackage();
    // Reads the file once, for the caller that decides whether to record the
    // operation; answers whether there are pages to add.
    bool prepare();
    const core::CompositeOperation& pastes() const { return *pastes_; }

    void midExec() override;
    void midRedo() override;
    void midUndo() override;
    void repaintFX_POST() override;
    void repaintFX_PRE() override {}

private:
    void refresh() const;

    doc::core::Ref<sys::actions::Tooltip> tip_;
    doc::core::Ref<sys::util::FileDesc> desc_;
    doc::core::Ref<core::CompositeOperation> pastes_;
    doc::core::Ref<doc::core::CoreBook> target_;
    doc::core::Ref<sys::actions::PackageBuilder> builder_;
    zarto::io::zrt::ZrtFormat* format_;
    bool read_ = false;
};

}  // namespace zarto::op::io
