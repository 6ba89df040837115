#pragma once
// The drawing interface on a Qt paint device (the canvas's backing image):
// form coordinates through the element stack to display coordinates, times
// the view's pixel factor, to whole pixels; colours opaque; hairlines faded
// towards white; text fitted glyph by glyph to its laid-out width.
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zarto/doc/core/geom/ClipStack.h"
#include "zarto/sys/central/AbsGraphicContext.h"

class QPaintDevice;

namespace zartofx::sys::fx {

class FX_ZrtCanvas;

class FX_GraphicContext : public zarto::sys::central::AbsGraphicContext {
public:
    using RectDouble = zarto::doc::core::RectDouble;
    using ZrtColor = zarto::doc::supp::ZrtColor;
    using Matrix = zarto::doc::core::Matrix;
    using MatrixStack = zarto::doc::core::MatrixStack;

    // The packed guide colour 0x80FFBEBE; drawn opaque.
    static ZrtColor guideColor() { return ZrtColor(0xFF, 0xBE, 0xBE, 0x80); }
    // Beyond this many pixels a coordinate is held at the limit: Qt's raster
    // engine works in fixed point and wraps far outside it.
    static constexpr double kMaxPixel = 1 << 22;

    // A line colour and width made for one stroke; `drawn` is false when the
    // width is not a number, so nothing is stroked.
    struct ColorAndLineWidth {
        ZrtColor color;
        double width = 1.0;
        bool drawn = true;
    };

    // One text fill of drawString: the characters drawn together (a
    // surrogate pair stays whole) and their offset from the start point.
    struct GlyphRun {
        std::u16string text;
        double x = 0.0;
    };

    // A word's glyphs in one raw font, each at its offset along the
    // baseline; plain arrays, so that queueing a kept word copies no shared
    // Qt value.
    struct WordGlyphs {
        QRawFont font;
        std::vector<quint32> indexes;
        std::vector<double> xs;
    };

    FX_GraphicContext(const zarto::doc::core::Transform& view, int32_t mode, QPaintDevice& device);
    FX_GraphicContext(const zarto::doc::core::Transform& view, int32_t mode, FX_ZrtCanvas& canvas);
    ~FX_GraphicContext() override;
    FX_GraphicContext(const FX_GraphicContext&) = delete;
    FX_GraphicContext& operator=(const FX_GraphicContext&) = delete;

    zarto::doc::core::AbsToken* caretToken() const override { return caretToken_; }
    void caretToken(zarto::doc::core::AbsToken* token) override { caretToken_ = token; }
    zarto::doc::core::AbsLine* eyeHelperLine() const override { return eyeHelperLine_; }
    void eyeHelperLine(zarto::doc::core::AbsLine* line) override { eyeHelperLine_ = line; }
    bool outline() const override { return outline_; }
    void outline(bool on) override { outline_ = on; }
    bool paragMarker() const override { return paragMarker_; }
    void paragMarker(bool on) override { paragMarker_ = on; }
    bool partGuidline() const override { return partGuidline_; }
    void partGuidline(bool on) override { partGuidline_ = on; }
    void twoRef(zarto::doc::core::TwoTokenRef* selection) override { twoRef_ = selection; }
    zarto::doc::core::TwoTokenRef* twoTokenRef() const override { return twoRef_; }
    std::optional<RectDouble> getClipBounds() const override { return clipBounds_; }
    bool isDisplayMode() const override { return mode_ == 1; }
    const Matrix& rotationMatrix() const override;
    MatrixStack& stack() override { return stack_; }
    const zarto::doc::core::Transform& tran() const override { return view_; }

    void setTransformChild(zarto::doc::core::DocElement& element) override;
    void resetTransformChild(zarto::doc::core::DocElement& element) override;
    void setPartRotation(const Matrix& rotation) override;
    void popPartRotation() override;
    void pushClip(std::string_view label, const RectDouble& disp) override;
    void pushClipPath(std::string_view label) override;
    void popClip() override;

    void startNewPath() override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void quadTo(double cx, double cy, double x, double y) override;
    void curveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
    void closePath() override;
    void printPath(const ZrtColor& fill, const ZrtColor& line, double opacity, double thickness,
                   double dispThickness) override;

    void fillRect(const RectDouble& form, const ZrtColor& color) override;
    void fillRectDisp(const RectDouble& disp, const ZrtColor& color) override;
    void printEllipse(const RectDouble& form, const ZrtColor& fill, const ZrtColor& line, double opacity,
                      double thickness, double dispThickness) override;
    void drawRectFrameDisp(const RectDouble& disp, const ZrtColor& color, double width) override;

    void drawLine(const RectDouble& form, const ZrtColor& color, double width) override;
    void drawLineDev(const RectDouble& disp, const ZrtColor& color, double width) override;
    void drawQuadDev(double x0, double y0, double cx, double cy, double x, double y) override;
    void drawBezierDev(const ZrtColor& color, double x0, double y0, double c1x, double c1y, double c2x, double c2y,
                       double x, double y) override;

