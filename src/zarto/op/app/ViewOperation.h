#pragma once
// Base of the operations that change what is shown or selected, not the
// document: they never mark the package as modified.
#include "zarto/op/core/AbsTipOperation.h"

namespace zarto::op::app {

class ViewOperation : public core::AbsTipOperation {
public:
    using AbsTipOperation::AbsTipOperation;
    bool modifiesDocument() const override { return false; }
};

}  // namespace zarto::op::app
