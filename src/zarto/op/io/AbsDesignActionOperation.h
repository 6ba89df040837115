#pragma once
// The design toggles: each flips one painting aid of the main window (part
// outlines, chain connectors, paragraph markers, part guides) and repaints
// the active book panel. The aids belong to the window, not to a package:
// run directly, never recorded, so they neither undo nor count as a change.
#include "zarto/op/io/AbsRootPanelperation.h"

namespace zarto::op::io {

class AbsDesignActionOperation : public AbsRootPanelperation {
public:
    using AbsRootPanelperation::AbsRootPanelperation;

    // The flip, then the active book panel repainted whole while a package is open.
    void midExec() final;
    void midRedo() override {}
    void midUndo() override {}
    bool modifiesDocument() const override { return false; }
    void repaintFX_POST() override;
    void repaintFX_PRE() override {}

protected:
    virtual void flip(zarto::app::inter::AppMainWindow_I& window) = 0;
};

class ToggleOutlineOperation : public AbsDesignActionOperation {
public:
    using AbsDesignActionOperation::AbsDesignActionOperation;
    std::string_view shortName() const override { return "ToggleOutlineOperation"; }

protected:
    void flip(zarto::app::inter::AppMainWindow_I& window) override;
};

class TogglePaintChainOperation : public AbsDesignActionOperation {
public:
    using AbsDesignActionOperation::AbsDesignActionOperation;
    std::string_view shortName() const override { return "TogglePaintChainOperation"; }

protected:
    void flip(zarto::app::inter::AppMainWindow_I& window) override;
};

class ToggleParagMarkerOperation : public AbsDesignActionOperation {
public:
    using AbsDesignActionOperation::AbsDesignActionOperation;
    std::string_view shortName() const override { return "ToggleParagMarkerOperation"; }

protected:
    void flip(zarto::app::inter::AppMainWindow_I& window) override;
};

class TogglePartGuideOperation : public AbsDesignActionOperation {
public:
    using AbsDesignActionOperation::AbsDesignActionOperation;
    std::string_view shortName() const override { return "TogglePartGuideOperation"; }

protected:
    void flip(zarto::app::inter::AppMainWindow_I& window) override;
};

}  // namespace zarto::op::io
