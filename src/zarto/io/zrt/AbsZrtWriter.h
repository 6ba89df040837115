#pragma once
// The writer visitor: one write operation per kind of element. The document
// writer and the e-book writers implement it; each element writes itself and
// then has its children write themselves in order.
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::doc::core {
class Cell;
class CoreBook;
class CorePage;
class TextCanvas;
class EllipsePart;
class LinePart;
class RectPart;
}  // namespace zarto::doc::core

namespace zarto::io::zrt {

class AbsZrtWriter : public doc::core::ZrtObj {
public:
    virtual void writeBookStart(doc::core::CoreBook& book) = 0;
    virtual void writeBook(doc::core::CoreBook& book) = 0;
    virtual void writeBookEnd(doc::core::CoreBook& book) = 0;
    virtual void writePage(doc::core::CorePage& page) = 0;
    virtual void writePageEnd(doc::core::CorePage& page) = 0;
    // A cell (its canvas follows as its child) and a text canvas with its lines and tokens.
    virtual void writeCell(doc::core::Cell& cell) = 0;
    virtual void writeTextCanvas(doc::core::TextCanvas& canvas) = 0;
    virtual void writeRectPart(doc::core::RectPart& part) = 0;
    virtual void writeEllipse(doc::core::EllipsePart& part) = 0;
    virtual void writeLine(doc::core::LinePart& part) = 0;
};

}  // namespace zarto::io::zrt
