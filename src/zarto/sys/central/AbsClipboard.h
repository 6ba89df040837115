#pragma once
// The clipboard as the core sees it: what it holds in the program's own
// formats. The toolkit implements it over the system clipboard.
#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::sys::central {

class AbsClipboard : public doc::core::ZrtObj {
public:
    // Parts ("ZrtMarquee"), a page ("ZrtPage"), a book ("ZrtBook"), an image
    // ("ZrtImage" or a plain image).
    virtual bool canInputPart() const = 0;
    virtual bool canInputPage() const = 0;
    virtual bool canInputBook() const = 0;
    virtual bool canInputImage() const = 0;
};

}  // namespace zarto::sys::central
