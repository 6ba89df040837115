/*
 * Lets a combo set or remove a colour through a modal picker, and paints the combo's icon in the
 * current colour. A pressed entry reaches actionPerformed, which removes the colour or opens the
 * dialog; an accepted colour returns through colorDialogColorSelected to the subclass's
 * colorOkActionInner. Refreshes take another path: updateVisuals repaints the icon when the colour
 * differs from what shown_ records. Painting starts from the source icon, not the displayed one,
 * so one colour leaves no trace in the next.
 */
#include "zartofx/app/act/FX_AbsColorComboAction.h"

#include <QColorDialog>
#include <QVBoxLayout>
#include <cmath>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zartofx/app/fx/FX_Icons.h"

namespace zartofx::app::act {

using zarto::doc::core::DataType;
using zarto::doc::core::StyleValuesSet;
using zarto::doc::supp::ZrtColor;

namespace {

// The colour a value holds; none for another value.
std::optional<ZrtColor> colorOf(const DataType& value) {
    const auto* object = dynamic_cast<const zarto::doc::core::ObjectType*>(&value);
    return object ? object->color() : std::nullopt;
}

// For example 0.5 gives 127.5, plus 0.5 is 128; 1.0 gives 255.5, which floor brings back to 255.
int channel(double fraction) {
    // Rounded with a half up, kept within a channel's range.
    const double v = std::floor(std::clamp(fraction, 0.0, 1.0) * 255.0 + 0.5);
    return static_cast<int>(v);
}

}  // namespace

// The dialog.

FX_ZrtColorDialog::FX_ZrtColorDialog(core::FX_AbsAppComposite* owner, QWidget* ownerWindow,
                                     FX_AbsColorComboAction& combo)
    : FX_AbsAppDialog(owner, ownerWindow, 2000, 300, 233, 322, title), combo_(&combo) {
    setModal(true);
}

// The layout and the picker are children of the window, which deletes them, so picker_ is a plain
// pointer.
QColorDialog& FX_ZrtColorDialog::picker() {
    if (!picker_) {
        QWidget* w = window();
        auto* scene = new QVBoxLayout(w);
        scene->setContentsMargins(0, 0, 0, 0);
        picker_ = new QColorDialog(Qt::white, w);
        // A part of the dialog's window, not a window of its own.
        picker_->setWindowFlags(Qt::Widget);
        picker_->setOption(QColorDialog::DontUseNativeDialog);
        scene->addWidget(picker_);
        // The picker needs more room than a small window gives it.
        w->resize(w->size().expandedTo(picker_->sizeHint()));
        // colorSelected comes on acceptance, not while the user tries colours. The window is the
        // connection's context, so the link ends with it.
        QObject::connect(picker_, &QColorDialog::colorSelected, w, [this](const QColor& c) {
            FX_AbsAction::fromToolkit("Colour picked", [this, c] { picked(c); });
        });
        // Cancelling hides just the embedded picker; the window around it has to be hidden here.
        QObject::connect(picker_, &QColorDialog::rejected, w, [this] { setVisible(false); });
    }
    return *picker_;
}

std::optional<QColor> FX_ZrtColorDialog::pickerColor() const {
    if (cleared_ || !picker_) return std::nullopt;
    return picker_->currentColor();
}

// Setting the current colour does not emit colorSelected, so a preset applies nothing. With none,
// cleared_ makes pickerColor report no colour although the picker stands on white.
void FX_ZrtColorDialog::presetColor(const std::optional<ZrtColor>& color) {
    QColorDialog& p = picker();
    cleared_ = !color;
    // Cleared: the picker starts from white, the colour of no choice.
    p.setCurrentColor(color ? QColor(color->red(), color->green(), color->blue()) : QColor(Qt::white));
}

void FX_ZrtColorDialog::show() {
    updateUI();
    setVisible(true);
}

void FX_ZrtColorDialog::setVisible(bool visible) {
    QWidget* w = window();
    if (!w) return;
    if (visible) {
        QColorDialog& p = picker();
        // Accepting or cancelling hid the embedded picker itself, so a second opening must show it
        // again.
        p.setVisible(true);
        w->show();
        w->raise();
    } else {
        w->hide();
    }
}

// Hides the modal window first, so it is down before the colour goes to the combo.
void FX_ZrtColorDialog::picked(const QColor& color) {
    setVisible(false);
    combo_->colorDialogColorSelected(color);
}

// The combo.

FX_AbsColorComboAction::FX_AbsColorComboAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name,
                                               fx::FX_ImageView icon, int eventId, const std::string& tooltip, int, int,
                                               const zarto::doc::exec::AbsPredicateExec& predicate, int level)
    : FX_AbsConsoleComboBoxAction(owner, name, icon, eventId, tooltip, predicate, level), displayed_(std::move(icon)) {
    auto* composite = dynamic_cast<core::FX_AbsAppComposite*>(owner);
    dialog_ = zarto::doc::core::makeRef<FX_ZrtColorDialog>(composite, composite ? composite->fxNode() : nullptr, *this);
}

FX_AbsColorComboAction::~FX_AbsColorComboAction() = default;

