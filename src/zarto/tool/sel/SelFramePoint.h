#pragma once
// The nine frame handles of a part selection: one on each corner and on the
// middle of each edge of the part's frame, by which the part is resized,
// and one in the middle, by which it is moved. The frame is the part's
// boundary in display coordinates without the part's own rotation; the
// corner and edge handles stand outside it by the owner's offset.
//
// A handle knows only its place on the frame: its column (left edge,
// middle, right edge) and its row (top edge, middle, bottom edge).
#include "zarto/doc/core/tree/Part.h"
#include "zarto/tool/sel/PointSelection.h"

namespace zarto::tool::sel {

class SelFramePoint : public PointSelection {
public:
    // 0 the left (top) edge, 1 the middle, 2 the right (bottom) edge.
    int column() const { return column_; }
    int row() const { return row_; }
    bool isCorner() const { return column_ != 1 && row_ != 1; }
    bool isMiddle() const { return column_ == 1 && row_ == 1; }

    // The frame the handles stand on, computed afresh.
    static doc::core::RectDouble frameOf(const doc::core::Part& part) { return part.rectMidderDispNoRotation(); }
    // The square on a frame with the handles set out by `offset`: what
    // rect answers for the current frame and the owner's offset. Painting
    // many handles takes the frame once for all of them.
    doc::core::RectDouble squareOn(const doc::core::RectDouble& frame, int32_t offset) const {
        const double ax = column_ == 0 ? frame.x : column_ == 1 ? (frame.x + frame.x2) / 2 : frame.x2;
        const double ay = row_ == 0 ? frame.y : row_ == 1 ? (frame.y + frame.y2) / 2 : frame.y2;
        const double cx = ax + (column_ - 1) * offset;
        const double cy = ay + (row_ - 1) * offset;
        return doc::core::RectDouble(cx - kSide / 2, cy - kSide / 2, cx + kSide / 2, cy + kSide / 2);
    }

    doc::core::RectDouble rect() const override;
    int32_t xOffset() const override { return (column_ - 1) * ownerOffset(); }
    int32_t yOffset() const override { return (row_ - 1) * ownerOffset(); }
    // The anchor from the part's display rectangle with its rotation.
    double xMidDisp() const override;
    double yMidDisp() const override;
    // The edge and middle handles' anchors in form coordinates; the
    // corners have none.
    double xForm() const override;
    double yForm() const override;
    // The anchor's place on the part's boundary, in form coordinates.
    double xPointValue() const override;
    double yPointValue() const override;
    // Every handle but the middle one resizes.
    bool isShiftRequired() const override { return !isMiddle(); }
    // One drag step, the press offsets already taken off: a corner sets
    // the two edges that meet there, an edge handle its edge (the other
    // coordinate unused); the middle handle moves the frame whole (its own
    // override). The ratio stays
    // with `preserve` or when the owner asks for it (an image). A pointer
    // that is not finite is ignored.
    void moveToDispNoOffset(double x, double y, bool preserve) override;
    // The part takes the frame as its display rectangle without its own
    // rotation, then goes to the page under its centre.
    void setBoundaryDisp(const doc::core::RectDouble& frame);
    // The handle's rectangle operation on a rectangle: its edges to (x, y)
    // (a side uses one of the two; the middle uses neither).
    void applyTo(doc::core::AbsRect& r, bool preserve, double x, double y) const;

    // The console's editors: each Apply is one recorded step. The boundary
    // in form coordinates takes the point (or the point moved by the
    // delta); only the bottom-right handle also keeps an image's ratio
    // with preserve off. Values that are not finite are ignored.
    void moveToForm(bool preserve, double x, double y) override;
    void moveByForm(bool preserve, double dx, double dy) override;
    // The same edits without recording them.
    void moveToFormMID(double x, double y, bool preserve);
    void moveByFormMID(double dx, double dy, bool preserve);

    // The console's relative move and absolute point editors, except on the
    // frame around several parts; losing the focus hides both.
    void takeFocus() override;
    void loseFocus() override { hidePointEditors(); }

protected:
    SelFramePoint(int column, int row) : column_(column), row_(row) {}
    // Whether the display anchor is taken from the unrotated frame.
    virtual bool anchorsOnUnrotatedFrame() const { return false; }

private:
    int32_t ownerOffset() const;
    // The anchor on the given rectangle, display or form.
    double anchorX(double x, double x2) const { return column_ == 0 ? x : column_ == 1 ? (x + x2) / 2 : x2; }
    double anchorY(double y, double y2) const { return row_ == 0 ? y : row_ == 1 ? (y + y2) / 2 : y2; }

    int column_;
    int row_;
};

// The kinds, grouped.
class SelBoundaryFramePoint : public SelFramePoint {
protected:
    using SelFramePoint::SelFramePoint;
};
class SelCornerFramePoint : public SelBoundaryFramePoint {
protected:
    using SelBoundaryFramePoint::SelBoundaryFramePoint;
};
class SelSideFramePoint : public SelBoundaryFramePoint {
protected:
    using SelBoundaryFramePoint::SelBoundaryFramePoint;
};

class SelFrameTopLeft : public SelCornerFramePoint {
public:
    SelFrameTopLeft() : SelCornerFramePoint(0, 0) {}
    std::string_view shortName() const override { return "TopLeft"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<SelFrameTopLeft>(); }
};

class SelFrameTopCenter : public SelSideFramePoint {
public:
    SelFrameTopCenter() : SelSideFramePoint(1, 0) {}
    std::string_view shortName() const override { return "TopCenter"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<SelFrameTopCenter>();
    }
};

class SelFrameTopRight : public SelCornerFramePoint {
public:
    SelFrameTopRight() : SelCornerFramePoint(2, 0) {}
    std::string_view shortName() const override { return "TopRight"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<SelFrameTopRight>();
    }
};

class SelFrameMidLeft : public SelSideFramePoint {
public:
    SelFrameMidLeft() : SelSideFramePoint(0, 1) {}
    std::string_view shortName() const override { return "MidLeft"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<SelFrameMidLeft>(); }
};

class SelFrameMidCenter : public SelFramePoint {
public:
    SelFrameMidCenter() : SelFramePoint(1, 1) {}
    std::string_view shortName() const override { return "MidCenter"; }
    // Moves the frame, its size kept, so that its middle lies on the point.
    void moveToDispNoOffset(double x, double y, bool preserve) override;
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<SelFrameMidCenter>();
    }
};

class SelFrameMidRight : public SelSideFramePoint {
public:
    SelFrameMidRight() : SelSideFramePoint(2, 1) {}
    std::string_view shortName() const override { return "MidRight"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<SelFrameMidRight>();
    }
};

class SelFrameBottomLeft : public SelCornerFramePoint {
public:
    SelFrameBottomLeft() : SelCornerFramePoint(0, 2) {}
    std::string_view shortName() const override { return "BottomLeft"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<SelFrameBottomLeft>();
    }
};

class SelFrameBottomRight : public SelCornerFramePoint {
public:
    SelFrameBottomRight() : SelCornerFramePoint(2, 2) {}
    std::string_view shortName() const override { return "BottomRight"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<SelFrameBottomRight>();
    }
};

// Its display anchor comes from the unrotated frame, as its drags do.
class SelFrameBottomCenter : public SelSideFramePoint {
public:
    SelFrameBottomCenter() : SelSideFramePoint(1, 2) {}
    std::string_view shortName() const override { return "BottomCenter"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        return doc::core::makeRef<SelFrameBottomCenter>();
    }

protected:
    bool anchorsOnUnrotatedFrame() const override { return true; }
};

}  // namespace zarto::tool::sel
