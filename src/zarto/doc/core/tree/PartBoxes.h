#pragma once
// Where each part of a page may paint, in the page's form coordinates, kept
// from one paint to the next: a small repaint of a crowded page (a drag's
// frame) passes by the parts outside it by a look at a short array, without
// asking each part for its kind, frame, style and corners.
//
// A box is kept only for a part whose box comes from state that reports its
// changes: an unrotated part on its own frame over a stored rectangle that
// no one outside its boundary holds (a handed-out rectangle could be written
// unseen). Every call that changes what a kept box is made from (a stored
// corner, a rotation, a frame, an own or book graphic style, the page's book)
// calls changed(), and then every page makes its boxes anew before it uses
// them again (a change of one part's corners only, that part's box); the
// other parts are asked on every paint, as are parts whose place in the list
// has moved.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "zarto/Forward.h"
#include "zarto/doc/core/container/ManyComposite.h"
#include "zarto/doc/core/geom/RectDouble.h"

namespace zarto::doc::core {

class PartBoxes {
public:
    // Something a kept box may have been made from has changed.
    static void changed() noexcept {
        ++generation_;
        edgesOf_ = nullptr;
    }
    // Only the stored corners of the node changed (a drag's every step): a
    // page whose boxes were made before the node's run of such changes began,
    // and after every other change, measures that one box again, not all.
    static void changedEdges(const Node* node) noexcept {
        if (!node) return changed();
        if (node != edgesOf_) {
            edgesSince_ = generation_;
            edgesOf_ = node;
        }
        ++generation_;
    }

    // The box the node paints in when it is an unrotated part on its own
    // frame: the frame's extent, corners in order, grown by half its line;
    // `lasting` tells whether the box changes only through calls that report
    // it. False for any other node, or a box that is not finite.
    static bool measure(Node& node, RectEdges& box, bool& lasting);

    // Makes the boxes anew from the list unless they were made from this
    // list, as it is arranged now, since the last change. While the page
    // paints its children (which gives its parts their book's style).
    void refresh(const ManyComposite& parts);

    // The kept box of the node at index, when it was made for this very node
    // and nothing changed since; else none, and the node must be asked. A
    // node that is not the one the box was made for (the list was reordered)
    // has the boxes made anew at the next refresh.
    const RectEdges* keptBox(size_t index, const Node& node) noexcept {
        if (made_ != generation_ || index >= boxes_.size()) return nullptr;
        if (nodes_[index] != &node) {
            made_ = 0;
            return nullptr;
        }
        return kept(boxes_[index]) ? &boxes_[index] : nullptr;
    }

    // Walks the list (refreshed first) and visits, in order, every node
    // whose kept box grown by reach on each side holds the point, and every
    // node without one. After a visit that changes anything a box is made
    // from or rearranges the list, each further node is visited.
    template <class F>
    void forEachReaching(const ManyComposite& parts, double x, double y, double reach, F&& visit) {
        refresh(parts);
        const uint64_t at = made_, order = order_;
        const RectEdges* boxes = boxes_.data();
        const double left = x + reach, right = x - reach, top = y + reach, bottom = y - reach;
        const auto still = [&] { return made_ == at && generation_ == at && parts.order() == order; };
        if (!still()) {
            parts.forEachUnheldInline([&](Node& n) { visit(n); });
            return;
        }
        parts.forEachUnheldInline(
            [boxes, left, right, top, bottom](size_t i, size_t count) {
#if defined(__SSE2__)
                // Both corners at once: about half the scalar test's time.
                const __m128d high = _mm_set_pd(top, left), low = _mm_set_pd(bottom, right);
                static_assert(offsetof(RectEdges, y) == offsetof(RectEdges, x) + sizeof(double) &&
                              offsetof(RectEdges, y2) == offsetof(RectEdges, x2) + sizeof(double));
                for (; i < count; ++i) {
                    const RectEdges& b = boxes[i];
                    const __m128d beyond =
                        _mm_or_pd(_mm_cmplt_pd(high, _mm_loadu_pd(&b.x)), _mm_cmpgt_pd(low, _mm_loadu_pd(&b.x2)));
                    if (_mm_movemask_pd(beyond) == 0) break;
                }
#else
                for (; i < count; ++i) {
                    const RectEdges& b = boxes[i];
                    if (!((left < b.x) | (right > b.x2) | (top < b.y) | (bottom > b.y2))) break;
                }
#endif
                return i;
            },
            [&](Node& n) {
                visit(n);
                return still();
            });
    }

private:
    // A box not kept is unbounded, so that a walk over the boxes reaches its
    // node; a kept one is finite.
    static bool kept(const RectEdges& box) noexcept { return box.x2 != std::numeric_limits<double>::infinity(); }

    // Document state changes on its own thread only; 0 is never a generation.
    static inline constinit thread_local uint64_t generation_ = 1;
    // The node whose corners alone changed since generation edgesSince_.
    static inline constinit thread_local const Node* edgesOf_ = nullptr;
    static inline constinit thread_local uint64_t edgesSince_ = 0;
    uint64_t made_ = 0;
    uint64_t order_ = 0;  // the list's arrangement they were made from
    // Apart, so that a walk over the boxes reads only them.
    std::vector<RectEdges> boxes_;
    std::vector<const Node*> nodes_;
};

}  // namespace zarto::doc::core
