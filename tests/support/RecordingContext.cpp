#include "support/RecordingContext.h"

#include "zarto/doc/core/tree/DocElement.h"

namespace zarto::test {

RecordingContext::RecordingContext(const Transform& tran) : tran_(tran), rotation_(Matrix::identity()) {}

std::vector<std::string> RecordingContext::callsStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

void RecordingContext::setTransformChild(doc::core::DocElement& e) {
    calls.push_back("setTransformChild " + std::string(e.shortName()));
    e.setTransformChild(stack_);
}

void RecordingContext::resetTransformChild(doc::core::DocElement& e) {
    calls.push_back("resetTransformChild " + std::string(e.shortName()));
    e.resetTransformChild(stack_);
}

void RecordingContext::setPartRotation(const Matrix& m) {
    calls.push_back("setPartRotation");
    rotation_ = m;
    rotationStack_.push(m);
    ++rotationDepth_;
}

void RecordingContext::popPartRotation() {
    calls.push_back("popPartRotation");
    rotationStack_.pop();
    --rotationDepth_;
}

void RecordingContext::pushClip(std::string_view label, const RectDouble& r) {
    calls.push_back("pushClip " + std::string(label));
    clips.emplace_back(std::string(label), r);
    clipBounds_ = r;
}

void RecordingContext::popClip() {
    calls.push_back("popClip " + (clips.empty() ? std::string("?") : clips.back().first));
    if (!clips.empty()) clips.pop_back();
}

void RecordingContext::fillRectDisp(const RectDouble& r, const ZrtColor& c) {
    calls.push_back("fillRectDisp");
    filled.push_back(r);
    fillColors.push_back(c);
}

void RecordingContext::fillRect(const RectDouble& r, const ZrtColor& c) {
    calls.push_back("fillRect");
    formFills.emplace_back(r, c);
}

void RecordingContext::printEllipse(const RectDouble& r, const ZrtColor& fill, const ZrtColor& line, double opacity,
                                    double thickness, double dispThickness) {
    calls.push_back("printEllipse");
    ellipses.push_back({r, fill, line, opacity, thickness, dispThickness});
}

void RecordingContext::drawGuides(const RectDouble& outer, const RectDouble& inner, const ZrtColor& c, double width) {
    calls.push_back("drawGuides");
    guides.push_back({outer, inner, c, width});
}

void RecordingContext::drawRectFrameDisp(const RectDouble& r, const ZrtColor& c, double width) {
    calls.push_back("drawRectFrameDisp");
    frames.emplace_back(r, width);
    frameColors.push_back(c);
}

}  // namespace zarto::test
