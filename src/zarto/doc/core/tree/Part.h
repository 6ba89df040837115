#pragma once
// Base of everything placed on a page: identifier, z-order key, own graphic
// style, rotation about the middle, and setting the boundary from display
// rectangles.
#include <cstdint>
#include <string>
#include <string_view>

#include "zarto/Forward.h"
#include "zarto/doc/core/style/GraphStyleI.h"
#include "zarto/doc/core/tree/Block.h"
#include "zarto/doc/core/tree/PartBoxes.h"
#include "zarto/sys/util/InlineText.h"

namespace zarto::doc::core {

namespace part_detail {
// The page whose parts are painting, with whether its page is a shadow page
// and its book's style (see Part::ChildrenPaintScope). Painting runs on the
// UI thread only; the slot is per thread all the same. In the header so that
// the kinds' paints test it inline.
struct ChildrenPaint {
    const Node* parent = nullptr;
    const GraphStyle* bookStyle = nullptr;
    bool shadow = false;
    // Whether a part with this parent is one of the parts painting.
    bool paints(const Node* partParent) const { return parent && partParent == parent; }
};
extern constinit thread_local ChildrenPaint childrenPaint;
}  // namespace part_detail

class Part : public BlockForm, public GraphStyleI {
public:
    using BlockForm::parent;
    using BlockForm::repaint;
    // Moved: the text in it may now inherit from another book's style.
    void parent(Node* p) override;

    // Orders by z-order key: negative when this part lies below the other.
    int32_t compareTo(const CoreComponent& other) const override;

    Ref<const Style> graphStyle() const override { return graphStyle_; }
    void graphStyle(Ref<const Style> style) override { ownGraphStyle(std::move(style)); }
    // The own style as a graphic style, or none (groups hold the null style).
    const GraphStyle* ownGraphStyle() const { return ownGraph_; }
    StyleValuesSet fillColorPageSet() const override { return {}; }
    StyleValuesSet fillColorPartSet() const override;
    StyleValuesSet lineColorPartSet() const override;
    StyleValuesSet lineThicknessPartSet() const override;
    StyleValuesSet opacityPageSet() const override { return {}; }
    StyleValuesSet opacityPartSet() const override;

    virtual void buildChainsClone() {}
    // Moves the part onto the page, which gives it its z-order key.
    virtual void addToPage(CorePage& page);

    // The values the part is painted with: its own, else its book's.
    std::optional<supp::ZrtColor> fillColorPartInherited() const override;
    virtual std::optional<supp::ZrtColor> lineColorPartInherited() const;
    double lineThicknessPartInherited() const override;
    double opacityPartInherited() const override;
    std::optional<supp::ZrtColor> fillColorAlpha() const override;
    // The fill and line colours and the opacity as the three queries above
    // answer them, from one look at the own style and at most one at the
    // book's: what a part asks on every paint.
    struct PaintValues {
        std::optional<supp::ZrtColor> fill;
        std::optional<supp::ZrtColor> line;
        double opacity = 1.0;
    };
    PaintValues paintValuesInherited() const;
    // Parts of a shadow page are not painted.
    void paint(sys::central::AbsGraphicContext& gc, const RectDouble& clip) override;
    // Whether the part lies on a shadow page (a part on no page does not).
    // A part of the page that is painting its parts takes the page's answer
    // from the walk.
    bool onShadowPage() const {
        const part_detail::ChildrenPaint& w = part_detail::childrenPaint;
        if (w.paints(parent())) return w.shadow;
        return onShadowPageClimbing();
    }
    void postSerialize() override;
    void setCloneValues(const CoreComponent& source) override;
    // Kinds without a write operation of their own make the save fail
    // rather than be left out of the file.
    void writeZRT(io::zrt::AbsZrtWriter& writer) override;

