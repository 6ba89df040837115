/*
 * Drives style controls from both ends. A test puts value sets into RecordingStyleActions, which
 * the style queries look up by name and level, and reads back the commands as text lines. The
 * window adds a line for each updateWin, while pick works a combo box through its popup with a
 * real mouse event.
 */
#include "zartofx/support/StyleFakes.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>

#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/ObjectType.h"
#include "zarto/doc/core/value/Text.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/sys/util/NumberText.h"

namespace zartofx::test {

using zarto::doc::core::DataType;
using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using zarto::doc::core::StyleValuesSet;

Ref<DataType> number(double v) { return makeRef<zarto::doc::core::Double>(v); }
Ref<DataType> unset() { return zarto::doc::core::Undefined::UNDEFINED(); }
Ref<DataType> name(const char* text) { return makeRef<zarto::doc::core::Text>(text); }
Ref<DataType> colour(int red, int green, int blue) {
    return makeRef<zarto::doc::core::ObjectType>(zarto::doc::supp::ZrtColor(red, green, blue, 255));
}

StyleValuesSet setOf(std::initializer_list<Ref<DataType>> values) {
    StyleValuesSet s;
    for (const auto& v : values) s.add(v);
    return s;
}

// Name and level must both match: a set put in for level 2 is not found at level 3. Using find
// keeps a missed query from adding an entry.
StyleValuesSet RecordingStyleActions::at(const char* query, int level) const {
    auto it = sets.find({query, level});
    return it == sets.end() ? StyleValuesSet() : it->second;
}

void RecordingStyleActions::log(const char* what, const std::string& value, int level) {
    calls.push_back(std::string(what) + " " + value + " " + std::to_string(level));
}

// The alignment commands also land here, since their integer codes convert to double; code 2 at
// level 1 is logged as "2 1" after the command name.
void RecordingStyleActions::log(const char* what, double value, int level) {
    log(what, zarto::sys::util::NumberText::shortest(value), level);
}

// An opaque red at level 2 ends its line with "255,0,0,255 2".
void RecordingStyleActions::log(const char* what, const Color& c, int level) {
    log(what,
        c ? std::to_string(c->red()) + "," + std::to_string(c->green()) + "," + std::to_string(c->blue()) + "," +
                std::to_string(c->alpha())
          : std::string("none"),
        level);
}

// Refreshes first, so the refresh count has already risen, and the lock taken for it is released,
// when the line is added.
void StyleWindow::updateWin(int32_t x, int32_t y, int32_t eventId, const std::string& text, int32_t level) {
    updateUI();
    wins.push_back("updateWin " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(eventId) + " " +
                   text + " " + std::to_string(level));
}

// True means that the press was delivered, not that the selection changed. With duplicate texts
// the first row found is pressed.
bool pick(app::act::FX_AbsComboBoxAction& combo, const std::string& text) {
    QComboBox* box = combo.comboBox();
    const int row = box->findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) return false;
    // The popup lays out its rows only once shown.
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QRect at = view->visualRect(view->model()->index(row, 0));
    // A row without a visible rectangle cannot be pressed; the popup is then left open.
    if (!at.isValid()) return false;
    const QPoint centre = at.center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, view->viewport()->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The rectangle is in viewport coordinates, so the press goes to the viewport and not to the
    // view. sendEvent returns after handling, which lets the event live on the stack.
    QCoreApplication::sendEvent(view->viewport(), &press);
    return true;
}

std::vector<std::string> entriesOf(const app::act::FX_AbsComboBoxAction& combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo.comboBox()->count(); ++i) out.push_back(combo.comboBox()->itemText(i).toStdString());
    return out;
}

}  // namespace zartofx::test
