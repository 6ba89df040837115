/*
 * Measures a book panel by asking its owner for the centre's width and height on each call, and
 * gives 0 for both once the owner link is cleared.
 */
#include "zartofx/app/core/FX_BookPanelBoundary.h"

#include "zarto/sys/util/TabbedStream.h"
#include "zartofx/app/core/FX_AppBookPanel.h"

namespace zartofx::app::core {

double FX_BookPanelBoundary::w() const { return owner_ ? owner_->centreWidth() : 0.0; }

double FX_BookPanelBoundary::h() const { return owner_ ? owner_->centreHeight() : 0.0; }

void FX_BookPanelBoundary::printBoundary(zarto::sys::util::TabbedStream& s) const {
    s.write("[");
    s.write(zarto::doc::core::RectDouble(0.0, 0.0, w(), h()).rectString());
    s.write("]");
}

// The clone has no owner, so it measures 0 by 0.
zarto::doc::core::Ref<zarto::doc::core::CoreComponent> FX_BookPanelBoundary::newClone() const {
    return zarto::doc::core::makeRef<FX_BookPanelBoundary>();
}

}  // namespace zartofx::app::core
