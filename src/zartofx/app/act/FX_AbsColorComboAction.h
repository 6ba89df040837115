#pragma once
// The colour combos: "INHERIT" and "Color", which opens the colour dialog;
// the colour picked there is applied at the combo's level. The icon beside
// the combo is painted in the current colour.
#include <QColor>
#include <QImage>
#include <optional>

#include "zarto/doc/supp/ZrtColor.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"
#include "zartofx/app/core/FX_AbsAppDialog.h"

class QColorDialog;

namespace zartofx::app::act {

class FX_AbsColorComboAction;

// The colour dialog of one colour combo: application-modal while shown.
// Accepting a colour applies it; closing or cancelling changes nothing.
class FX_ZrtColorDialog : public core::FX_AbsAppDialog {
public:
    static constexpr const char* title = "ZartoColorDialog";
    // The combo owns the dialog and outlives it.
    FX_ZrtColorDialog(core::FX_AbsAppComposite* owner, QWidget* ownerWindow, FX_AbsColorComboAction& combo);

    // Refreshes, then shows the window.
    void show();
    void setVisible(bool visible);
    QColorDialog& picker();
    // The colour the picker shows; none after it was cleared.
    std::optional<QColor> pickerColor() const;
    void presetColor(const std::optional<zarto::doc::supp::ZrtColor>& color);
    // The user's pick, as the picker reports it.
    void picked(const QColor& color);

private:
    FX_AbsColorComboAction* combo_;
    QColorDialog* picker_ = nullptr;  // child of the window, made on first use
    bool cleared_ = true;
};

class FX_AbsColorComboAction : public FX_AbsConsoleComboBoxAction {
public:
    static constexpr const char* COLOR = "Color";
    // The picked colour: each fraction times 255, a half up; always opaque.
    static zarto::doc::supp::ZrtColor colorFromPicker(double red, double green, double blue);
    // The source's opaque shape in its top-left 17 by 17 pixels, filled
    // flat with the colour; everything else transparent.
    static QImage recolored(const QImage& source, const zarto::doc::supp::ZrtColor& color);

    void actionPerformed(QObject* event) override;
    void launchDialog(QObject* event);
    // From the dialog: the picked colour, applied at the level.
    void colorDialogColorSelected(const QColor& color);
    void updateVisuals(const zarto::doc::core::DataType* value) override;
    void copyOriginalIcon();
    void updateIconColor(const zarto::doc::core::DataType& value);
    std::string valueToUI(const zarto::doc::core::DataType& value) const override;
    void initValues() override;
    // Applies the colour, none removes it at the level.
    virtual void colorOkActionInner(const std::optional<zarto::doc::supp::ZrtColor>& color) = 0;

    FX_ZrtColorDialog& colorDialog() { return *dialog_; }
    // The icon the label shows now.
    const fx::FX_ImageView& displayedIcon() const { return displayed_; }
    const fx::FX_ImageView& sourceIcon() const { return icon(); }

protected:
    // The two further ids are a dialog's OK and Cancel; nothing reads them.
    FX_AbsColorComboAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, fx::FX_ImageView icon,
                           int eventId, const std::string& tooltip, int okId, int cancelId,
                           const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    ~FX_AbsColorComboAction() override;

private:
    void display(fx::FX_ImageView icon);

    zarto::doc::core::Ref<FX_ZrtColorDialog> dialog_;
    fx::FX_ImageView displayed_;
    // What the icon shows: the source (no colour) or the source in a colour;
    // nothing before the first refresh. A refresh that shows the same again
    // paints nothing.
    std::optional<std::optional<zarto::doc::supp::ZrtColor>> shown_;
};

class FX_FontColorComboAction final : public FX_AbsColorComboAction {
public:
    FX_FontColorComboAction(zarto::app::inter::AppMainWindow_I* owner,
                            const zarto::doc::exec::AbsPredicateExec& predicate, int level);
    zarto::doc::core::StyleValuesSet colorSet() const override;
    void colorOkActionInner(const std::optional<zarto::doc::supp::ZrtColor>& color) override;
};

}  // namespace zartofx::app::act
