#pragma once
// The base of every leaf part (shapes, cells, check boxes, images, paths):
// on top of the part's own painting it draws the design overlays, and it
// decides how much of the book panel a changed leaf part asks to redraw.
#include "zarto/Forward.h"
#include "zarto/doc/core/tree/Part.h"

namespace zarto::doc::core {

class SinglePart : public Part {
public:
    using Part::repaint;

    // The colour of both overlays: the part guides and the outline frame.
    static const supp::ZrtColor& guideColor();
    static const supp::ZrtColor& outlineColor();

    // The part, then either its guides or its one-pixel outline when the
    // context paints for the screen with that toggle on.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    // Asks the showing book panel to redraw the part's area, as the main
    // window's design toggles require.
    void repaint() override;

protected:
    SinglePart() = default;
    // The boundary as a frame, or none when the part was given another kind.
    FrameBoundary* frameBoundary() const;

private:
    // Whether the part, where it stands on a page the panel's view shows,
    // surely paints nothing on the panel's canvas; false when unsure.
    bool surelyOffCanvas(const app::inter::AppBookPanel_I& panel);
};

// A part given by the two corners of one rectangle: rectangle, ellipse, line.
class TwoPoint : public SinglePart {
public:
    // A shape, its inner boundary and its frame share one heap block (sys::util::CompanionBlock).
    static void* operator new(std::size_t n);
    static void operator delete(void* p) noexcept;

protected:
    // The zero rectangle in a frame, both owned by the part.
    TwoPoint();
    // What a creation tool's new shape gets: the corners, the all-unset
    // graphic style and a new identifier.
    void makeBrandNew(double x, double y, double x2, double y2);
    // The copy step; the source must be of the receiver's own class.
    void copyFrom(const CoreComponent& source, const char* where);
};

}  // namespace zarto::doc::core