    int32_t depth() const override { return 5; }
    bool isPart() const override;
    Part* asPart() override { return this; }
    bool hasRotation() const override { return rotation_ != 0.0; }
    void setTransformSelf(MatrixStack& stack) const override;
    void resetTransformSelf(MatrixStack& stack) const override;
    Matrix rotationMatrix(sys::central::AbsGraphicContext& gc) const override;

    virtual void cinchX() {}
    virtual void cinchX2() {}
    virtual void cinchY() {}
    virtual void cinchY2() {}
    virtual std::string_view idPrefix() const = 0;
    virtual bool isCell() const { return false; }
    virtual bool isChained() const { return false; }
    virtual bool isTransientGroup() const { return false; }
    virtual bool shouldPreserveAspect() const { return false; }
    // Sets the boundary from a display rectangle, ignoring the own rotation.
    // The flag is for the overrides of groups, paths and selections.
    virtual void setBoundaryDispNoRotation(const RectDouble& disp, int32_t flag);
    // Sets the boundary from a display rectangle drawn in the rotated frame.
    void setBoundaryDispNoRepage(const RectDouble& disp);
    // Moves and scales the part's display rectangle from one frame into another.
    void scaleBoundryDispPreserveAspect(const RectDouble& from, const RectDouble& to, int32_t flag, double sx,
                                        double sy);
    // From the coordinates of the page boundary's frame to page coordinates.
    virtual void adjustToPage(const Block& page);
    // A new identifier: idPrefix, "-" and a random UUID.
    void setUUID();
    // New identifiers for the part and every part inside it, as a pasted
    // copy gets: parts brought in from another file must not share theirs.
    // Links among them (chains) keep joining the same parts.
    virtual void renewIdentifiers();

    // Held in place: the usual identifier needs no heap block of its own.
    std::string_view uuid() const { return uuid_.view(); }
    void uuid(std::string_view id) { uuid_.assign(id); }
    double rotation() const { return rotation_; }
    void rotation(double degrees) {
        PartBoxes::changed();
        rotation_ = degrees;
    }
    int64_t zOrder() const { return zOrder_; }
    void zOrder(int64_t z) { zOrder_ = z; }

protected:
    Part() = default;
    // While a page paints its parts: the answers every part whose parent is
    // that page would otherwise climb for, its page and its book's style,
    // asked once for all of them. A part answers both from its parent (only
    // a page answers its own, and pages hold no pages), so the answers are
    // the same; any other part, and every part outside this walk, climbs.
    class ChildrenPaintScope {
    public:
        explicit ChildrenPaintScope(const CorePage& page) noexcept;
        ~ChildrenPaintScope();
        ChildrenPaintScope(const ChildrenPaintScope&) = delete;
        ChildrenPaintScope& operator=(const ChildrenPaintScope&) = delete;

    private:
        part_detail::ChildrenPaint saved_;
    };
    // The own graphic style, with the label used for rotation levels.
    void pushRotation(MatrixStack& stack, LastingLabel label, double cx, double cy) const;
    // Sets the four edges from the corners of a form rectangle, in order,
    // leaving edges that move by at most 1e-11.
    void setEdgesFrom(const RectDouble& form);

private:
    bool onShadowPageClimbing() const;
    // Sets the own style and its kind query's answer, which every paint asks.
    void ownGraphStyle(Ref<const Style> style);

    // What every paint reads comes first, next to the part's links, so that
    // a paint touches as few cache lines of the part as it can.
    Ref<const Style> graphStyle_;
    const GraphStyle* ownGraph_ = nullptr;  // graphStyle_ as a graphic style, or none
    double rotation_ = 0.0;
    // The sine and cosine of the rotation, for the angle they were taken of:
    // a paint takes them again only when the angle differs (the start values
    // are those of no rotation).
    mutable double turnDegrees_ = 0.0;
    mutable double turnSin_ = 0.0;
    mutable double turnCos_ = 1.0;
    int64_t zOrder_ = -1;
    sys::util::InlineText uuid_;
};

}  // namespace zarto::doc::core
