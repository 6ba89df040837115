#pragma once
// The base of every element of the user-interface tree (windows, panels,
// controls, commands): a node with a label and a boundary, which may be
// missing.
#include <string>

#include "zarto/doc/core/geom/Boundary.h"
#include "zarto/doc/core/tree/Node.h"

namespace zarto::app::core {

class AbsAppElement : public doc::core::Node {
public:
    const std::string& label() const { return label_; }
    void label(std::string text) { label_ = std::move(text); }
    doc::core::Boundary* boundary() const { return boundary_.get(); }
    void boundary(doc::core::Ref<doc::core::Boundary> b);

    // Asks the parent composite to take this element out; nothing without one.
    void deleteSelf();
    // The middle of the boundary; 0 without one.
    double xMid() const;
    double yMid() const;

    // The boundary's print, or "INVALID BOUNDARY" when there is none or it fails.
    void printBoundary(sys::util::TabbedStream& s) const override;
    // "[", the label, "]".
    void printMid(sys::util::TabbedStream& s) const override;

protected:
    AbsAppElement() = default;

private:
    std::string label_;
    doc::core::Ref<doc::core::Boundary> boundary_;
};

}  // namespace zarto::app::core
