#pragma once
// The drawing interface: the only road by which the model paints. The
// toolkit implements it on its canvas; the context also carries the state
// that several painters share within one painting pass.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/geom/Matrix.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/supp/ZrtColor.h"

namespace zarto::doc::core {
class AbsLine;
class AbsToken;
class AbsToolkitImage;
class DocElement;
class TwoTokenRef;
}  // namespace zarto::doc::core

namespace zarto::sys::central {

class AbsGraphicContext : public doc::core::ZrtObj {
public:
    // State shared by the painters of one pass.
    virtual doc::core::AbsToken* caretToken() const = 0;
    virtual void caretToken(doc::core::AbsToken* token) = 0;
    virtual doc::core::AbsLine* eyeHelperLine() const = 0;
    virtual void eyeHelperLine(doc::core::AbsLine* line) = 0;
    virtual bool outline() const = 0;
    virtual void outline(bool on) = 0;
    virtual bool paragMarker() const = 0;
    virtual void paragMarker(bool on) = 0;
    virtual bool partGuidline() const = 0;
    virtual void partGuidline(bool on) = 0;
    // The text selection being painted (its two ends), or none.
    virtual void twoRef(doc::core::TwoTokenRef* selection) = 0;
    virtual doc::core::TwoTokenRef* twoTokenRef() const = 0;
    // The rectangle of the most recent pushClip; none before the first.
    virtual std::optional<doc::core::RectDouble> getClipBounds() const = 0;
    virtual bool isDisplayMode() const = 0;
    virtual const doc::core::Matrix& rotationMatrix() const = 0;
    virtual doc::core::MatrixStack& stack() = 0;
    virtual const doc::core::Transform& tran() const = 0;

    // Transforms and clips.
    virtual void setTransformChild(doc::core::DocElement& element) = 0;
    virtual void resetTransformChild(doc::core::DocElement& element) = 0;
    virtual void setPartRotation(const doc::core::Matrix& rotation) = 0;
    virtual void popPartRotation() = 0;
    virtual void pushClip(std::string_view label, const doc::core::RectDouble& disp) = 0;
    virtual void popClip() = 0;

    // Paths, in form coordinates.
    virtual void startNewPath() = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void quadTo(double cx, double cy, double x, double y) = 0;
    virtual void curveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
    virtual void closePath() = 0;
    virtual void printPath(const doc::supp::ZrtColor& fill, const doc::supp::ZrtColor& line, double opacity,
                           double thickness, double dispThickness) = 0;

    // Shapes.
    virtual void fillRect(const doc::core::RectDouble& form, const doc::supp::ZrtColor& color) = 0;
    virtual void fillRectDisp(const doc::core::RectDouble& disp, const doc::supp::ZrtColor& color) = 0;
    virtual void printEllipse(const doc::core::RectDouble& form, const doc::supp::ZrtColor& fill,
                              const doc::supp::ZrtColor& line, double opacity, double thickness,
                              double dispThickness) = 0;
    virtual void drawRectFrameDisp(const doc::core::RectDouble& disp, const doc::supp::ZrtColor& color,
                                   double width) = 0;

    // Lines and curves.
    virtual void drawLine(const doc::core::RectDouble& form, const doc::supp::ZrtColor& color, double width) = 0;
    virtual void drawLineDev(const doc::core::RectDouble& disp, const doc::supp::ZrtColor& color, double width) = 0;
    virtual void drawQuadDev(double x0, double y0, double cx, double cy, double x, double y) = 0;
    virtual void drawBezierDev(const doc::supp::ZrtColor& color, double x0, double y0, double c1x, double c1y,
                               double c2x, double c2y, double x, double y) = 0;

    // Text and images.
    virtual void drawString(const std::u16string& text, const doc::core::RectDouble& form, doc::core::AbsToken& token,
                            const doc::supp::ZrtColor& color, double ascent) = 0;
    virtual std::vector<double> grphyPositions(doc::core::AbsToken& token, double width) = 0;
    virtual void drawImage(doc::core::AbsToolkitImage& image, const doc::core::RectDouble& disp) = 0;

    // Guides and modes.
    virtual void drawGuides(const doc::core::RectDouble& outer, const doc::core::RectDouble& inner,
                            const doc::supp::ZrtColor& color, double width) = 0;
    virtual void setPaintMode() = 0;

    // The colour for a line thinner than the limit: darker in proportion, opaque.
    static doc::supp::ZrtColor adjustedLineColor(const doc::supp::ZrtColor& color, double thickness, double limit);
};

}  // namespace zarto::sys::central
