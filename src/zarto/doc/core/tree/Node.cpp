/*
 * Finds a node's book and package by climbing parent links until an override answers.
 */
#include "zarto/doc/core/tree/Node.h"

#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

// An unlinked node ends the climb with null.
CoreBook* Node::book() const { return parent_ ? parent_->book() : nullptr; }

CorePackage* Node::pack() const { return parent_ ? parent_->pack() : nullptr; }

Ref<DataType> Node::eval() const { return nullptr; }

}  // namespace zarto::doc::core
