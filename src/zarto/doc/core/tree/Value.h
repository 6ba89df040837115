#pragma once
// Root of values: geometry points and rectangles, and the formula values.
#include "zarto/doc/core/tree/Node.h"

namespace zarto::doc::core {

class Value : public Node {
public:
    using Node::Node;
    virtual bool isExpression() const { return false; }
};

}  // namespace zarto::doc::core
