#pragma once
// The clipboard as the core sees it: what it holds in the program's own
// formats. The toolkit implements it over the system clipboard; this base
// is a clipboard that holds nothing.
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::sys::central {

class AbsClipboard : public doc::core::ZrtObj {
public:
    // Parts ("ZrtMarquee"), a page ("ZrtPage"), a book ("ZrtBook"), an image
    // ("ZrtImage" or a plain image).
    virtual bool canInputPart() const { return false; }
    virtual bool canInputPage() const { return false; }
    virtual bool canInputBook() const { return false; }
    virtual bool canInputImage() const { return false; }
};

}  // namespace zarto::sys::central
