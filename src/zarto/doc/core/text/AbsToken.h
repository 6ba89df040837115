#pragma once
// Every token of a line: text, white space, breaks, fields and pads.
#include "zarto/doc/core/text/Tile.h"

namespace zarto::doc::core {

class AbsToken : public Tile {
public:
    bool isToken() const override { return true; }

protected:
    AbsToken();
};

}  // namespace zarto::doc::core
