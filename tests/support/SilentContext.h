/*
 * Lets paint code run in full while its output ends in a counter. Questions about carets,
 * outlines, guidelines and clips get fixed answers, and the setters for them drop their argument,
 * so one walk cannot change what the next is told. Only the matrix stack, the part rotation and
 * the draw count change as a walk goes on. The count is not reset here, so a caller measuring
 * several walks takes the difference or sets it to zero.
 */
#pragma once
// A drawing context that keeps a real matrix stack and records nothing:
// for measuring and allocation-checking the paint walk itself. Header only,
// so that the benchmarks can use it without the test framework.
#include <optional>
#include <string>
#include <vector>

#include "zarto/doc/core/geom/Matrix.h"
#include "zarto/doc/core/geom/MatrixStack.h"
#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/DocElement.h"
#include "zarto/sys/central/AbsGraphicContext.h"

namespace zarto::test {

class SilentContext : public sys::central::AbsGraphicContext {
public:
    using Matrix = doc::core::Matrix;
    using RectDouble = doc::core::RectDouble;
    using ZrtColor = doc::supp::ZrtColor;

    // The transform is copied into the context, so the argument need not outlive it. The rotation
    // starts as the identity, the same state popPartRotation returns to.
    explicit SilentContext(const doc::core::Transform& tran = doc::core::Transform::measureTransform())
        : tran_(tran), rotation_(Matrix::identity()) {}

    // Drawing calls that reached the context (counted, not kept).
    size_t draws = 0;

    doc::core::AbsToken* caretToken() const override { return nullptr; }
    void caretToken(doc::core::AbsToken*) override {}
    doc::core::AbsLine* eyeHelperLine() const override { return nullptr; }
    void eyeHelperLine(doc::core::AbsLine*) override {}
    bool outline() const override { return false; }
    void outline(bool) override {}
    bool paragMarker() const override { return false; }
    void paragMarker(bool) override {}
    bool partGuidline() const override { return false; }
    void partGuidline(bool) override {}
    void twoRef(doc::core::TwoTokenRef*) override {}
    doc::core::TwoTokenRef* twoTokenRef() const override { return nullptr; }
    // Reports no clip at all, even between pushClip and popClip, since both of those do nothing.
    // Code that skips parts outside the clip therefore gets no rectangle to test against.
    std::optional<RectDouble> getClipBounds() const override { return std::nullopt; }
    bool isDisplayMode() const override { return true; }
    const Matrix& rotationMatrix() const override { return rotation_; }
    doc::core::MatrixStack& stack() override { return stack_; }
    const doc::core::Transform& tran() const override { return tran_; }
    // The element applies its own transform to this context's stack. The stack lasts as long as
    // the context, so a set without its matching reset would carry over into whatever is painted
    // next.
    void setTransformChild(doc::core::DocElement& e) override { e.setTransformChild(stack_); }
    void resetTransformChild(doc::core::DocElement& e) override { e.resetTransformChild(stack_); }
    // One rotation is held at a time: a second call replaces the first instead of combining with
    // it, and popPartRotation goes back to the identity, not to the rotation before.
    void setPartRotation(const Matrix& m) override { rotation_ = m; }
    void popPartRotation() override { rotation_ = Matrix::identity(); }
    void pushClip(std::string_view, const RectDouble&) override {}
    void popClip() override {}
    // Building a path is not counted, only printing it. A triangle made with one moveTo, two
    // lineTo and a closePath adds 1 to draws, at its printPath.
    void startNewPath() override {}
    void moveTo(double, double) override {}
    void lineTo(double, double) override {}
    void quadTo(double, double, double, double) override {}
    void curveTo(double, double, double, double, double, double) override {}
    void closePath() override {}
    void printPath(const ZrtColor&, const ZrtColor&, double, double, double) override { ++draws; }
    void fillRect(const RectDouble&, const ZrtColor&) override { ++draws; }
    void fillRectDisp(const RectDouble&, const ZrtColor&) override { ++draws; }
    void printEllipse(const RectDouble&, const ZrtColor&, const ZrtColor&, double, double, double) override { ++draws; }
    void drawRectFrameDisp(const RectDouble&, const ZrtColor&, double) override { ++draws; }
    void drawLine(const RectDouble&, const ZrtColor&, double) override { ++draws; }
    void drawLineDev(const RectDouble&, const ZrtColor&, double) override { ++draws; }
    void drawQuadDev(double, double, double, double, double, double) override { ++draws; }
    void drawBezierDev(const ZrtColor&, double, double, double, double, double, double, double, double) override {
        ++draws;
    }
    // Counts once a call, whatever the length of the string.
    void drawString(const std::u16string&, const RectDouble&, doc::core::AbsToken&, const ZrtColor&, double) override {
        ++draws;
    }
    // Returns no positions and leaves draws alone, as this is a question and not a drawing call.
    // An empty vector also needs no heap memory, which keeps allocation checks free of the
    // context's own share.
    std::vector<double> grphyPositions(doc::core::AbsToken&, double) override { return {}; }
    void drawImage(doc::core::AbsToolkitImage&, const RectDouble&) override { ++draws; }
    void drawGuides(const RectDouble&, const RectDouble&, const ZrtColor&, double) override { ++draws; }
    void setPaintMode() override {}

private:
    doc::core::Transform tran_;
    doc::core::MatrixStack stack_;
    Matrix rotation_;
};

}  // namespace zarto::test
