/*
 * Notes each drawing call by name in one list and keeps the arguments of many of them in lists of
 * their own, so a test can look at the order and the values separately. The path calls build up
 * figures, in which curves are already polygons; printPath and pushClipPath take copies of it.
 * Clips are kept as a stack, and drawImage stores the stack as it stands at that moment.
 * Transforms are really applied to the matrix stack, by the elements themselves.
 */
#include "support/RecordingContext.h"

#include <algorithm>

#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/DocElement.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::test {

RecordingContext::RecordingContext(const Transform& tran) : tran_(tran), rotation_(Matrix::identity()) {}

std::vector<std::string> RecordingContext::callsStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    // rfind from position 0 compares only the start of the string. Longer names match as well:
    // "fillRect" also finds "fillRectDisp", and "pushClip" also finds "pushClipPath".
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// The element changes the stack itself, so each call needs its resetTransformChild for later
// elements to see the matrix they expect.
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
    // Each set adds one and each pop takes one away, so painting that pairs them leaves the depth
    // as it found it.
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
    // The label is read before the entry is removed. A pop with no clip pushed is noted with "?"
    // instead of failing, so a test can find it in the calls.
    calls.push_back("popClip " + (clips.empty() ? std::string("?") : clips.back().first));
    if (!clips.empty()) clips.pop_back();
    // pathClipAt_ holds the depth found before each path clip was pushed; reaching that depth
    // again means that the entry just removed was the path clip. With a rectangle clip below, the
    // path clip notes 1 and makes the depth 2; the pop brings it back to 1, and the path goes too.
    if (!pathClipAt_.empty() && pathClipAt_.back() == clips.size()) {
        pathClipAt_.pop_back();
        pathClips.pop_back();
    }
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

namespace {
std::string op(const char* name, std::initializer_list<double> values) {
    std::string s = name;
    for (double v : values) s += " " + sys::util::NumberText::shortest(v);
    return s;
}
}  // namespace

void RecordingContext::pushClipPath(std::string_view label) {
    calls.push_back("pushClipPath " + std::string(label));
    // The clip's rectangle is the box around all points. The first point sets all four sides, as
    // starting from 0 would stretch the box to the origin: (10, 20) and (30, 5) give 10, 5, 30,
    // 20. A path without points gives a box of zeros.
    double x = 0, y = 0, x2 = 0, y2 = 0;
    bool any = false;
    for (const Figure& f : figures)
        for (const auto& p : f) {
            x = any ? std::min(x, p.x()) : p.x();
            y = any ? std::min(y, p.y()) : p.y();
            x2 = any ? std::max(x2, p.x()) : p.x();
            y2 = any ? std::max(y2, p.y()) : p.y();
            any = true;
        }
    // Pops as a clip like any other; the path itself is kept beside it.
    pathClipAt_.push_back(clips.size());
    clips.emplace_back(std::string(label), RectDouble(x, y, x2, y2));
    pathClips.push_back(figures);
}

// Only the path being built is dropped. Copies already held by paths, pathClips and images stay,
// and so does the current point.
void RecordingContext::startNewPath() {
    calls.push_back("startNewPath");
    pathOps.clear();
    figures.clear();
}

void RecordingContext::moveTo(double x, double y) {
    calls.push_back("moveTo");
    pathOps.push_back(op("moveTo", {x, y}));
    figures.push_back({doc::core::PointDouble(x, y)});
    current_ = doc::core::PointDouble(x, y);
}

void RecordingContext::lineTo(double x, double y) {
    calls.push_back("lineTo");
    pathOps.push_back(op("lineTo", {x, y}));
    // A segment without a moveTo before it opens a figure at the current point, so the polygon
    // does not lack its start; the curves do the same.
    if (figures.empty()) figures.push_back({current_});
    figures.back().emplace_back(x, y);
    current_ = doc::core::PointDouble(x, y);
}

void RecordingContext::quadTo(double cx, double cy, double x, double y) {
    calls.push_back("quadTo");
    pathOps.push_back(op("quadTo", {cx, cy, x, y}));
    if (figures.empty()) figures.push_back({current_});
    const doc::core::PointDouble a = current_;
    // Counting starts at 1 because the start point is already in the figure, and ends at t = 1,
    // exactly on the end point. From (0, 0) with control (8, 16) to (16, 0), step 8 has t = 0.5
    // and adds (8, 8).
    for (int i = 1; i <= 16; ++i) {
        const double t = i / 16.0, u = 1 - t;
        figures.back().emplace_back(u * u * a.x() + 2 * u * t * cx + t * t * x,
                                    u * u * a.y() + 2 * u * t * cy + t * t * y);
    }
    current_ = doc::core::PointDouble(x, y);
}

void RecordingContext::curveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    calls.push_back("curveTo");
    pathOps.push_back(op("curveTo", {c1x, c1y, c2x, c2y, x, y}));
    if (figures.empty()) figures.push_back({current_});
    const doc::core::PointDouble a = current_;
    // Sixteen chords again, now with cubic weights: at t = 0.5 the start and end count 1/8 each
    // and the two controls 3/8 each.
    for (int i = 1; i <= 16; ++i) {
        const double t = i / 16.0, u = 1 - t;
        figures.back().emplace_back(u * u * u * a.x() + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * x,
                                    u * u * u * a.y() + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * y);
    }
    current_ = doc::core::PointDouble(x, y);
}

void RecordingContext::closePath() {
    calls.push_back("closePath");
    pathOps.push_back("closePath");
    // No point is added for the closing edge, since evenOddContains joins the last point to the
    // first; only the current point moves back to the figure's start.
    if (!figures.empty() && !figures.back().empty()) current_ = figures.back().front();
}

void RecordingContext::printPath(const ZrtColor& fill, const ZrtColor& line, double opacity, double thickness,
                                 double dispThickness) {
    calls.push_back("printPath");
    // Printing copies the figures and does not clear them, so the same path can be printed again
    // or used as a clip until startNewPath.
    paths.push_back({figures, fill, line, opacity, thickness, dispThickness});
}

void RecordingContext::drawImage(doc::core::AbsToolkitImage&, const RectDouble& disp) {
    calls.push_back("drawImage");
    images.push_back({disp, clips, pathClips});
}

bool RecordingContext::evenOddContains(const std::vector<Figure>& figures, double x, double y) {
    bool inside = false;
    for (const Figure& f : figures) {
        const size_t n = f.size();
        for (size_t i = 0; i < n; ++i) {
            const auto& a = f[i];
            const auto& b = f[(i + 1) % n];
            // An edge counts if its ends lie on different sides of y and it crosses to the right
            // of x. A level edge never passes the first test, which also keeps the division from
            // being by zero. With a square from 0 to 10 around one from 4 to 6, (5, 5) crosses two
            // edges and is outside, while (2, 5) crosses three and is inside.
            if ((a.y() > y) != (b.y() > y) && x < a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
                inside = !inside;
        }
    }
    return inside;
}

std::vector<double> RecordingContext::grphyPositions(doc::core::AbsToken& token, double width) {
    // Tokens that are not visible, like empty ones, count as zero units: the loop does not run,
    // nothing is divided, and the result is the single entry 0.
    const auto* v = token.isVisibleToken() ? static_cast<const doc::core::VisibleToken*>(&token) : nullptr;
    const size_t n = v ? v->string().size() : 0;
    std::vector<double> p(n + 1, 0.0);
    for (size_t i = 1; i <= n; ++i) p[i] = width * static_cast<double>(i) / static_cast<double>(n);
    return p;
}

}  // namespace zarto::test
