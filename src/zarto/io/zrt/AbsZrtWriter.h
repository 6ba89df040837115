#pragma once
// The writer visitor: one write operation per kind of element. The document
// writer and the e-book writers implement it; each element writes itself and
// then has its children write themselves in order.
#include <string>
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/io/zrt/AbsZRT.h"

namespace zarto::io::zrt {

class AbsZrtWriter : public AbsZRT {
public:
    virtual void writeBookStart(doc::core::CoreBook& book) = 0;
    virtual void writeBook(doc::core::CoreBook& book) = 0;
    virtual void writeBookEnd(doc::core::CoreBook& book) = 0;
    virtual void writePage(doc::core::CorePage& page) = 0;
    virtual void writePageEnd(doc::core::CorePage& page) = 0;
    virtual void writeRectPart(doc::core::RectPart& part) = 0;
    virtual void writeEllipse(doc::core::EllipsePart& part) = 0;
    virtual void writeLine(doc::core::LinePart& part) = 0;

    // The steps around the visit, in order: open, visit, save the entries,
    // close. Each reports its own failure through the log and answers false;
    // close is called after every open, failed or not, to let go of the files.
    virtual bool openZipFile() { return true; }
    virtual bool saveFontsToZipFile() { return true; }
    virtual bool closeZipFile() { return true; }
    // Whether a visitor step failed (it reported that itself): the file would be incomplete.
    bool failed() const { return failed_; }

    // Span text for an element: every character below 32 becomes a blank.
    static std::string clean(std::string_view text);

protected:
    void markFailed() { failed_ = true; }

private:
    bool failed_ = false;
};

}  // namespace zarto::io::zrt