    void drawString(const std::u16string& text, const RectDouble& form, zarto::doc::core::AbsToken& token,
                    const ZrtColor& color, double ascent) override;
    std::vector<double> grphyPositions(zarto::doc::core::AbsToken& token, double width) override;
    void drawImage(zarto::doc::core::AbsToolkitImage& image, const RectDouble& disp) override;

    void drawGuides(const RectDouble& outer, const RectDouble& inner, const ZrtColor& color, double width) override;
    void setPaintMode() override {}

    // The record for a stroke of form thickness `form` and display thickness
    // `disp`: below one display pixel the colour fades towards white and the
    // width is one pixel.
    ColorAndLineWidth setLineColorAndWidth(const ZrtColor& color, double form, double disp);

    // The token's glyph positions fitted into `width`; sets the painter's font.
    std::vector<double> adaptGlyphsToWidthFX(zarto::doc::core::AbsToken& token, double width);
    // The pixel font size of a token of `points` under this view, in single precision.
    double fontPixelSize(double points) const;
    // The fills drawString makes for a text and its positions.
    static std::vector<GlyphRun> glyphRuns(const std::u16string& text, const std::vector<double>& positions);

    // Pixel rules: P2 for rectangle edges and line ends, P1 for path points;
    // none for a value that is not a number, held at kMaxPixel otherwise.
    std::optional<int> px(double v) const;
    std::optional<int> pathPx(double v) const;

    // The painter, with every fill asked for drawn.
    QPainter& painter() {
        flushFills();
        return painter_;
    }
    std::string toString() const override;
    using AbsGraphicContext::toString;
    std::string_view shortName() const override { return "GraphicContext"; }

private:
    void setColorFill(const ZrtColor& c);
    void setColorLine(const ZrtColor& c);
    void setLineWidthDev(double width);
    // The painter's pen with the line colour and `lineWidthDev`; false when
    // the width would be zero (Qt's cosmetic line) or not finite.
    bool strokePen(const ZrtColor& color);
    void applyRotation();
    // An opaque fill of whole pixels. Fills in a row under one clip wait, so
    // that the parts a later fill covers are never drawn: a page's white over
    // the view's grey over the panel's grey costs one write a pixel. Any
    // other drawing, clip or rotation draws them first.
    void fillPixels(const QRect& asked, const QColor& color);
    // Draws whatever waits: the glyphs or the fills (never both at once).
    void flushFills();
    void drawWaitingFills();
    // Words in a row in one raw font and one colour wait and go to Qt as
    // one glyph run, at the same places: its cost per call (state checks,
    // the glyph cache's look-up, the text item) is then paid once a line
    // rather than once a word. Anything else drawn, any clip or rotation
    // draws them first.
    void queueGlyphs(const QPointF& at, const WordGlyphs& word);
    void drawWaitingGlyphs();
    // The pen drawString draws in: solid, one pixel, the fill colour.
    void useTextPen(const QColor& color);
    std::optional<QPointF> pathPoint(double x, double y) const;
    std::optional<QRect> pixelRect(const RectDouble& r) const;
    // drawString's fills as one word's glyphs; none when the text needs more.
    std::optional<WordGlyphs> glyphsOf(const std::u16string& text, zarto::doc::core::AbsToken& token,
                                       const std::vector<double>& positions);

    zarto::doc::core::Transform view_;
    MatrixStack stack_;
    MatrixStack rotationStack_;
    std::vector<Matrix> rotations_;  // the matrix pushed at each level above the bottom
    zarto::doc::core::ClipStack clipStack_;
    std::optional<RectDouble> clipBounds_;
    zarto::doc::core::TwoTokenRef* twoRef_ = nullptr;
    zarto::doc::core::AbsToken* caretToken_ = nullptr;
    zarto::doc::core::AbsLine* eyeHelperLine_ = nullptr;
    QPainter painter_;
    // Whether the device measures at the screen's 96 dpi, for which the
    // glyphs a word keeps were made; the device is the painter's for good.
    bool at96Dpi_ = false;
    struct Fill {
        QRect rect;
        QColor color;
    };
    // What a pushed clip replaced: whether the painter's state was saved for
    // it, and the rectangle known to hold the painter's clip before it.
    struct ClipLevel {
        bool saved = true;
        std::optional<QRectF> holds;
    };
    std::vector<ClipLevel> clipLevels_;
    // A display rectangle the painter's clip lies in, when one is known (a
    // rectangle clip set with no transform); none before any clip.
    std::optional<QRectF> clipHolds_;
    std::vector<Fill> fills_;  // waiting, no two overlapping
    std::vector<Fill> cut_;    // fillPixels' spare list
    QPen textPen_;
    // The glyphs waiting, at their places on the device.
    QRawFont glyphFont_;
    QColor glyphColor_;
    std::vector<quint32> glyphIndexes_;
    std::vector<QPointF> glyphPositions_;
    QGlyphRun glyphRun_;  // hands the waiting glyphs to Qt without a copy
    QPainterPath path_;
    QColor fill_;
    QColor line_;
    double lineWidthDev_ = 1.0;
    int32_t mode_ = 1;
    bool partGuidline_ = false;
    bool paragMarker_ = false;
    bool outline_ = false;
};

}  // namespace zartofx::sys::fx
