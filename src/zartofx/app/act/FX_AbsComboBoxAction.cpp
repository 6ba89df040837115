/*
 * Runs a combo's command when the mouse presses a popup row, and shows values without running
 * anything. The press filter hands the row to pressedOnRow, which selects it and then calls
 * actionPerformed. Two caches spare the widget work: items_ mirrors the list and shownText_ holds
 * the last shown text. The box's signals mark them stale, also during this class's own edits, so
 * the methods that set a cache do it after changing the box.
 */
#include "zartofx/app/act/FX_AbsComboBoxAction.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <algorithm>

namespace zartofx::app::act {

namespace {

// Watches the popup's rows for mouse presses.
class PressFilter : public QObject {
public:
    PressFilter(QObject* parent, QAbstractItemView* view, std::function<bool(int)> onRow)
        : QObject(parent), view_(view), onRow_(std::move(onRow)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress) return false;
        // The filter sits on the viewport, so the event's position is already in the coordinates
        // indexAt expects.
        const QModelIndex index = view_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        return onRow_(index.isValid() ? index.row() : -1);
    }

private:
    QAbstractItemView* view_;
    std::function<bool(int)> onRow_;
};

}  // namespace

FX_AbsComboBoxAction::FX_AbsComboBoxAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name,
                                           fx::FX_ImageView icon, int eventId, const std::string& tooltip, int,
                                           int level)
    : FX_AbsAction(owner, name, std::move(icon), eventId, tooltip), comboBox_(new QComboBox), iconLabel_(new QLabel) {
    this->level(level);
    QComboBox* box = comboBox_.get();
    // The canvas keeps the keys.
    box->setFocusPolicy(Qt::NoFocus);
    box->setToolTip(QString::fromStdString(tooltip));
    // The icon parameter was moved into the base, so the stored icon is asked through this->.
    if (!this->icon().isEmpty()) iconLabel_->setPixmap(this->icon().pixmap());
    QAbstractItemView* view = box->view();
    view->viewport()->installEventFilter(new PressFilter(view, view, [this](int row) { return pressedOnRow(row); }));
    // Whatever moves the shown entry or edits the list outside the refresh
    // makes the next refresh ask the box again.
    watches_.push_back(QObject::connect(box, &QComboBox::currentIndexChanged, [this] { shownText_.reset(); }));
    // The watches are tied to this model; a box given another model would need them made again.
    const QAbstractItemModel* model = box->model();
    const auto changed = [this] { listChanged(); };
    watches_.push_back(QObject::connect(model, &QAbstractItemModel::rowsInserted, changed));
    watches_.push_back(QObject::connect(model, &QAbstractItemModel::rowsRemoved, changed));
    watches_.push_back(QObject::connect(model, &QAbstractItemModel::rowsMoved, changed));
    watches_.push_back(QObject::connect(model, &QAbstractItemModel::modelReset, changed));
    watches_.push_back(QObject::connect(model, &QAbstractItemModel::layoutChanged, changed));
    watches_.push_back(QObject::connect(model, &QAbstractItemModel::dataChanged, changed));
}

FX_AbsComboBoxAction::~FX_AbsComboBoxAction() {
    // These connections have no receiver object to end them, and their lambdas hold this, so they
    // are cut before the members go.
    for (const QMetaObject::Connection& c : watches_) QObject::disconnect(c);
}

void FX_AbsComboBoxAction::listChanged() {
    itemsKnown_ = false;
    ++itemsStamp_;
    shownText_.reset();
}

// Returns true in each case, which keeps the press from the view's own handling. Pressing the
// current row emits no index change, so shownText_ is reset here as well.
bool FX_AbsComboBoxAction::pressedOnRow(int row) {
    QComboBox* box = comboBox_.get();
    if (row < 0 || row >= box->count() || box->itemText(row).isEmpty()) return true;  // an empty cell
    // The command reads the value: the press makes it the value first.
    shownText_.reset();
    box->setPlaceholderText(QString());
    box->setCurrentIndex(row);
    box->hidePopup();
    fromToolkit(label().c_str(), [this] { actionPerformed(nullptr); });
    return true;
}

void FX_AbsComboBoxAction::addItem(const std::string& text) {
    // The insertion signal clears itemsKnown_ during addItem; the earlier state is put back
    // afterwards, so a mirror that was stale before stays marked stale.
    const bool known = itemsKnown_;
    comboBox_->addItem(QString::fromStdString(text));
    items_.push_back(text);
    itemsKnown_ = known;
}

void FX_AbsComboBoxAction::removeAllItems() {
    comboBox_->clear();
    items_.clear();
    itemsKnown_ = true;
}

void FX_AbsComboBoxAction::setItems(const std::vector<std::string>& items) {
    if (itemsKnown() && items_ == items) return;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& t : items) texts.push_back(QString::fromStdString(t));
    // Clearing drops the selection and, through the signals, shownText_, so a caller has to show
    // its value again afterwards.
    comboBox_->clear();
    comboBox_->addItems(texts);
    items_ = items;
    itemsKnown_ = true;
}

// The widget is searched when the mirror is stale. With the entries "INHERIT", "8" and "8.5", the
// text "8.5" gives 2 and "9.25" gives -1.
int FX_AbsComboBoxAction::indexOf(const std::string& text) const {
    if (!itemsKnown())
        return comboBox_->findText(QString::fromStdString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    const auto at = std::find(items_.begin(), items_.end(), text);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

int FX_AbsComboBoxAction::getItemCount() const { return comboBox_->count(); }

std::optional<std::string> FX_AbsComboBoxAction::getSelectedItem() const {
    const QComboBox* box = comboBox_.get();
    if (box->currentIndex() >= 0) return box->currentText().toStdString();
    // A value shown as the placeholder counts as selected, so "MIX" comes back from here and
    // callers must expect it.
    if (!box->placeholderText().isEmpty()) return box->placeholderText().toStdString();
    return std::nullopt;
}

void FX_AbsComboBoxAction::setSelectedItem(const std::string& text) {
    if (shownText_ && *shownText_ == text) return;
    QComboBox* box = comboBox_.get();
    const int at = indexOf(text);
    // A value that is no entry is shown as the placeholder of no selection.
    const QString placeholder = at >= 0 ? QString() : QString::fromStdString(text);
    if (box->currentIndex() != at || box->placeholderText() != placeholder) {
        box->setPlaceholderText(placeholder);
        box->setCurrentIndex(at);
    }
    // Moving the index resets shownText_ through its signal, so it is set last.
    shownText_ = text;
}

void FX_AbsComboBoxAction::setEnabled(bool flag) {
    if (flag == enabled_) return;
    enabled_ = flag;
    if (comboBox_) comboBox_->setEnabled(flag);
    if (iconLabel_) iconLabel_->setEnabled(flag);
}

}  // namespace zartofx::app::act
