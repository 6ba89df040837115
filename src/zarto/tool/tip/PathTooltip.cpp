/*
 * Builds a path click by click in display coordinates and stores it as a part when it is finished.
 * Presses and drags set points on the current strategy (poly, quad or bezier), whose index tells
 * which point of the step is being placed; the release turns them into operations that add a point
 * or a whole segment. Finishing copies the working figure into the coordinates of the page under
 * its centre and creates the part there. Releases, changes of strategy and finishing all go
 * through the operations manager.
 */
#include "zarto/tool/tip/PathTooltip.h"

#include <algorithm>
#include <cmath>

#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/doc/core/part/SubPath.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/supp/ZrtColor.h"
#include "zarto/op/core/AbsPathOperation.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/CreatePartOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/op/core/RepaintOperation.h"
#include "zarto/sys/central/AbsGraphicContext.h"

namespace zarto::tool::tip {

using doc::core::CloseSegment;
using doc::core::CorePage;
using doc::core::CubicSegment;
using doc::core::makeRef;
using doc::core::MoveSegment;
using doc::core::Path;
using doc::core::PathSegment;
using doc::core::PointSegment;
using doc::core::QuadSegment;
using doc::core::RectDouble;
using doc::core::Ref;
using doc::core::SubPath;
using doc::supp::ZrtColor;
using op::core::CompositeOperation;
using op::core::Operation;

namespace {
const ZrtColor kDone(0, 0, 255, 255);
const ZrtColor kStep(255, 0, 0, 255);

// The end of the figure's last segment.
void lastEnd(const SubPath& sub, double& x, double& y) {
    // The figure must hold at least one segment: with a count of 0 the index would be -1.
    const PathSegment& last = sub.segment(sub.count() - 1);
    x = last.x2();
    y = last.y2();
}
}  // namespace

// --- strategies ----------------------------------------------------------

PathTooltip::PathTip::PathTip(PathTooltip& owner, int32_t pointsPerStep)
    : xs_(static_cast<size_t>(pointsPerStep)),
      ys_(static_cast<size_t>(pointsPerStep)),
      owner_(&owner),
      pointsPerStep_(pointsPerStep) {}

void PathTooltip::PathTip::point(int32_t i, double x, double y) {
    // A point index beyond the step throws here, so callers keep i below pointsPerStep.
    xs_.at(static_cast<size_t>(i)) = x;
    ys_.at(static_cast<size_t>(i)) = y;
}

void PathTooltip::PathTip::points(const std::vector<double>& xs, const std::vector<double>& ys) {
    if (xs.size() != xs_.size() || ys.size() != ys_.size()) return;
    xs_ = xs;
    ys_ = ys;
}

void PathTooltip::PathTip::repaint() const {
    const SubPath& sub = owner_->subPath();
    if (sub.count() == 0) return;
    double ex = 0, ey = 0;
    lastEnd(sub, ex, ey);
    // The box spans the figure's last end and the step's points up to index, cut to whole pixels.
    // A last end of (10.7, 5.2) and a point (4.9, 8.6) give 4, 5, 10, 8; the 1 added below takes
    // in the last column and row, making 4, 5, 11, 9. At index -1 the last end alone is left.
    double x = std::trunc(ex), y = std::trunc(ey), x2 = x, y2 = y;
    for (int32_t i = 0; i <= index_ && i < pointsPerStep_; ++i) {
        x = std::min(x, std::trunc(this->x(i)));
        y = std::min(y, std::trunc(this->y(i)));
        x2 = std::max(x2, std::trunc(this->x(i)));
        y2 = std::max(y2, std::trunc(this->y(i)));
    }
    owner_->repaintDisp(RectDouble(x, y, x2 + 1, y2 + 1));
}

Ref<PathSegment> PathTooltip::PolyTip::buildSubPath() const { return makeRef<doc::core::LineSegment>(x(0), y(0)); }

bool PathTooltip::PolyTip::canPathFinish() const { return owner().subPath().count() >= 2; }

void PathTooltip::PolyTip::paintSelf(GraphicContext& gc) const {
    if (index() != 0) return;
    double ex = 0, ey = 0;
    lastEnd(owner().subPath(), ex, ey);
    gc.drawLineDev(RectDouble(ex, ey, x(0), y(0)), kStep, 1.0);
}

Ref<PathSegment> PathTooltip::BezierTip::buildSubPath() const {
    // The step's points are the controls followed by the end: three make a cubic, two a quad, and
    // another number builds nothing.
    if (pointsPerStep() == 3) return makeRef<CubicSegment>(x(0), y(0), x(1), y(1), x(2), y(2));
    if (pointsPerStep() == 2) return makeRef<QuadSegment>(x(0), y(0), x(1), y(1));
    return nullptr;
}

// An index of -1 means that no point of a step is placed; at index 1 of 3 the points set so far
// would be missing from the path.
bool PathTooltip::BezierTip::canPathFinish() const { return owner().subPath().count() >= 2 && index() == -1; }

void PathTooltip::BezierTip::paintSelf(GraphicContext& gc) const {
    if (index() < 0) return;
    double ex = 0, ey = 0;
    lastEnd(owner().subPath(), ex, ey);
    gc.drawLineDev(RectDouble(ex, ey, x(0), y(0)), kStep, 1.0);
    if (index() >= 1) gc.drawLineDev(RectDouble(x(0), y(0), x(1), y(1)), kStep, 1.0);
    if (index() >= 2) {
        gc.drawLineDev(RectDouble(x(1), y(1), x(2), y(2)), kStep, 1.0);
        gc.drawBezierDev(kStep, ex, ey, x(0), y(0), x(1), y(1), x(2), y(2));
    }
}

// --- the tool --------------------------------------------------------------

PathTooltip::PathTooltip() : current_(&poly_), poly_(*this), bezier_(*this, 3), quad_(*this, 2) { initPath(); }

PathTooltip::~PathTooltip() = default;

void PathTooltip::initPath() {
    path_ = Path::brandNew();
    subPath_ = makeRef<SubPath>();
    path_->appendSubPath(subPath_);
}

void PathTooltip::path(Ref<Path> path, Ref<SubPath> sub) {
    // A null in either leaves both as they were, since the other methods use path and figure
    // without testing them.
    if (!path || !sub) return;
    path_ = std::move(path);
    subPath_ = std::move(sub);
}

void PathTooltip::activateTip(PathTip& tip) {
    if (&tip == current_) return;
    current_->deactivate();
    current_ = &tip;
    current_->activate();
}

void PathTooltip::recordChange(PathTip& wanted) {
    if (&wanted == current_) return;
    // Nothing switches here: the operation is handed the old strategy as well as the wanted one,
    // so it knows both ends of the change.
    if (auto* manager = opMan()) manager->exec(makeRef<op::core::PathChangeTipOperation>(*this, *current_, wanted));
}

void PathTooltip::activatePoly() { recordChange(poly_); }
void PathTooltip::activateBezier() { recordChange(bezier_); }
void PathTooltip::activateQuad() { recordChange(quad_); }

bool PathTooltip::canPathFinish() const { return current_->canPathFinish(); }

void PathTooltip::mousePressed(const MouseEvent&, double x, double y) {
    pressed_ = true;
    // The first point of a figure comes with the release.
    if (subPath_->count() == 0) return;
    PathTip& s = *current_;
    // Presses count round the step: with three points, -1 becomes 0, then 1, then 2, and a further
    // press would wrap to 0.
    s.index((s.index() + 1) % s.pointsPerStep());
    s.point(s.index(), x, y);
}

void PathTooltip::mouseDragged(const MouseEvent&, double x, double y) {
    if (!pressed_ || subPath_->count() == 0 || current_->index() < 0) return;
    // The first repaint covers the box with the point's old position, the one after the move the
    // box with its new position.
    repaint();
    current_->point(current_->index(), x, y);
    repaint();
}

void PathTooltip::mouseReleased(const MouseEvent&, double x, double y) {
    if (!pressed_) return;
    pressed_ = false;
    auto* manager = opMan();
    if (!manager) return;
    PathTip& s = *current_;
    CompositeOperation::Children steps;
    // The first release starts the figure with a move segment. Later, a release on the step's last
    // point, such as index 2 of 3, adds the built segment and then initialises the strategy; an
    // earlier one records just the point.
    if (subPath_->count() == 0) {
        steps.push_back(makeRef<op::core::PathAddSegmentOperation>(*this, makeRef<MoveSegment>(x, y)));
    } else if (s.index() == s.pointsPerStep() - 1) {
        Ref<PathSegment> segment = s.buildSubPath();
        if (!segment) return;
        steps.push_back(makeRef<op::core::PathAddSegmentOperation>(*this, std::move(segment)));
        steps.push_back(makeRef<op::core::PathInitTipOperation>(*this));
    } else {
        steps.push_back(makeRef<op::core::PathAddPointOperation>(*this));
    }
    steps.push_back(makeRef<op::core::RepaintOperation>(*this, *this));
    manager->exec(makeRef<CompositeOperation>(*this, std::move(steps), false));
}

CorePage* PathTooltip::finishPage() const {
    const Ref<RectDouble> r = path_->pathBoundary().rect();
    // The page is looked up at the middle of the path's rectangle, so a figure reaching over two
    // pages goes wholly to one. With x from 100 to 300 and y from 40 to 80, the point asked for is
    // (200, 60).
    CorePage* page = pageAtDisp((r->x + r->x2) / 2, (r->y + r->y2) / 2);
    // A shadow page is never saved: the path would vanish with it.
    return page && !page->shadow() ? page : nullptr;
}

Ref<Path> PathTooltip::create() const {
    const Ref<RectDouble> r = path_->pathBoundary().rect();
    CorePage* page = pageAtDisp((r->x + r->x2) / 2, (r->y + r->y2) / 2);
    if (!page) return nullptr;
    const doc::core::MatrixStack stack = page->stackDispYesRotation();
    const auto& inverse = stack.currentInverseElements();
    const double px = page->boundary().x(), py = page->boundary().y();
    auto form = [&](double x, double y, double& fx, double& fy) {
        // The inverse undoes the page's display transform, then the page's own origin is taken
        // off. If the inverse gives (150, 90) and the page starts at (100, 50), the copied segment
        // gets (50, 40).
        inverse.apply(x, y, fx, fy);
        fx -= px;
        fy -= py;
    };
    Ref<Path> made = Path::brandNew();
    auto sub = makeRef<SubPath>();
    made->appendSubPath(sub);
    for (int32_t i = 0; i < subPath_->count(); ++i) {
        const PathSegment& seg = subPath_->segment(i);
        double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
        if (const auto* point = dynamic_cast<const PointSegment*>(&seg)) {
            form(point->x2(), point->y2(), ax, ay);
            sub->appendSegment(point->newPointSegment(ax, ay));
        } else if (const auto* quad = dynamic_cast<const QuadSegment*>(&seg)) {
            form(quad->control().x(), quad->control().y(), ax, ay);
            form(quad->end().x(), quad->end().y(), bx, by);
            sub->appendSegment(makeRef<QuadSegment>(ax, ay, bx, by));
        } else if (const auto* cubic = dynamic_cast<const CubicSegment*>(&seg)) {
            form(cubic->control1().x(), cubic->control1().y(), ax, ay);
            form(cubic->control2().x(), cubic->control2().y(), bx, by);
            form(cubic->end().x(), cubic->end().y(), cx, cy);
            sub->appendSegment(makeRef<CubicSegment>(ax, ay, bx, by, cx, cy));
        } else if (dynamic_cast<const CloseSegment*>(&seg)) {
            sub->appendSegment(makeRef<CloseSegment>());
        }
    }
    return made;
}

void PathTooltip::finishAndLeaveOpenAction() { finish(false); }
void PathTooltip::finishAndcloseAction() { finish(true); }

void PathTooltip::finish(bool close) {
    // Also when a command reaches here while the button is disabled: a path
    // without segments would be stored.
    if (!canPathFinish()) return;
    auto* manager = opMan();
    CorePage* page = finishPage();
    if (!manager || !page) return;
    Ref<CloseSegment> closing;
    if (close) {
        closing = makeRef<CloseSegment>();
        // The closing segment joins the working figure just long enough for create to copy it. It
        // is taken out again because the composite below adds the same segment as its own step,
        // and it would otherwise be in the figure twice.
        subPath_->appendSegment(closing);
    }
    Ref<Path> part = create();
    if (closing) subPath_->removeSegment(*closing);
    if (!part) return;
    // The overlay of the path that goes.
    repaint();
    auto creating = makeRef<op::core::CreatePartOperation>(*this, *page, part);
    auto init = makeRef<op::core::PathInitPathToolOperation>(*this);
    auto repainting = makeRef<op::core::RepaintOperation>(*this, *this);
    CompositeOperation::Children steps;
    if (closing) {
        steps = {makeRef<op::core::PathAddSegmentOperation>(*this, closing), creating, repainting, init};
    } else {
        steps = {creating, init, repainting};
    }
    manager->exec(makeRef<CompositeOperation>(*this, std::move(steps), false));
    // Set at the very end, so that an early return above keeps the previous part remembered.
    lastPart(part);
}

// --- painting ----------------------------------------------------------------

void PathTooltip::paintSelf(GraphicContext& gc, const RectDouble&) {
    const int32_t n = subPath_->count();
    // An empty figure has no starting point, and the strategies would look for a last segment that
    // is not there.
    if (n == 0) return;
    const PathSegment& first = subPath_->segment(0);
    double sx = std::trunc(first.x2()), sy = std::trunc(first.y2());
    for (int32_t i = 1; i < n; ++i) {
        const PathSegment& seg = subPath_->segment(i);
        const PathSegment& before = subPath_->segment(i - 1);
        if (dynamic_cast<const PointSegment*>(&seg)) {
            // Straight lines run between truncated ends, so each starts on the pixel where the
            // segment before it ended; curves are given the exact coordinates.
            gc.drawLineDev(RectDouble(sx, sy, std::trunc(seg.x2()), std::trunc(seg.y2())), kDone, 1.0);
        } else if (const auto* quad = dynamic_cast<const QuadSegment*>(&seg)) {
            gc.drawQuadDev(before.x2(), before.y2(), quad->control().x(), quad->control().y(), quad->x2(), quad->y2());
        } else if (const auto* cubic = dynamic_cast<const CubicSegment*>(&seg)) {
            gc.drawBezierDev(kDone, before.x2(), before.y2(), cubic->control1().x(), cubic->control1().y(),
                             cubic->control2().x(), cubic->control2().y(), cubic->x2(), cubic->y2());
        }
        sx = std::trunc(seg.x2());
        sy = std::trunc(seg.y2());
    }
    current_->paintSelf(gc);
}

void PathTooltip::repaintDisp(const RectDouble& r) const {
    if (auto* panel = bookPanel()) panel->repaint(r);
}

void PathTooltip::repaint() {
    const Ref<RectDouble> r = path_->pathBoundary().rect();
    repaintDisp(RectDouble(r->x, r->y, r->x2 + 1, r->y2 + 1));
    // The step being placed can reach beyond the figure's rectangle, so its box is repainted
    // separately.
    current_->repaint();
}

}  // namespace zarto::tool::tip
