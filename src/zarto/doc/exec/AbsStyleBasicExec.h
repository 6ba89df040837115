#pragma once
// The property readers: each answers one element's value of one style
// property as the element's own one-member set (Undefined when the property is
// unset there), so that a selection can gather the values with addAll.
#include "zarto/doc/core/style/GraphStyleI.h"
#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/core/tree/DocElement.h"
#include "zarto/doc/exec/AbsExec.h"

namespace zarto::doc::exec {

class AbsStyleBasicExec : public AbsExec {
protected:
    AbsStyleBasicExec() = default;
};

// Readers of text, paragraph and cell properties: any document element.
class TextStyleBasicExec : public AbsStyleBasicExec {
public:
    virtual core::StyleValuesSet exec(const core::DocElement& element) const = 0;
};

// Readers of graphic properties: anything that has a graphic style.
class GraphStyleBasicExec : public AbsStyleBasicExec {
public:
    virtual core::StyleValuesSet exec(const core::GraphStyleI& element) const = 0;
};

// A reader that answers the element's query unchanged.
template <core::StyleValuesSet (core::DocElement::*Query)() const>
class TextQueryExec : public TextStyleBasicExec {
public:
    core::StyleValuesSet exec(const core::DocElement& element) const final { return (element.*Query)(); }
};

template <core::StyleValuesSet (core::GraphStyleI::*Query)() const>
class GraphQueryExec : public GraphStyleBasicExec {
public:
    core::StyleValuesSet exec(const core::GraphStyleI& element) const final { return (element.*Query)(); }
};

class AlignmentHorzBasicExec final : public TextQueryExec<&core::DocElement::alignmentHorzSet> {};
class AlignmentVertBasicExec final : public TextQueryExec<&core::DocElement::alignmentVertSet> {};
class CharSpaceBasicExec final : public TextQueryExec<&core::DocElement::charSpaceSet> {};
class FontColorBasicExec final : public TextQueryExec<&core::DocElement::fontColorSet> {};
class FontNameBasicExec final : public TextQueryExec<&core::DocElement::fontNameSet> {};
class FontSizeBasicExec final : public TextQueryExec<&core::DocElement::fontSizeSet> {};
class LineSpaceBasicExec final : public TextQueryExec<&core::DocElement::lineSpaceSet> {};
class WordSpaceBasicExec final : public TextQueryExec<&core::DocElement::wordSpaceSet> {};

class FillColorPageBasicExec final : public GraphQueryExec<&core::GraphStyleI::fillColorPageSet> {};
class FillColorPartBasicExec final : public GraphQueryExec<&core::GraphStyleI::fillColorPartSet> {};
class LineColorBasicExec final : public GraphQueryExec<&core::GraphStyleI::lineColorPartSet> {};
class LineThicknessBasicExec final : public GraphQueryExec<&core::GraphStyleI::lineThicknessPartSet> {};
class OpacityPageBasicExec final : public GraphQueryExec<&core::GraphStyleI::opacityPageSet> {};
class OpacityPartBasicExec final : public GraphQueryExec<&core::GraphStyleI::opacityPartSet> {};

}  // namespace zarto::doc::exec
