/*
 * Finds the owning book and package by asking each parent in turn; a node without a parent yields
 * null.
 */
#include "zarto/doc/core/Node.h"

#include "zarto/doc/core/DataType.h"

namespace zarto::doc::core {

CoreBook* Node::book() const { return parent_ ? parent_->book() : nullptr; }

CorePackage* Node::pack() const { return parent_ ? parent_->pack() : nullptr; }

Ref<DataType> Node::eval() const { return nullptr; }

}  // namespace zarto::doc::core
