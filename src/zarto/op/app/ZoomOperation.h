#pragma once
// A change of one adapter's zoom together with the normalised centre that
// stays under the canvas middle. Undo restores the stored old values (it
// does not divide back), so repeated steps come back exactly.
#include "zarto/Forward.h"
#include "zarto/op/app/AdapterOperation.h"

namespace zarto::op::app {

class ZoomOperation : public AdapterOperation {
public:
    ZoomOperation(sys::actions::Tooltip& tip, double zoom, double nx, double ny);

    // The factories answer none for a zoom that is not finite or not above 0
    // (a typed value, or a fit before the canvas or the view has a size):
    // such a zoom would leave the view unusable.
    static doc::core::Ref<ZoomOperation> zoom(sys::actions::Tooltip& tip, double zoom, double nx, double ny);
    // Keeps the adapter's current centre.
    static doc::core::Ref<ZoomOperation> zoom(sys::actions::Tooltip& tip, double zoom);
    // The zoom and centre at which one page fits the panel.
    static doc::core::Ref<ZoomOperation> zoomFitPageAction(sys::actions::Tooltip& tip, const doc::core::CorePage& page);
    // The zoom and centre at which a selection with its frame fills the
    // panel in the tighter direction. The target is the selected part (or
    // the group framing several); the frame is the selection's repaint
    // rectangle in display pixels, the target plus its handles.
    static doc::core::Ref<ZoomOperation> zoomFitSelectionAction(sys::actions::Tooltip& tip,
                                                                const doc::core::Block& target,
                                                                const doc::core::RectDouble& frameDisp);

    double newZoom() const { return newZoom_; }
    double newNx() const { return newNx_; }
    double newNy() const { return newNy_; }
    double oldZoom() const { return oldZoom_; }

    void midExec() override { apply(newZoom_, newNx_, newNy_); }
    void midUndo() override { apply(oldZoom_, oldNx_, oldNy_); }
    void repaintFX_POST() override { repaintView(); }
    void repaintFX_PRE() override { repaintView(); }
    std::string_view shortName() const override { return "ZoomOperation"; }

    // Relates the panel's pixels to the page's points at zoom 1 in the fits.
    static constexpr double kFitFactor = 1.72;

private:
    void apply(double zoom, double nx, double ny);

    double newZoom_, newNx_, newNy_;
    double oldZoom_ = 0.0, oldNx_ = 0.5, oldNy_ = 0.5;
};

}  // namespace zarto::op::app
