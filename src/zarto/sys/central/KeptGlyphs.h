#pragma once
// A token's text as the toolkit prepared it for drawing (its glyphs and
// their places), which the token keeps with its measures: it goes when they
// go, that is when its text, font or anything it inherits changes. The
// graphic context that made it also checks what it was made for (the zoom,
// the fitted width) before drawing it again.
namespace zarto::sys::central {

class KeptGlyphs {
public:
    virtual ~KeptGlyphs() = default;
};

}  // namespace zarto::sys::central
