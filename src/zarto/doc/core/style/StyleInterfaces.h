/*
 * Declares abstract interfaces through which text and page graphic styles are read and replaced
 * without knowing the implementing class. ParagStyleI and CellStyleI declare no operations and
 * serve only as base types.
 */
#pragma once
// How books and pages expose their text and page-level graphic styles.
#include <optional>
#include <string>

#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/StyleValuesSet.h"

namespace zarto::doc::core {

class TextStyleI {
public:
    virtual double charSpaceInherited() const = 0;
    virtual std::optional<supp::ZrtColor> fontColorInherited() const = 0;
    virtual std::string fontNameInherited() const = 0;
    virtual double fontSizeInherited() const = 0;
    virtual double wordSpaceInherited() const = 0;
    // The getter promises a cell style while the setter takes any Style, so implementations must
    // check the kind at run time.
    virtual Ref<const CellStyle> textStyle() const = 0;
    // Refuses anything but a cell style (TypeError).
    virtual void textStyle33(Ref<const Style> style) = 0;

protected:
    // Protected and not virtual, so outside code cannot delete an object through this interface.
    ~TextStyleI() = default;
};

class ParagStyleI {
protected:
    ~ParagStyleI() = default;
};

class CellStyleI {
protected:
    ~CellStyleI() = default;
};

class GraphPageStyleI {
public:
    virtual Ref<const GraphStyle> graphPageStyle() const = 0;
    virtual void graphPageStyle(Ref<const GraphStyle> style) = 0;

protected:
    ~GraphPageStyleI() = default;
};

}  // namespace zarto::doc::core
