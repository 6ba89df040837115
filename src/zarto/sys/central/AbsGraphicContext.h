#pragma once
// The drawing interface: the only road by which the model paints. The
// toolkit implements it on its canvas; the context also carries the state
// that several painters share within one painting pass.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/doc/core/Matrix.h"
#include "zarto/doc/core/MatrixStack.h"
#include "zarto/doc/core/RectDouble.h"
#include "zarto/doc/core/Transform.h"
#include "zarto/doc/core/ZrtObj.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::core {
class AbsLine;
class AbsToken;
class AbsToolkitImage;
class DocElement;
}  // namespace zarto::doc::core
namespace zarto::tool::sel {
class TextSelection;
}

namespace zarto::sys::central {

using doc::core::AbsLine;
using doc::core::AbsToken;
using doc::core::AbsToolkitImage;
using doc::core::DocElement;
using doc::core::Matrix;
using doc::core::MatrixStack;
using doc::core::RectDouble;
using doc::core::Transform;
using doc::supp::ZrtColor;

class AbsGraphicContext : public doc::core::ZrtObj {
public:
    // State shared by the painters of one pass.
    virtual AbsToken* caretToken() const = 0;
    virtual void caretToken(AbsToken* token) = 0;
    virtual AbsLine* eyeHelperLine() const = 0;
    virtual void eyeHelperLine(AbsLine* line) = 0;
    virtual bool outline() const = 0;
    virtual void outline(bool on) = 0;
    virtual bool paragMarker() const = 0;
    virtual void paragMarker(bool on) = 0;
    virtual bool partGuidline() const = 0;
    virtual void partGuidline(bool on) = 0;
    virtual void twoRef(tool::sel::TextSelection* selection) = 0;
    virtual tool::sel::TextSelection* twoTokenRef() const = 0;
    // The rectangle of the most recent pushClip; none before the first.
    virtual std::optional<RectDouble> getClipBounds() const = 0;
    virtual bool isDisplayMode() const = 0;
    virtual const Matrix& rotationMatrix() const = 0;
    virtual MatrixStack& stack() = 0;
    virtual const Transform& tran() const = 0;

    // Transforms and clips.
    virtual void setTransformChild(DocElement& element) = 0;
    virtual void resetTransformChild(DocElement& element) = 0;
    virtual void setPartRotation(const Matrix& rotation) = 0;
    virtual void popPartRotation() = 0;
    virtual void pushClip(std::string_view label, const RectDouble& disp) = 0;
    virtual void popClip() = 0;

    // Paths, in form coordinates.
    virtual void startNewPath() = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void quadTo(double cx, double cy, double x, double y) = 0;
    virtual void curveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
    virtual void closePath() = 0;
    virtual void printPath(const ZrtColor& fill, const ZrtColor& line, double opacity, double thickness,
                           double dispThickness) = 0;

    // Shapes.
    virtual void fillRect(const RectDouble& form, const ZrtColor& color) = 0;
    virtual void fillRectDisp(const RectDouble& disp, const ZrtColor& color) = 0;
    virtual void printEllipse(const RectDouble& form, const ZrtColor& fill, const ZrtColor& line, double opacity,
                              double thickness, double dispThickness) = 0;
    virtual void drawRectFrameDisp(const RectDouble& disp, const ZrtColor& color, double width) = 0;

    // Lines and curves.
    virtual void drawLine(const RectDouble& form, const ZrtColor& color, double width) = 0;
    virtual void drawLineDev(const RectDouble& disp, const ZrtColor& color, double width) = 0;
    virtual void drawQuadDev(double x0, double y0, double cx, double cy, double x, double y) = 0;
    virtual void drawBezierDev(const ZrtColor& color, double x0, double y0, double c1x, double c1y, double c2x,
                               double c2y, double x, double y) = 0;

    // Text and images.
    virtual void drawString(const std::u16string& text, const RectDouble& form, AbsToken& token, const ZrtColor& color,
                            double ascent) = 0;
    virtual std::vector<double> grphyPositions(AbsToken& token, double width) = 0;
    virtual void drawImage(AbsToolkitImage& image, const RectDouble& disp) = 0;

    // Guides and modes.
    virtual void drawGuides(const RectDouble& outer, const RectDouble& inner, const ZrtColor& color, double width) = 0;
    virtual void setPaintMode() = 0;

    // The colour for a line thinner than the limit: darker in proportion, opaque.
    static ZrtColor adjustedLineColor(const ZrtColor& color, double thickness, double limit);
};

}  // namespace zarto::sys::central
