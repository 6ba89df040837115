#pragma once
// How parts, pages, groups and books expose their graphic style.
#include "zarto/doc/core/style/Style.h"
#include "zarto/doc/core/style/StyleValuesSet.h"

namespace zarto::doc::core {

class GraphStyleI {
public:
    virtual Ref<const Style> graphStyle() const = 0;
    virtual void graphStyle(Ref<const Style> style) = 0;
    // One-member value sets of one property each; a holder without a
    // page-level style answers an empty set for the page queries.
    virtual StyleValuesSet fillColorPageSet() const = 0;
    virtual StyleValuesSet fillColorPartSet() const = 0;
    virtual StyleValuesSet lineColorPartSet() const = 0;
    virtual StyleValuesSet lineThicknessPartSet() const = 0;
    virtual StyleValuesSet opacityPageSet() const = 0;
    virtual StyleValuesSet opacityPartSet() const = 0;

protected:
    ~GraphStyleI() = default;
};

}  // namespace zarto::doc::core
