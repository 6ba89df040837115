#pragma once
// A combo box with an icon label. A mouse press on an entry of its popup runs
// the command, also on the entry already shown; choosing with the keyboard or
// setting the value by program runs nothing.
#include <QComboBox>
#include <QLabel>
#include <optional>
#include <string>
#include <vector>

#include "zarto/doc/core/value/DataType.h"
#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {

class FX_AbsComboBoxAction : public FX_AbsAction {
public:
    QComboBox* comboBox() const { return comboBox_.get(); }
    QLabel* iconLabel() const { return iconLabel_.get(); }

    void addItem(const std::string& text);
    void removeAllItems();
    // Makes the entries these; a list that holds them already is left as it
    // is, so a refresh that changes nothing costs the widget nothing.
    void setItems(const std::vector<std::string>& items);
    int getItemCount() const;
    // The value shown, or none.
    std::optional<std::string> getSelectedItem() const;
    std::optional<std::string> getSelectedItemString() const { return getSelectedItem(); }
    // Shows the text, also one that is no entry ("MIX"); runs nothing, and
    // touches nothing when the text is shown already.
    virtual void setSelectedItem(const std::string& text);
    // What the icon shows for the value the refresh shows; none for no
    // single value. Most combos show their icon as it is.
    virtual void updateVisuals(const zarto::doc::core::DataType* value) {}
    // The combo box and its icon label together.
    void setEnabled(bool flag) override;
    QWidget* fxNode() const override { return comboBox_.get(); }

protected:
    FX_AbsComboBoxAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, fx::FX_ImageView icon,
                         int eventId, const std::string& tooltip, int unused, int level);

private:
    // A press on a popup row that holds an entry.
    bool pressedOnRow(int row);
    // The entry's row, -1 for a text that is no entry.
    int indexOf(const std::string& text) const;
    // Whether `items_` still mirrors the box (nobody changed it behind us).
    bool itemsKnown() const;

    core::FxOwned<QComboBox> comboBox_;
    core::FxOwned<QLabel> iconLabel_;
    // The entries as they were put into the box, in its order.
    std::vector<std::string> items_;
};

}  // namespace zartofx::app::act
