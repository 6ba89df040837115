#pragma once
// A drawing context that records every call and keeps a real matrix stack,
// so painting can be checked without a canvas.
#include <string>
#include <utility>
#include <vector>

#include "zarto/doc/core/geom/Matrix.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/sys/central/AbsGraphicContext.h"

namespace zarto::test {

using doc::core::Matrix;
using doc::core::MatrixStack;
using doc::core::RectDouble;
using doc::core::Transform;
using doc::supp::ZrtColor;

class RecordingContext : public sys::central::AbsGraphicContext {
public:
    explicit RecordingContext(const Transform& tran = Transform::measureTransform());

    // Every call, in order, as "name" or "name label".
    std::vector<std::string> calls;
    // The calls whose names start with the given text.
    std::vector<std::string> callsStarting(const std::string& prefix) const;
    // Rectangles handed to fillRectDisp and drawRectFrameDisp, in order.
    std::vector<RectDouble> filled;
    std::vector<ZrtColor> fillColors;
    std::vector<std::pair<RectDouble, double>> frames;
    std::vector<ZrtColor> frameColors;
    // Lines handed to drawLine, in order.
    struct DrawnLine {
        RectDouble form;
        ZrtColor color;
        double width;
    };
    std::vector<DrawnLine> lines;
    // Arguments of fillRect, printEllipse and drawGuides, in order.
    std::vector<std::pair<RectDouble, ZrtColor>> formFills;
    struct Ellipse {
        RectDouble rect;
        ZrtColor fill, line;
        double opacity, thickness, dispThickness;
    };
    std::vector<Ellipse> ellipses;
    struct Guides {
        RectDouble outer, inner;
        ZrtColor color;
        double width;
    };
    std::vector<Guides> guides;
    // Whether the context paints for the screen (an export does not).
    bool displayMode = true;
    // Clip entries currently pushed.
    std::vector<std::pair<std::string, RectDouble>> clips;
    int rotationDepth() const { return rotationDepth_; }

    doc::core::AbsToken* caretToken() const override { return caret_; }
    void caretToken(doc::core::AbsToken* t) override { caret_ = t; }
    doc::core::AbsLine* eyeHelperLine() const override { return eye_; }
    void eyeHelperLine(doc::core::AbsLine* l) override { eye_ = l; }
    bool outline() const override { return outline_; }
    void outline(bool on) override { outline_ = on; }
    bool paragMarker() const override { return parag_; }
    void paragMarker(bool on) override { parag_ = on; }
    bool partGuidline() const override { return guides_; }
    void partGuidline(bool on) override { guides_ = on; }
    void twoRef(doc::core::TwoTokenRef* s) override { selection_ = s; }
    doc::core::TwoTokenRef* twoTokenRef() const override { return selection_; }
    std::optional<RectDouble> getClipBounds() const override { return clipBounds_; }
    bool isDisplayMode() const override { return displayMode; }
    const Matrix& rotationMatrix() const override { return rotation_; }
    MatrixStack& stack() override { return stack_; }
    const Transform& tran() const override { return tran_; }

    void setTransformChild(doc::core::DocElement& e) override;
    void resetTransformChild(doc::core::DocElement& e) override;
    void setPartRotation(const Matrix& m) override;
    void popPartRotation() override;
    void pushClip(std::string_view label, const RectDouble& r) override;
    void popClip() override;

    void startNewPath() override { calls.push_back("startNewPath"); }
    void moveTo(double, double) override { calls.push_back("moveTo"); }
    void lineTo(double, double) override { calls.push_back("lineTo"); }
    void quadTo(double, double, double, double) override { calls.push_back("quadTo"); }
    void curveTo(double, double, double, double, double, double) override { calls.push_back("curveTo"); }
    void closePath() override { calls.push_back("closePath"); }
    void printPath(const ZrtColor&, const ZrtColor&, double, double, double) override { calls.push_back("printPath"); }
    void fillRect(const RectDouble& r, const ZrtColor& c) override;
    void fillRectDisp(const RectDouble& r, const ZrtColor& c) override;
    void printEllipse(const RectDouble& r, const ZrtColor& fill, const ZrtColor& line, double opacity, double thickness,
                      double dispThickness) override;
    void drawRectFrameDisp(const RectDouble& r, const ZrtColor&, double width) override;
    void drawLine(const RectDouble& r, const ZrtColor& c, double width) override {
        calls.push_back("drawLine");
        lines.push_back({r, c, width});
    }
    void drawLineDev(const RectDouble&, const ZrtColor&, double) override { calls.push_back("drawLineDev"); }
    void drawQuadDev(double, double, double, double, double, double) override { calls.push_back("drawQuadDev"); }
    void drawBezierDev(const ZrtColor&, double, double, double, double, double, double, double, double) override {
        calls.push_back("drawBezierDev");
    }
    void drawString(const std::u16string&, const RectDouble&, doc::core::AbsToken&, const ZrtColor&, double) override {
        calls.push_back("drawString");
    }
    std::vector<double> grphyPositions(doc::core::AbsToken&, double) override { return {}; }
    void drawImage(doc::core::AbsToolkitImage&, const RectDouble&) override { calls.push_back("drawImage"); }
    void drawGuides(const RectDouble& outer, const RectDouble& inner, const ZrtColor& c, double width) override;
    void setPaintMode() override { calls.push_back("setPaintMode"); }

    // What painters use to say "I painted" in tests.
    void note(const std::string& text) { calls.push_back(text); }

private:
    Transform tran_;
    MatrixStack stack_;
    MatrixStack rotationStack_;
    Matrix rotation_;
    int rotationDepth_ = 0;
    std::optional<RectDouble> clipBounds_;
    doc::core::AbsToken* caret_ = nullptr;
    doc::core::AbsLine* eye_ = nullptr;
    doc::core::TwoTokenRef* selection_ = nullptr;
    bool outline_ = false;
    bool parag_ = false;
    bool guides_ = false;
};

}  // namespace zarto::test
