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

    // The current path: one polygon per figure (curves flattened), and its
    // calls with their coordinates ("moveTo 10 20", "closePath").
    using Figure = std::vector<doc::core::PointDouble>;
    std::vector<Figure> figures;
    std::vector<std::string> pathOps;
    struct PathPaint {
        std::vector<Figure> figures;
        ZrtColor fill, line;
        double opacity, thickness, dispThickness;
    };
    std::vector<PathPaint> paths;
    // Path clips currently pushed (with pushClipPath), innermost last.
    std::vector<std::vector<Figure>> pathClips;
    struct Image {
        RectDouble disp;
        std::vector<std::pair<std::string, RectDouble>> clips;
        std::vector<std::vector<Figure>> pathClips;
    };
    std::vector<Image> images;
    // Whether (x, y) lies inside the figures by the even-odd rule, each
    // figure closed back to its start as a fill closes it.
    static bool evenOddContains(const std::vector<Figure>& figures, double x, double y);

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

    void pushClipPath(std::string_view label) override;
    void startNewPath() override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void quadTo(double cx, double cy, double x, double y) override;
    void curveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
    void closePath() override;
    void printPath(const ZrtColor& fill, const ZrtColor& line, double opacity, double thickness,
                   double dispThickness) override;
    void fillRect(const RectDouble& r, const ZrtColor& c) override;
    void fillRectDisp(const RectDouble& r, const ZrtColor& c) override;
    void printEllipse(const RectDouble& r, const ZrtColor& fill, const ZrtColor& line, double opacity, double thickness,
                      double dispThickness) override;
    void drawRectFrameDisp(const RectDouble& r, const ZrtColor&, double width) override;
    void drawLine(const RectDouble& r, const ZrtColor& c, double width) override {
        calls.push_back("drawLine");
        lines.push_back({r, c, width});
    }
    // Lines handed to drawLineDev and the colours of drawBezierDev, in order.
    std::vector<DrawnLine> devLines;
    std::vector<ZrtColor> curveColors;
    void drawLineDev(const RectDouble& r, const ZrtColor& c, double width) override {
        calls.push_back("drawLineDev");
        devLines.push_back({r, c, width});
    }
    void drawQuadDev(double, double, double, double, double, double) override { calls.push_back("drawQuadDev"); }
    void drawBezierDev(const ZrtColor& c, double, double, double, double, double, double, double, double) override {
        calls.push_back("drawBezierDev");
        curveColors.push_back(c);
    }
    // Arguments of drawString, in order.
    struct DrawnString {
        std::u16string text;
        RectDouble form;
        ZrtColor color;
        double ascent;
    };
    std::vector<DrawnString> strings;
    void drawString(const std::u16string& text, const RectDouble& form, doc::core::AbsToken&, const ZrtColor& c,
                    double ascent) override {
        calls.push_back("drawString");
        strings.push_back({text, form, c, ascent});
    }
    // The glyph positions of a fit: the token's UTF-16 units spread evenly
    // over the width (entry 0 is 0, one entry past the last unit).
    std::vector<double> grphyPositions(doc::core::AbsToken& token, double width) override;
    void drawImage(doc::core::AbsToolkitImage&, const RectDouble& disp) override;
    void drawGuides(const RectDouble& outer, const RectDouble& inner, const ZrtColor& c, double width) override;
    void setPaintMode() override { calls.push_back("setPaintMode"); }

    // What painters use to say "I painted" in tests.
    void note(const std::string& text) { calls.push_back(text); }

private:
    doc::core::PointDouble current_;
    std::vector<size_t> pathClipAt_;  // clip depth of each path clip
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
