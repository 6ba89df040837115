#pragma once
// The undoable command. exec, undo and redo are fixed sequences of virtual
// steps: a repaint mark before the change, the change, a repaint mark after
// it, a paint of the book panel and a refresh of the main window.
#include <cstdint>

#include "zarto/Forward.h"
#include "zarto/app/inter/RefreshKinds.h"
#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::op::core {

class Operation : public doc::core::CoreComponent {
public:
    // Takes the next serial of the one counter of operations.
    Operation();

    int32_t serial() const { return serial_; }

    // Where the operation is shown; none when it is not (then nothing is
    // painted or refreshed). Operations made by tips answer through the tip.
    virtual zarto::app::inter::AppBookPanel_I* bookPanel() const { return nullptr; }
    virtual zarto::app::inter::AppMainWindow_I* win() const { return nullptr; }
    virtual void drawFX();
    // repaintFX_PRE, midExec, repaintFX_POST, drawFX, updateUiFX.
    virtual void exec();
    // The change and its reversal; nothing in the base.
    virtual void midExec() {}
    virtual void midRedo() { midExec(); }
    virtual void midUndo() {}
    // Whether the operation changes the document; view, selection and tip
    // changes do not and never make a package modified.
    virtual bool modifiesDocument() const { return true; }
    // repaintFX_PRE, midRedo, repaintFX_POST, drawFX, updateUiFX.
    virtual void redo();
    virtual void repaintFX_POST() {}
    virtual void repaintFX_PRE() {}
    // repaintFX_POST, midUndo, repaintFX_PRE, drawFX, updateUiFX.
    virtual void undo();
    virtual void updateUiFX();
    // The kinds of shown state the step (its exec, undo or redo) can change:
    // all of them, unless the operation is known to change fewer.
    virtual zarto::app::inter::RefreshKinds refreshReach() const { return zarto::app::inter::refresh::kAll; }
    // While raised, drawFX and updateUiFX do nothing and a push refreshes
    // no window: an operation that records steps of its own while it runs
    // (a geometry command, one per moved handle) paints and refreshes once
    // for all of them, at its end. UI thread only, as every operation.
    static bool& holdingPaints();
    // The same sequences without the paint and the refresh, for a step run
    // inside another one, which paints and refreshes once for both.
    void execInside();
    void redoInside();
    void undoInside();

    // The serial right-aligned in three columns and two blanks.
    void printPre(sys::util::TabbedStream& s) const override;
    // Operations are never copied.
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }

    static int32_t peekSerialCounter();
    static void setSerialCounterForTesting(int32_t next);

private:
    int32_t serial_;
};

}  // namespace zarto::op::core
