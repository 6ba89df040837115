#pragma once
// What the canvas asks of a token to draw and fit its characters: its text
// and its inherited font. A token that is painted as glyphs answers it.
#include <string>

namespace zarto::doc::core {

class GlyphTextI {
public:
    virtual std::u16string string() const = 0;
    virtual std::string fontNameInherited() const = 0;
    // In points.
    virtual double fontSizeInherited() const = 0;

protected:
    ~GlyphTextI() = default;
};

}  // namespace zarto::doc::core
