#pragma once
// A combo box with an icon label. A mouse press on an entry of its popup runs
// the command, also on the entry already shown; choosing with the keyboard or
// setting the value by program runs nothing.
#include <QComboBox>
#include <QLabel>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zarto/doc/core/value/DataType.h"
#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::app::act {

class FX_AbsComboBoxAction : public FX_AbsAction {
public:
    ~FX_AbsComboBoxAction() override;
    QComboBox* comboBox() const { return comboBox_.get(); }
    QLabel* iconLabel() const { return iconLabel_.get(); }

    void addItem(const std::string& text);
    void removeAllItems();
    // Makes the entries these; a list that holds them already is left as it
    // is, so a refresh that changes nothing costs the widget nothing.
    void setItems(const std::vector<std::string>& items);
    int getItemCount() const;
    // Moves on at every change of the box's list, this class's own or one
    // made on the box directly: a caller that put a list in keeps the count
    // it saw and knows the list is still there while the count stands.
    uint64_t itemsStamp() const { return itemsStamp_; }
    // The value shown, or none.
    std::optional<std::string> getSelectedItem() const;
    std::optional<std::string> getSelectedItemString() const { return getSelectedItem(); }
    // Shows the text, also one that is no entry ("MIX"); runs nothing, and
    // touches nothing when the text is shown already. The text last shown is
    // kept until the box changes otherwise (a pick, the wheel, a list change),
    // so showing it again asks the box nothing.
    virtual void setSelectedItem(const std::string& text);
    // What the icon shows for the value the refresh shows; none for no
    // single value. Most combos show their icon as it is.
    virtual void updateVisuals(const zarto::doc::core::DataType* value) {}
    // The combo box and its icon label together; only this changes their
    // state, so the same state again touches neither.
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
    bool itemsKnown() const { return itemsKnown_; }
    // The list changed, by us or behind our back.
    void listChanged();

    // Declared before the box: the box's signals write them until it goes.
    bool itemsKnown_ = true;  // a new box is empty, as `items_` is
    uint64_t itemsStamp_ = 0;
    // What `setSelectedItem` last showed, while the box still shows it.
    std::optional<std::string> shownText_;
    bool enabled_ = true;  // as a new widget is
    std::vector<QMetaObject::Connection> watches_;

    core::FxOwned<QComboBox> comboBox_;
    core::FxOwned<QLabel> iconLabel_;
    // The entries as they were put into the box, in its order.
    std::vector<std::string> items_;
};

}  // namespace zartofx::app::act
