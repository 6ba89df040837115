#include "zartofx/sys/fx/FX_GraphicContext.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QRawFont>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/doc/core/text/AbsToken.h"
#include "zarto/doc/core/text/GlyphTextI.h"
#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/doc/core/tree/DocElement.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/ExactType.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

namespace zartofx::sys::fx {

using zarto::doc::core::AbsToken;
using zarto::doc::core::GlyphTextI;
using zarto::doc::core::Matrix;
using zarto::doc::core::RectDouble;
using zarto::doc::supp::ZrtColor;

namespace {

constexpr char kBackEnd[] = "QPainter";

QColor opaque(const ZrtColor& c) { return QColor(c.red(), c.green(), c.blue()); }

// Truncation towards zero, held within the raster engine's safe range.
std::optional<int> toPixel(double v) {
    if (std::isnan(v)) return std::nullopt;
    v = std::clamp(v, -FX_GraphicContext::kMaxPixel, FX_GraphicContext::kMaxPixel);
    return static_cast<int>(std::trunc(v));
}

double clampDev(double v) {
    if (std::isnan(v)) return v;
    return std::clamp(v, -FX_GraphicContext::kMaxPixel, FX_GraphicContext::kMaxPixel);
}

bool finiteAll(std::initializer_list<double> vs) {
    return std::all_of(vs.begin(), vs.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

FX_GraphicContext::FX_GraphicContext(const zarto::doc::core::Transform& view, int32_t mode, QPaintDevice& device)
    : view_(view),
      clipStack_(kBackEnd, RectDouble(0.0, 0.0, zarto::doc::core::ClipStack::kCanvasExtent,
                                      zarto::doc::core::ClipStack::kCanvasExtent)),
      painter_(&device),
      at96Dpi_(device.logicalDpiY() == 96),
      mode_(mode) {
    // Whole-pixel rules: edges land on pixels, never blended across two.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(Qt::NoPen);
}

FX_GraphicContext::FX_GraphicContext(const zarto::doc::core::Transform& view, int32_t mode, FX_ZrtCanvas& canvas)
    : FX_GraphicContext(view, mode, canvas.backingImage()) {}

FX_GraphicContext::~FX_GraphicContext() {
    flushFills();
    if (painter_.isActive()) painter_.end();
}

const Matrix& FX_GraphicContext::rotationMatrix() const {
    return rotations_.empty() ? Matrix::identity() : rotations_.back();
}

std::optional<int> FX_GraphicContext::px(double v) const { return toPixel(view_.deviceScale * std::floor(v + 0.5)); }

std::optional<int> FX_GraphicContext::pathPx(double v) const { return toPixel(view_.deviceScale * v); }

std::optional<QPointF> FX_GraphicContext::pathPoint(double x, double y) const {
    const auto p = stack_.point(x, y);
    const auto px1 = pathPx(p.x());
    const auto py1 = pathPx(p.y());
    if (!px1 || !py1) return std::nullopt;
    return QPointF(*px1, *py1);
}

std::optional<QRect> FX_GraphicContext::pixelRect(const RectDouble& r) const {
    const auto x = px(r.x), y = px(r.y), x2 = px(r.x2), y2 = px(r.y2);
    if (!x || !y || !x2 || !y2) return std::nullopt;
    // Corners given in reverse order still cover the same pixels.
    return QRect(QPoint(std::min(*x, *x2), std::min(*y, *y2)), QSize(std::abs(*x2 - *x), std::abs(*y2 - *y)));
}

void FX_GraphicContext::setColorFill(const ZrtColor& c) { fill_ = opaque(c); }
void FX_GraphicContext::setColorLine(const ZrtColor& c) { line_ = opaque(c); }

void FX_GraphicContext::setLineWidthDev(double width) { lineWidthDev_ = width * view_.deviceScale; }

bool FX_GraphicContext::strokePen(const ZrtColor& color) {
    setColorLine(color);
    // A zero width would be Qt's cosmetic one-pixel line.
    if (!(lineWidthDev_ > 0.0) || !std::isfinite(lineWidthDev_)) return false;
    QPen pen(line_);
    pen.setWidthF(std::min(lineWidthDev_, kMaxPixel));
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    return true;
}

FX_GraphicContext::ColorAndLineWidth FX_GraphicContext::setLineColorAndWidth(const ZrtColor& color, double form,
                                                                             double disp) {
    const double w = stack_.tranFormToDisp(form);
    if (std::isnan(w)) {
        zarto::sys::util::AbsLogger::streamLogger().log("GraphicContext: setLineColorAndWidthDev");
        return {color, 0.0, false};
    }
    if (w >= 1.0) return {color, disp, true};
    const double t = std::min(1.0 - w, 1.0);
    auto fade = [t](int32_t c) { return c + static_cast<int32_t>(std::floor(t * (255 - c))); };
    return {ZrtColor(fade(color.red()), fade(color.green()), fade(color.blue()), 255), 1.0, true};
}

// --- transforms, rotations and clips -------------------------------------

void FX_GraphicContext::setTransformChild(zarto::doc::core::DocElement& element) { element.setTransformChild(stack_); }

void FX_GraphicContext::resetTransformChild(zarto::doc::core::DocElement& element) {
    element.resetTransformChild(stack_);
}

void FX_GraphicContext::applyRotation() {
    const Matrix& m = rotationStack_.current();
    painter_.setTransform(QTransform(m.a(), m.b(), m.c(), m.d(), m.tx(), m.ty()));
}

void FX_GraphicContext::setPartRotation(const Matrix& rotation) {
    flushFills();
    rotations_.push_back(rotation);
    rotationStack_.push(rotation);
    applyRotation();
}

void FX_GraphicContext::popPartRotation() {
    flushFills();
    if (rotations_.empty()) return;
    rotations_.pop_back();
    rotationStack_.pop();
    applyRotation();
}

namespace {

// Whether `outer` holds `inner` whole; false for anything not a number or
// turned inside out.
bool holds(const QRectF& outer, const QRectF& inner) {
    return outer.width() >= 0 && outer.height() >= 0 && inner.width() >= 0 && inner.height() >= 0 &&
           outer.left() <= inner.left() && outer.top() <= inner.top() && outer.right() >= inner.right() &&
           outer.bottom() >= inner.bottom();
}

}  // namespace

void FX_GraphicContext::pushClip(std::string_view label, const RectDouble& disp) {
    const QRectF r(clampDev(disp.x), clampDev(disp.y), clampDev(disp.w), clampDev(disp.h));
    const bool plain = painter_.transform().type() == QTransform::TxNone;
    clipStack_.push(label, disp);
    clipBounds_ = disp;
    // A clip holding the rectangle that holds the painter's clip takes no
    // pixel away (a pixel inside the smaller one is inside the larger one):
    // the painter keeps its clip, and the fills waiting stay under it. A
    // book panel's clip is opened again by its adapter, and a cell's clip
    // holds a repainted band of lines.
    if (plain && clipHolds_ && holds(r, *clipHolds_)) {
        clipLevels_.push_back({false, clipHolds_});
        return;
    }
    flushFills();
    clipLevels_.push_back({true, clipHolds_});
    clipHolds_ = plain && holds(r, r) ? std::optional<QRectF>(r) : std::nullopt;
    painter_.save();
    // Unrotated, a rectangle keeps the painter's clip a rectangle, which
    // glyphs and fills are blitted into whole rows at a time; a clip path
    // would make them go span by span. Both take the same pixels.
    if (plain && holds(r, r)) {
        // The whole pixels the painter rounds the corners to, handed over as
        // such: a fractional rectangle would go the way of a path first.
        const int x = qRound(r.left()), y = qRound(r.top());
        painter_.setClipRect(QRect(x, y, qRound(r.right()) - x, qRound(r.bottom()) - y), Qt::IntersectClip);
        return;
    }
    if (painter_.transform().type() <= QTransform::TxScale) {
        painter_.setClipRect(r, Qt::IntersectClip);
        return;
    }
    QPainterPath clip;
    clip.addRect(r);
    painter_.setClipPath(clip, Qt::IntersectClip);
}

// An image clipped to a path: the current path, filled by the even-odd rule,
// bounds everything drawn until the matching popClip.
void FX_GraphicContext::pushClipPath(std::string_view label) {
    flushFills();
    clipLevels_.push_back({true, clipHolds_});
    clipHolds_.reset();
    QPainterPath clip = path_;
    clip.setFillRule(Qt::OddEvenFill);
    const QRectF b = clip.boundingRect();
    const RectDouble disp(b.left(), b.top(), b.right(), b.bottom());
    clipStack_.push(label, disp);
    clipBounds_ = disp;
    painter_.save();
    painter_.setClipPath(clip, Qt::IntersectClip);
}

void FX_GraphicContext::popClip() {
    if (!clipStack_.pop()) return;
    const auto& top = clipStack_.top();
    clipBounds_ = top.rect();
    const ClipLevel level = clipLevels_.back();
    clipLevels_.pop_back();
    clipHolds_ = level.holds;
    if (!level.saved) return;
    flushFills();
    painter_.restore();
    // The restore brings back the transform saved with the clip; a block
    // closes its rotation before its clip, so the rotation in force now is
    // the rotation stack's, not the saved one.
    applyRotation();
}

// --- paths -----------------------------------------------------------------

void FX_GraphicContext::startNewPath() { path_ = QPainterPath(); }

void FX_GraphicContext::moveTo(double x, double y) {
    if (auto p = pathPoint(x, y)) path_.moveTo(*p);
}

void FX_GraphicContext::lineTo(double x, double y) {
    if (auto p = pathPoint(x, y)) path_.lineTo(*p);
}

void FX_GraphicContext::quadTo(double cx, double cy, double x, double y) {
    auto c = pathPoint(cx, cy);
    auto p = pathPoint(x, y);
    if (c && p) path_.quadTo(*c, *p);
}

void FX_GraphicContext::curveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    auto c1 = pathPoint(c1x, c1y);
    auto c2 = pathPoint(c2x, c2y);
    auto p = pathPoint(x, y);
    if (c1 && c2 && p) path_.cubicTo(*c1, *c2, *p);
}

void FX_GraphicContext::closePath() { path_.closeSubpath(); }

void FX_GraphicContext::printPath(const ZrtColor& fill, const ZrtColor& line, double opacity, double thickness,
                                  double dispThickness) {
    flushFills();
    if (opacity > 0.0) {
        setColorFill(fill);
        path_.setFillRule(Qt::OddEvenFill);
        painter_.fillPath(path_, fill_);
    }
    if (dispThickness > 0.0) {
        const auto cw = setLineColorAndWidth(line, thickness, dispThickness);
        if (!cw.drawn) return;
        setLineWidthDev(cw.width);
        if (strokePen(cw.color)) painter_.strokePath(path_, painter_.pen());
    }
}

// --- rectangles, ellipses, frames ------------------------------------------

void FX_GraphicContext::fillRect(const RectDouble& form, const ZrtColor& color) {
    setColorFill(color);
    if (auto r = pixelRect(stack_.rect(form))) fillPixels(*r, fill_);
}

void FX_GraphicContext::fillRectDisp(const RectDouble& disp, const ZrtColor& color) {
    setColorFill(color);
    if (auto r = pixelRect(disp)) fillPixels(*r, fill_);
}

namespace {

// The parts of fill `f` outside `b`, in its colour: at most four
// rectangles, none overlapping.
template <typename Fill>
void subtract(const Fill& f, const QRect& b, std::vector<Fill>& out) {
    const QRect& a = f.rect;
    const QRect i = a.intersected(b);
    if (i.isEmpty()) {
        out.push_back(f);
        return;
    }
    const int ax2 = a.x() + a.width(), ay2 = a.y() + a.height();
    const int ix2 = i.x() + i.width(), iy2 = i.y() + i.height();
    auto add = [&out, &f](int x, int y, int x2, int y2) {
        if (x2 > x && y2 > y) out.push_back({QRect(x, y, x2 - x, y2 - y), f.color});
    };
    add(a.x(), a.y(), ax2, i.y());
    add(a.x(), iy2, ax2, ay2);
    add(a.x(), i.y(), i.x(), iy2);
    add(ix2, i.y(), ax2, iy2);
}

// Beyond this many waiting pieces they are drawn: the cuts stay cheap.
constexpr size_t kMaxWaitingFills = 32;
// Beyond this many waiting glyphs they are drawn: a line's worth is far fewer.
constexpr size_t kMaxWaitingGlyphs = 4096;
constexpr size_t kGlyphRoom = 512;

}  // namespace

void FX_GraphicContext::fillPixels(const QRect& asked, const QColor& color) {
    if (asked.isEmpty()) return;
    // Under a rotation a rectangle is no set of whole pixels.
    if (painter_.transform().type() != QTransform::TxNone) {
        flushFills();
        painter_.fillRect(asked, color);
        return;
    }
    // The clip shows no pixel beyond the whole pixels around the rectangle
    // holding it: a repainted band of lines keeps of the view's and the
    // page's backgrounds only what lies in the band, most of them nothing.
    // Text drawn before the fill lies under it.
    drawWaitingGlyphs();
    QRect r = asked;
    if (clipHolds_) {
        const QRectF& h = *clipHolds_;
        const int x = static_cast<int>(std::floor(h.left())), y = static_cast<int>(std::floor(h.top()));
        r &= QRect(x, y, static_cast<int>(std::ceil(h.right())) - x, static_cast<int>(std::ceil(h.bottom())) - y);
        if (r.isEmpty()) return;
    }
    // The cut goes into the spare list, which keeps its room from fill to fill.
    cut_.clear();
    for (const Fill& f : fills_) subtract(f, r, cut_);
    cut_.push_back({r, color});
    fills_.swap(cut_);
    if (fills_.size() > kMaxWaitingFills) flushFills();
}

void FX_GraphicContext::flushFills() {
    drawWaitingGlyphs();
    drawWaitingFills();
}

void FX_GraphicContext::drawWaitingFills() {
    for (const Fill& f : fills_) painter_.fillRect(f.rect, f.color);
    fills_.clear();
}

void FX_GraphicContext::printEllipse(const RectDouble& form, const ZrtColor& fill, const ZrtColor& line, double opacity,
                                     double thickness, double dispThickness) {
    flushFills();
    const auto r = pixelRect(stack_.rectProper(form));
    if (!r) return;
    if (opacity > 0.0 && r->width() != 0 && r->height() != 0) {
        setColorFill(fill);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(fill_);
        painter_.drawEllipse(*r);
        painter_.setBrush(Qt::NoBrush);
    }
    if (dispThickness > 0.0) {
        const auto cw = setLineColorAndWidth(line, thickness, dispThickness);
        if (!cw.drawn) return;
        setLineWidthDev(cw.width);
        // Qt's drawEllipse takes no empty rectangle; a zero-width oval is its
        // stroke along the one remaining axis.
        if (strokePen(cw.color)) {
            if (r->width() == 0 || r->height() == 0)
                painter_.drawLine(r->topLeft(), QPoint(r->x() + r->width(), r->y() + r->height()));
            else
                painter_.drawEllipse(*r);
        }
        painter_.setPen(Qt::NoPen);
    }
}

void FX_GraphicContext::drawRectFrameDisp(const RectDouble& r, const ZrtColor& color, double t) {
    if (!finiteAll({r.x, r.y, r.x2, r.y2, t})) {
        flushFills();
        return;
    }
    setColorFill(color);
    const double h = t / 2.0;
    const double width = (r.x2 + h) - (r.x - h);
    const double height = (r.y2 - h) - (r.y + h);
    const QRectF sides[] = {QRectF(r.x - h, r.y - h, width, t), QRectF(r.x - h, r.y2 - h, width, t),
                            QRectF(r.x - h, r.y + h, t, height), QRectF(r.x2 - h, r.y + h, t, height)};
    // A side beyond the rectangle the clip lies in shows no pixel: a
    // repainted band of lines crosses at most two sides of its cell's frame,
    // and the painter would find that out for the others at more cost.
    const bool known = clipHolds_ && painter_.transform().type() == QTransform::TxNone;
    bool flushed = false;
    for (const QRectF& side : sides) {
        if (known && !clipHolds_->intersects(side)) continue;
        if (!flushed) flushFills();
        flushed = true;
        painter_.fillRect(side, fill_);
    }
}

// --- lines and curves ----------------------------------------------------

void FX_GraphicContext::drawLineDev(const RectDouble& disp, const ZrtColor& color, double width) {
    flushFills();
    setLineWidthDev(width);
    const auto x = px(disp.x), y = px(disp.y), x2 = px(disp.x2), y2 = px(disp.y2);
    if (!x || !y || !x2 || !y2) return;
    if (strokePen(color)) painter_.drawLine(*x, *y, *x2, *y2);
    painter_.setPen(Qt::NoPen);
}

void FX_GraphicContext::drawLine(const RectDouble& form, const ZrtColor& color, double width) {
    drawLineDev(stack_.rectNotProper(form), color, width);
}

void FX_GraphicContext::drawQuadDev(double x0, double y0, double cx, double cy, double x, double y) {
    flushFills();
    if (!finiteAll({x0, y0, cx, cy, x, y})) return;
    setLineWidthDev(1.0);
    QPainterPath p;
    p.moveTo(clampDev(x0), clampDev(y0));
    p.quadTo(clampDev(cx), clampDev(cy), clampDev(x), clampDev(y));
    if (strokePen(ZrtColor(0, 0, 255, 255))) painter_.strokePath(p, painter_.pen());
    painter_.setPen(Qt::NoPen);
}

void FX_GraphicContext::drawBezierDev(const ZrtColor& color, double x0, double y0, double c1x, double c1y, double c2x,
                                      double c2y, double x, double y) {
    flushFills();
    if (!finiteAll({x0, y0, c1x, c1y, c2x, c2y, x, y})) return;
    setLineWidthDev(1.0);
    QPainterPath p;
    p.moveTo(clampDev(x0), clampDev(y0));
    p.cubicTo(clampDev(c1x), clampDev(c1y), clampDev(c2x), clampDev(c2y), clampDev(x), clampDev(y));
    if (strokePen(color)) painter_.strokePath(p, painter_.pen());
    painter_.setPen(Qt::NoPen);
}

// --- guides and images -----------------------------------------------------

void FX_GraphicContext::drawGuides(const RectDouble& outer, const RectDouble& inner, const ZrtColor& color,
                                   double width) {
    flushFills();
    setLineWidthDev(width);
    setColorFill(color);
    const RectDouble o = stack_.rect(outer);
    const RectDouble i = stack_.rect(inner);
    const auto ox = px(o.x), oy = px(o.y), ox2 = px(o.x2), oy2 = px(o.y2);
    const auto ix = px(i.x), iy = px(i.y), ix2 = px(i.x2), iy2 = px(i.y2);
    if (!ox || !oy || !ox2 || !oy2 || !ix || !iy || !ix2 || !iy2) return;
    const int ow = *ox2 - *ox;
    const int oh = *oy2 - *oy;
    if (lineWidthDev_ >= ow || lineWidthDev_ >= oh) {
        painter_.fillRect(QRect(*ox, *oy, ow, oh), fill_);
        return;
    }
    const double k = view_.deviceScale;
    const int bandH = *iy - *oy;
    const int bandW = *ix - *ox;
    painter_.fillRect(QRectF(-100 * k, *oy, 6120 * k, bandH), fill_);
    painter_.fillRect(QRectF(-100 * k, *iy2, 6120 * k, bandH), fill_);
    painter_.fillRect(QRectF(*ox, -100 * k, bandW, 7920 * k), fill_);
    painter_.fillRect(QRectF(*ix2, -1000 * k, bandW, 7920 * k), fill_);
}

void FX_GraphicContext::drawImage(zarto::doc::core::AbsToolkitImage& image, const RectDouble& disp) {
    flushFills();
    auto* fx = dynamic_cast<ZrtFxImage*>(&image);
    if (!fx) return;
    const auto x = px(disp.x), y = px(disp.y), x2 = px(disp.x2), y2 = px(disp.y2);
    if (!x || !y || !x2 || !y2) return;
    painter_.drawImage(QRect(*x, *y, *x2 - *x, *y2 - *y), fx->image());
}

// --- text ------------------------------------------------------------------

double FX_GraphicContext::fontPixelSize(double points) const {
    return static_cast<float>(points * view_.dpp * view_.zoom * view_.reduction);
}

namespace {

// The text and font of a token drawn as glyphs.
struct GlyphSource {
    std::u16string text;
    std::string font;
    double points = 0.0;
};

std::optional<GlyphSource> glyphSourceOf(AbsToken& token) {
    if (auto* v = dynamic_cast<zarto::doc::core::VisibleToken*>(&token))
        return GlyphSource{v->string(), v->fontNameInherited(), v->fontSizeInherited()};
    if (auto* g = dynamic_cast<GlyphTextI*>(&token))
        return GlyphSource{g->string(), g->fontNameInherited(), g->fontSizeInherited()};
    return std::nullopt;
}

}  // namespace

std::vector<double> FX_GraphicContext::adaptGlyphsToWidthFX(AbsToken& token, double width) {
    const auto source = glyphSourceOf(token);
    if (!source) return {0.0};
    const double size = fontPixelSize(source->points);
    painter_.setFont(FX_FontManager::pixelFont(source->font, size, painter_.device()));
    return FX_FontManager::fittedPositions(source->font, size, source->text, width);
}

std::vector<double> FX_GraphicContext::grphyPositions(AbsToken& token, double width) {
    return adaptGlyphsToWidthFX(token, width);
}

std::vector<FX_GraphicContext::GlyphRun> FX_GraphicContext::glyphRuns(const std::u16string& text,
                                                                      const std::vector<double>& positions) {
    std::vector<GlyphRun> runs;
    for (size_t i = 0; i < text.size() && i < positions.size(); ++i) {
        const bool pair = i + 1 < text.size() && QChar::isHighSurrogate(text[i]) && QChar::isLowSurrogate(text[i + 1]);
        runs.push_back({text.substr(i, pair ? 2 : 1), positions[i]});
        if (pair) ++i;
    }
    return runs;
}

namespace {

// A word's glyphs kept by its token, with the view scale and the fitted
// width they were made for; the token drops them when its text or font
// changes.
struct FxKeptGlyphs final : zarto::sys::central::KeptGlyphs {
    double scale = 0.0, width = 0.0;
    FX_GraphicContext::WordGlyphs glyphs;
};

}  // namespace

void FX_GraphicContext::drawString(const std::u16string& text, const RectDouble& form, AbsToken& token,
                                   const ZrtColor& color, double ascent) {
    drawWaitingFills();
    setColorFill(color);
    const double k = view_.deviceScale;
    const RectDouble r = stack_.rect(form);
    const auto start = stack_.point(form.x, ascent);
    const auto xs = px(start.x());
    const auto ys = px(start.y());
    // A word painted before at this zoom and width draws the glyphs it kept.
    const double scale = view_.dpp * view_.zoom * view_.reduction, width = r.w * k;
    auto* visible = token.isVisibleToken() ? static_cast<zarto::doc::core::VisibleToken*>(&token) : nullptr;
    const auto* kept = visible ? zarto::sys::util::castExactFirst<const FxKeptGlyphs>(visible->keptGlyphs()) : nullptr;
    if (kept && kept->scale == scale && kept->width == width && at96Dpi_) {
        if (text.empty() || !xs || !ys) return;
        queueGlyphs(QPointF(*xs, *ys), kept->glyphs);
        return;
    }
    const auto positions = adaptGlyphsToWidthFX(token, width);
    if (text.empty() || !xs || !ys) return;
    if (auto glyphs = glyphsOf(text, token, positions)) {
        queueGlyphs(QPointF(*xs, *ys), *glyphs);
        if (visible) {
            auto keep = std::make_unique<FxKeptGlyphs>();
            keep->scale = scale;
            keep->width = width;
            keep->glyphs = std::move(*glyphs);
            visible->keepGlyphs(std::move(keep));
        }
        return;
    }
    drawWaitingGlyphs();
    useTextPen(fill_);
    for (const auto& run : glyphRuns(text, positions)) {
        if (!std::isfinite(run.x)) continue;
        painter_.drawText(QPointF(*xs + run.x, *ys),
                          QString::fromUtf16(run.text.data(), static_cast<qsizetype>(run.text.size())));
    }
}

// Words of one colour share one pen: the painter takes a pen equal to its
// own without any work, where a pen made anew per word and dropped again
// costs the pen's allocation and the raster engine's pen set-up each time.
// Nothing else draws with the painter's pen unset: fills take no pen, and
// strokes set theirs.
void FX_GraphicContext::useTextPen(const QColor& color) {
    if (textPen_.color() != color) textPen_ = QPen(color);
    painter_.setPen(textPen_);
}

// Qt places each glyph at the run's point plus the glyph's own position; the
// waiting glyphs keep that sum and go at the origin, which adds nothing, so
// every glyph lands on the same subpixel as drawn word by word.
void FX_GraphicContext::queueGlyphs(const QPointF& at, const WordGlyphs& word) {
    if (!glyphIndexes_.empty() && (glyphColor_ != fill_ || glyphFont_ != word.font)) drawWaitingGlyphs();
    if (glyphIndexes_.empty()) {
        glyphFont_ = word.font;
        glyphColor_ = fill_;
    }
    const size_t n = std::min(word.indexes.size(), word.xs.size());
    // Room for a few lines at once, rather than growing word by word.
    if (glyphIndexes_.capacity() == 0) {
        glyphIndexes_.reserve(kGlyphRoom);
        glyphPositions_.reserve(kGlyphRoom);
    }
    glyphIndexes_.insert(glyphIndexes_.end(), word.indexes.begin(), word.indexes.begin() + static_cast<ptrdiff_t>(n));
    for (size_t i = 0; i < n; ++i) glyphPositions_.emplace_back(at.x() + word.xs[i], at.y());
    if (glyphIndexes_.size() > kMaxWaitingGlyphs) drawWaitingGlyphs();
}

void FX_GraphicContext::drawWaitingGlyphs() {
    if (glyphIndexes_.empty()) return;
    useTextPen(glyphColor_);
    glyphRun_.setRawFont(glyphFont_);
    glyphRun_.setRawData(glyphIndexes_.data(), glyphPositions_.data(), static_cast<int>(glyphIndexes_.size()));
    painter_.drawGlyphRun(QPointF(0.0, 0.0), glyphRun_);
    glyphIndexes_.clear();
    glyphPositions_.clear();
}

std::optional<FX_GraphicContext::WordGlyphs> FX_GraphicContext::glyphsOf(const std::u16string& text, AbsToken& token,
                                                                         const std::vector<double>& positions) {
    // One glyph per character, all in the token's own font: then the whole
    // word is one fill. Anything else (pairs, fallback fonts) goes glyph by glyph.
    const auto source = glyphSourceOf(token);
    if (!source || positions.size() != text.size() + 1 || !at96Dpi_) return std::nullopt;
    for (char16_t c : text)
        if (QChar::isSurrogate(c)) return std::nullopt;
    const QRawFont& raw = FX_FontManager::rawFont(source->font, fontPixelSize(source->points));
    if (!raw.isValid()) return std::nullopt;
    const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const QList<quint32> indexes = raw.glyphIndexesForString(s);
    if (indexes.size() != s.size()) return std::nullopt;
    WordGlyphs word;
    word.font = raw;
    word.indexes.reserve(static_cast<size_t>(indexes.size()));
    word.xs.reserve(static_cast<size_t>(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        if (indexes[i] == 0 || !std::isfinite(positions[static_cast<size_t>(i)])) return std::nullopt;
        word.indexes.push_back(indexes[i]);
        word.xs.push_back(positions[static_cast<size_t>(i)]);
    }
    return word;
}

// --- debug text --------------------------------------------------------------

std::string FX_GraphicContext::toString() const {
    std::string s = "\r";
    s += view_.toString();
    s += "\r";
    s += clipStack_.toString();
    s += "\rGC Clip: ";
    s += clipBounds_ ? clipBounds_->toString() : std::string("NULL");
    s += "\r\r";
    s += stack_.toString();
    s += "\r";
    s += rotationStack_.toString();
    s += "\r\r\r";
    return s;
}

}  // namespace zartofx::sys::fx
