#pragma once
// An element of the document or of a view onto it: the vocabulary every
// element answers, with the defaults of elements that have nothing to say.
#include <optional>
#include <string>

#include "zarto/Forward.h"
#include "zarto/doc/core/geom/Matrix.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/style/StyleValuesSet.h"
#include "zarto/doc/core/tree/Node.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::tool::sel {}

namespace zarto::doc::core {

class DocElement : public Node {
public:
    using Node::Node;
    using Node::repaint;

    // Style queries: an element that is not text contributes no value.
    virtual StyleValuesSet alignmentHorzSet() const { return {}; }
    virtual StyleValuesSet alignmentVertSet() const { return {}; }
    virtual StyleValuesSet charSpaceSet() const { return {}; }
    virtual StyleValuesSet fontColorSet() const { return {}; }
    virtual StyleValuesSet fontNameSet() const { return {}; }
    virtual StyleValuesSet fontSizeSet() const { return {}; }
    virtual StyleValuesSet lineSpaceSet() const { return {}; }
    virtual StyleValuesSet wordSpaceSet() const { return {}; }

    virtual void cachePropagate() {}
    // The enclosing cell and page, asked upward; none at the root.
    virtual Cell* cell() const;
    virtual CorePage* page() const;
    // Tree level for depth-limited searches.
    virtual int32_t depth() const { return 99; }
    virtual bool isPage() const { return false; }
    virtual bool isPart() const { return false; }
    virtual bool isToken() const { return false; }
    // Whether the element is a radio group (parts directly in one count as parts).
    virtual bool isRadioGroup() const { return false; }
    // A view's page frame: lets searches tell frames apart without knowing the view layer.
    virtual bool isPageFrame() const { return false; }

    // Inherited graphic values (parts and cells answer their own).
    virtual std::optional<supp::ZrtColor> fillColorPartInherited() const { return std::nullopt; }
    virtual double lineThicknessPartInherited() const { return 0.0; }
    virtual double opacityPartInherited() const { return 1.0; }

    // Inherited text values, resolved outward (token, paragraph, cell, book);
    // an element that is not text answers the unset values. The forms with a
    // cell resolve as if the text stood in that cell.
    virtual double charSpaceInherited() const { return 88.0; }
    virtual std::optional<supp::ZrtColor> fontColorInherited() const { return std::nullopt; }
    virtual std::string fontNameInherited() const { return "X"; }
    virtual std::string fontNameInherited(const Cell& cell) const { return fontNameInherited(); }
    virtual double fontSizeInherited() const { return -1.0; }
    virtual double fontSizeInherited(const Cell& cell) const { return fontSizeInherited(); }
    virtual double wordSpaceInherited() const { return 87.0; }

    // Whether this element and the other can be merged into one; none here.
    virtual Ref<DocElement> merg(DocElement* other) { return nullptr; }

    virtual void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) { paintSelf(gc, clip); }
    virtual void paintSelf(sys::central::AbsGraphicContext& gc, const RectDouble& clip) {}
    virtual void repaint() {}

    // Hooks that keep a matrix stack in step with a walk down the tree.
    virtual void setTransformChild(MatrixStack& stack) const {}
    virtual void resetTransformChild(MatrixStack& stack) const {}
    virtual void setTransformSelf(MatrixStack& stack) const {}
    virtual void resetTransformSelf(MatrixStack& stack) const {}
    virtual Matrix rotationMatrix(sys::central::AbsGraphicContext& gc) const { return Matrix::identity(); }

    // Reflows the text held by the element.
    virtual void shift33(TwoTokenRef* selection) {}
    // The book panel showing the element, or none when it is not shown.
    virtual app::inter::AppBookPanel_I* viewRoot() const;

    // The parent as an element, or none.
    DocElement* parentElement() const;
};

}  // namespace zarto::doc::core