ZrtColor FX_AbsColorComboAction::colorFromPicker(double red, double green, double blue) {
    return ZrtColor(channel(red), channel(green), channel(blue), 255);
}

// A pixel with an alpha above zero becomes fully opaque: an edge pixel of alpha 40 comes out at
// 255. A 16 by 20 source can fill columns 0 to 15 and rows 0 to 16.
QImage FX_AbsColorComboAction::recolored(const QImage& source, const ZrtColor& color) {
    constexpr int side = 17;
    QImage out(side, side, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    const QRgb flat = qRgba(color.red(), color.green(), color.blue(), 255);
    // Only inside the source: a smaller icon leaves the rest transparent.
    for (int y = 0; y < side && y < argb.height(); ++y)
        for (int x = 0; x < side && x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 0) out.setPixel(x, y, flat);
    return out;
}

void FX_AbsColorComboAction::initValues() { valuesToFill().push_back(COLOR); }

std::string FX_AbsColorComboAction::valueToUI(const DataType& value) const {
    return value.isUndefined() ? INHERIT : COLOR;
}

// Unlike the base, does not compare the pick with the shown value: "Color" pressed again must open
// the dialog, so that another colour can be chosen.
void FX_AbsColorComboAction::actionPerformed(QObject* event) {
    const auto picked = pickedText();
    if (!picked || *picked == MIX) return;
    if (*picked == INHERIT) {
        // With nothing set there is nothing to remove: the command is skipped, but the window is
        // still told of the pick.
        if (!colorSet().singleValue()->isUndefined()) colorOkActionInner(std::nullopt);
        updateWin(INHERIT);
        return;
    }
    launchDialog(event);
}

// Presets and places the dialog before showing it, so it appears with its colour and in its place.
// Several or mixed values preset no colour.
void FX_AbsColorComboAction::launchDialog(QObject*) {
    const StyleValuesSet set = colorSet();
    std::optional<ZrtColor> single;
    if (set.size() == 1 && !set.isMixed()) single = colorOf(*set.singleValue());
    dialog_->presetColor(single);
    updateWin("");
    // Below the combo, from the console's place as it was made.
    int x = comboBox()->x(), y = comboBox()->y() + 60;
    // For example a combo at (40, 10) in a console at (100, 200) puts the dialog at (140, 270);
    // without a console boundary it goes to (40, 70).
    if (const auto* console = dynamic_cast<const zarto::app::core::AbsAppElement*>(parent()))
        if (const auto* b = console->boundary()) {
            x += static_cast<int>(b->x());
            y += static_cast<int>(b->y());
        }
    if (QWidget* w = dialog_->window()) w->move(x, y);
    dialog_->show();
}

void FX_AbsColorComboAction::colorDialogColorSelected(const QColor& color) {
    colorOkActionInner(colorFromPicker(color.redF(), color.greenF(), color.blueF()));
}

void FX_AbsColorComboAction::display(fx::FX_ImageView icon) {
    displayed_ = std::move(icon);
    if (QLabel* l = iconLabel()) l->setPixmap(displayed_.pixmap());
}

// Null, undefined and values that hold no colour all count as no colour. shown_ has two layers:
// the outer one is empty until the first paint, so even a first refresh without a colour paints,
// and a second one returns early.
void FX_AbsColorComboAction::updateVisuals(const DataType* value) {
    const std::optional<ZrtColor> color = value && !value->isUndefined() ? colorOf(*value) : std::nullopt;
    if (shown_ && *shown_ == color) return;
    if (!color)
        copyOriginalIcon();
    else
        updateIconColor(*value);
}

void FX_AbsColorComboAction::copyOriginalIcon() {
    const QImage* source = icon().image();
    display(source ? fx::FX_ImageView(source->copy(), icon().uri()) : fx::FX_ImageView());
    // emplace fills the outer layer with an empty inner one, meaning the plain icon is shown;
    // assigning nullopt would say that nothing was painted yet.
    shown_.emplace(std::nullopt);
}

void FX_AbsColorComboAction::updateIconColor(const DataType& value) {
    const auto color = colorOf(value);
    const QImage* source = icon().image();
    if (!color || !source) return copyOriginalIcon();
    display(fx::FX_ImageView(recolored(*source, *color), icon().uri()));
    shown_.emplace(color);
}

// Font colour.

FX_FontColorComboAction::FX_FontColorComboAction(zarto::app::inter::AppMainWindow_I* owner,
                                                 const zarto::doc::exec::AbsPredicateExec& predicate, int level)
    : FX_AbsColorComboAction(owner, "Font Color Combo", fx::FX_Icons::imageView("FontColorSolid.gif"), 394,
                             "Font color", 404, 405, predicate, level) {}

StyleValuesSet FX_FontColorComboAction::colorSet() const {
    auto* facade = owner() ? owner()->userActions() : nullptr;
    return facade ? facade->fontColorSet(level()) : StyleValuesSet();
}

void FX_FontColorComboAction::colorOkActionInner(const std::optional<ZrtColor>& color) {
    if (auto* facade = owner() ? owner()->userActions() : nullptr) facade->fontColorAction(color, level());
}

}  // namespace zartofx::app::act
