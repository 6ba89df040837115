#pragma once
// The writer visitor: one write operation per kind of element. The document
// writer and the e-book writers implement it; each element writes itself and
// then has its children write themselves in order.
#include "zarto/Forward.h"
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::io::zrt {

class AbsZrtWriter : public doc::core::ZrtObj {
public:
    virtual void writeBookStart(doc::core::CoreBook& book) = 0;
    virtual void writeBook(doc::core::CoreBook& book) = 0;
    virtual void writeBookEnd(doc::core::CoreBook& book) = 0;
    virtual void writePage(doc::core::CorePage& page) = 0;
    virtual void writePageEnd(doc::core::CorePage& page) = 0;
};

}  // namespace zarto::io::zrt
