#pragma once
// An undoable change: executed once, then undone and redone by the undo
// stack of its package.
#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::op::core {

class Operation : public doc::core::CoreComponent {
public:
    virtual void exec() {}
    virtual void undo() {}
    virtual void redo() { exec(); }
    // Whether the operation changes the document; view, selection and tip
    // changes do not and never make a package modified.
    virtual bool isModifying() const { return true; }

    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return nullptr; }
};

}  // namespace zarto::op::core
