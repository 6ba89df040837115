#pragma once
// The clips open on a canvas while a book panel paints, innermost on top,
// each with a label naming who opened it. The canvas intersects the clips
// itself; the stack keeps each rectangle as it was given, so the clip in
// force after a close can be set again and the open clips can be printed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/doc/core/geom/RectDouble.h"
#include "zarto/doc/core/object/CoreComponent.h"

namespace zarto::doc::core {

class ClipRect : public CoreComponent {
public:
    // No label and no rectangle: the empty start of a copy.
    ClipRect() = default;
    ClipRect(std::string label, const RectDouble& rect) : label_(std::move(label)), rect_(rect) {}

    const std::optional<std::string>& label() const noexcept { return label_; }
    // In display coordinates, not intersected with the enclosing clips.
    const std::optional<RectDouble>& rect() const noexcept { return rect_; }

    Ref<CoreComponent> newClone() const override;
    void setCloneValues(const CoreComponent& source) override;
    std::string_view shortName() const override { return "ClipRect"; }

private:
    std::optional<std::string> label_;
    std::optional<RectDouble> rect_;
};

// Not an object of the tree: it lives as long as one repaint's context.
class ClipStack {
public:
    // The open clips a canvas is laid out for; deeper nesting grows the
    // stack instead of failing.
    static constexpr int32_t kDesignDepth = 99;
    // The base rectangle the graphic context starts with: (0, 0)-(40000, 40000).
    static constexpr double kCanvasExtent = 40000.0;

    // The base entry alone, at depth 0.
    ClipStack(std::string label, const RectDouble& base);

    // Opens a clip on top with a new entry (fresh id).
    void push(std::string_view label, const RectDouble& rect);
    // Closes the top clip; the base entry is never removed, so a pop too many
    // leaves the stack at depth 0. Answers whether a clip was closed.
    bool pop() noexcept;

    // Index of the top entry; 0 when only the base entry is there.
    int32_t depth() const noexcept { return static_cast<int32_t>(entries_.size()) - 1; }
    // The clip in force: the top entry.
    const ClipRect& top() const noexcept { return entries_.back(); }
    // Entry i, 0 <= i <= depth (IndexOutOfRange otherwise).
    const ClipRect& entry(int32_t i) const;

    // "Clip Stack", then one line per entry from the base up: x, y, x2 and
    // y2 in "%4.3f" shape, four blanks, the label; each line ends with CR.
    std::string toString() const;

private:
    std::vector<ClipRect> entries_;
};

}  // namespace zarto::doc::core
