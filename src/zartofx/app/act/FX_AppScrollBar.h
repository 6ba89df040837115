#pragma once
// A scroll bar of the book panel: the panel sets its range from the view;
// the user's changes pan the view, one recorded pan per press.
#include <QObject>
#include <QScrollBar>
#include <cstdint>

#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {

class FX_AppScrollBar : public FX_AbsAction {
public:
    static constexpr int32_t kHorizontal = 77;
    static constexpr int32_t kVertical = 88;

    FX_AppScrollBar(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, int eventId,
                    const std::string& tooltip, Qt::Orientation orientation);
    ~FX_AppScrollBar() override;

    QScrollBar* scrollBar() const { return scrollBar_.get(); }
    int32_t axisCode() const { return axisCode_; }
    bool newScroll() const { return newScroll_; }

    // Sets the range from the view without reaching the core. Computed in
    // 64 bits and held to the toolkit's int range: a large view at high zoom
    // exceeds 32 bits.
    void setScrollX(int64_t value, int64_t visible, int64_t minimum, int64_t total);
    void addXListeners();
    void removeXListeners();
    QWidget* fxNode() const override { return scrollBar_.get(); }
    std::string_view tinyName() const override { return "ScrollBar"; }

private:
    void valueChanged(int value);

    core::FxOwned<QScrollBar> scrollBar_;
    int32_t axisCode_;
    bool newScroll_ = true;
    bool listening_ = false;
    QObject* releaseFilter_ = nullptr;  // child of the bar
};

}  // namespace zartofx::app::act
