/*
 * Keeps the open books of one package in step across three places: list_ (activation order),
 * tabOrder_ (tab order) and the pages of a QTabWidget. insertBookPanel and removeBookPanel change
 * all three together, while activateBookPanel only reorders list_ and selectBookPanelTab only
 * moves the pane's selection. Code here that touches the tabs holds a Changing guard, so that the
 * currentChanged signal it provokes is dropped by stateChanged. A signal outside such a guard is
 * passed to the main window's UserActions as a request to activate that book.
 */
#include "zartofx/app/core/FX_AppPackagePanel.h"

#include <QLayout>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "zarto/app/core/EventLogger.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/TabbedStream.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/app/core/FX_AppMainWindow.h"
#include "zartofx/app/core/FxBoundary.h"
#include "zartofx/sys/fx/FX_Tab.h"

namespace zartofx::app::core {

using zarto::app::inter::AppBookPanel_I;
using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;

namespace {

Ref<FX_AppElement> toolkitBookPanel(zarto::app::inter::AppMainWindow_I* owner, Ref<zarto::doc::core::CoreBook> book) {
    return FX_AppBookPanel::newBookPanelFor(owner, std::move(book));
}

// Built at the first call, so the maker can be replaced even during static initialisation. The one
// object is shared by all package panels: a replacement also affects later newBookPanelFor calls
// on panels that already exist.
FX_AppPackagePanel::BookPanelMaker& maker() {
    static FX_AppPackagePanel::BookPanelMaker m = toolkitBookPanel;
    return m;
}

// A counter instead of a flag, so that guarded calls can nest: the inner scope ends at 1, not 0,
// and the signals stay muted until the outer one ends. The destructor lowers it on early returns
// and exceptions too. A copy would lower it twice, hence no copying.
struct Changing {
    int& depth;
    explicit Changing(int& d) : depth(d) { ++depth; }
    ~Changing() { --depth; }
    Changing(const Changing&) = delete;
    Changing& operator=(const Changing&) = delete;
};

}  // namespace

void FX_AppPackagePanel::bookPanelMaker(BookPanelMaker m) { maker() = m ? std::move(m) : toolkitBookPanel; }

FX_AppPackagePanel::FX_AppPackagePanel(Ref<zarto::sys::actions::PackageBuilder> builder)
    : builder_(std::move(builder)), manager_(makeRef<zarto::op::core::OperationsManager>()), tabPane_(new QTabWidget) {
    // Its tabs show the names of the package's books.
    ownReadsOnly(zarto::app::inter::refresh::kDocument | zarto::app::inter::refresh::kActive);
    label("FX_PackagePanel");
    boundary(makeRef<FxAppRootPanelBoundary>(this));
    // The builder gets a plain pointer to the manager this panel owns, so the destructor has to
    // take it back before manager_ is released.
    if (builder_) builder_->operationsManager(manager_.get());
    // The pane's own colour (azure), not its pages': a palette does not
    // reach the widgets inside as a style sheet would.
    QPalette palette = tabPane_->palette();
    palette.setColor(QPalette::Window, QColor(0xf0, 0xff, 0xff));
    tabPane_->setPalette(palette);
    tabPane_->setAutoFillBackground(true);
    // Books leave only through the book commands, and the tab order must
    // stay the panels' order: no close buttons, no dragging of tabs.
    tabPane_->setTabsClosable(false);
    tabPane_->setMovable(false);
    // The lambda captures this, but the connection's context is the tab pane, so Qt does not end
    // it when the panel goes. The destructor disconnects it by hand.
    QObject::connect(tabPane_.get(), &QTabWidget::currentChanged, tabPane_.get(), [this](int) { stateChanged(); });
}

FX_AppPackagePanel::~FX_AppPackagePanel() {
    // The pane's last reports find no panel.
    QObject::disconnect(tabPane_.get(), &QTabWidget::currentChanged, nullptr, nullptr);
    const Changing changing(changingTabs_);
    // A QTabWidget deletes the pages it still holds. Each one is taken out first, while tabPane_
    // is alive, so that the book panels keep their nodes.
    for (auto& b : list_) takeOut(b);
    if (builder_) builder_->operationsManager(nullptr);
}

// Without a package the result is a panel with no books. Each insertion makes its panel the active
// one but leaves it at its index: books A, B, C give list_ = A, B, C with active_ = C.
Ref<FX_AppPackagePanel> FX_AppPackagePanel::newPackagePanel(Ref<zarto::sys::actions::PackageBuilder> builder,
                                                            zarto::app::inter::AppMainWindow_I* owner) {
    auto panel = makeRef<FX_AppPackagePanel>(std::move(builder));
    auto* package = panel->pack();
    if (!package) return panel;
    // The books are collected before any panel is made, so the makers run outside the walk over
    // the package's children, and the references hold the books meanwhile.
    std::vector<Ref<zarto::doc::core::CoreBook>> books;
    package->forEachChild([&](zarto::doc::core::DocComposite& c) {
        if (auto* book = dynamic_cast<zarto::doc::core::CoreBook*>(&c)) books.emplace_back(book);
    });
    int32_t i = 0;
    for (auto& book : books) {
        if (!maker()) break;
        auto element = maker()(owner, book);
        auto* bookPanel = dynamic_cast<AppBookPanel_I*>(element.get());
        // An element that is no book panel is skipped without raising i, so the indexes stay
        // dense: if the second of three books fails, the third goes to index 1.
        if (!bookPanel) continue;
        panel->insertBookPanel(*bookPanel, i, i);
        ++i;
    }
    return panel;
}

// Makes the panel only; it joins the list and the tabs through insertBookPanel. The KeptPanel is
// constructed while the local element still holds its reference, and it is empty or null if there
// is no maker or the element is no book panel.
zarto::app::inter::KeptPanel<AppBookPanel_I> FX_AppPackagePanel::newBookPanelFor(Ref<zarto::doc::core::CoreBook> book) {
    if (!maker()) return {};
    auto element = maker()(win(), std::move(book));
    return zarto::app::inter::KeptPanel<AppBookPanel_I>(dynamic_cast<AppBookPanel_I*>(element.get()));
}

zarto::doc::core::CorePackage* FX_AppPackagePanel::pack() const { return builder_ ? builder_->package() : nullptr; }

// Compares addresses, not books. The result points into list_, so it must not be used after an
// insertion, an erase or the rotation in activateBookPanel.
FX_AppPackagePanel::Book* FX_AppPackagePanel::find(const AppBookPanel_I& panel) {
    auto it = std::find_if(list_.begin(), list_.end(), [&](const Book& b) { return b.panel == &panel; });
    return it == list_.end() ? nullptr : &*it;
}

const FX_AppPackagePanel::Book* FX_AppPackagePanel::find(const AppBookPanel_I& panel) const {
    return const_cast<FX_AppPackagePanel*>(this)->find(panel);
}

std::vector<AppBookPanel_I*> FX_AppPackagePanel::bookPanels() const {
    std::vector<AppBookPanel_I*> panels;
    panels.reserve(list_.size());
    for (const auto& b : list_) panels.push_back(b.panel);
    return panels;
}

std::vector<AppBookPanel_I*> FX_AppPackagePanel::tabs() const { return tabOrder_; }

std::string FX_AppPackagePanel::tabText(const AppBookPanel_I& panel) {
    auto* book = panel.book();
    return book ? book->name() : std::string();
}

// Chooses between two kinds of page. A toolkit book panel whose tab already has a layout brings
// its own page, which is only borrowed (ownPage false). For any other panel a page with a
// margin-free layout is made here (ownPage true). takeOut relies on that flag to decide whether to
// delete the page. book.page must be set before refillPage, which reads it.
QWidget* FX_AppPackagePanel::makePage(Book& book) {
    if (auto* real = dynamic_cast<FX_AppBookPanel*>(book.panel); real && real->tab() && real->tab()->layout()) {
        book.page = real->tab();
        book.ownPage = false;
        refillPage(book);
        return real->tab();
    }
    auto* page = new sys::fx::FX_Tab(tabText(*book.panel));
    page->bookPanel(book.panel);
    book.ownPage = true;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    book.page = page;
    refillPage(book);
    return page;
}

// Can be repeated freely: a node already in its page is left alone. The page must have a layout,
// which both branches of makePage see to.
void FX_AppPackagePanel::refillPage(const Book& book) {
    QWidget* node = book.element->fxNode();
    if (!book.page || !node || node->parentWidget() == book.page) return;
    book.page->layout()->addWidget(node);
    // takeOut hides nodes explicitly, and adding a widget to a layout does not undo an explicit
    // hide.
    node->show();
}

// Does nothing for a book without a page, so a second call has no effect. Callers hold a Changing
// guard, because removing the current tab makes Qt select another.
void FX_AppPackagePanel::takeOut(Book& book) {
    QWidget* page = book.page.data();
    if (!page) return;
    const int index = tabPane_->indexOf(page);
    if (index >= 0) tabPane_->removeTab(index);
    QWidget* node = book.element->fxNode();
    if (book.ownPage) {
        // Deleting a widget deletes its children, so the node must leave the page first. A node
        // with another parent, such as one shown alone in the window's centre, stays where it is.
        if (node && node->parentWidget() == page) {
            node->hide();
            node->setParent(nullptr);
        }
        delete page;
    } else {
        page->hide();
        // removeTab leaves the page a child of the pane's inner stack, so without this the pane
        // would still delete it.
        page->setParent(nullptr);
    }
    book.page = nullptr;
}

// A panel already in the list, or one that is no FX_AppElement, is ignored. The others become
// active whatever their index.
void FX_AppPackagePanel::insertBookPanel(AppBookPanel_I& panel, int32_t listIndex, int32_t tabIndex) {
    if (find(panel)) return;
    auto* element = dynamic_cast<FX_AppElement*>(&panel);
    if (!element) return;
    const Changing changing(changingTabs_);
    // Out-of-range indexes are pulled to the nearest end: with two books, 7 becomes 2 and -1
    // becomes 0. The tab index below is treated the same way.
    const auto at = static_cast<std::size_t>(std::clamp<int32_t>(listIndex, 0, static_cast<int32_t>(list_.size())));
    list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(at), Book{Ref<FX_AppElement>(element), &panel, {}});
    add(*element);
    // Active before its tab exists, so the first tab's selection is no choice.
    active_ = &panel;
    const int tab = std::clamp<int32_t>(tabIndex, 0, static_cast<int32_t>(tabOrder_.size()));
    // The same clamped index serves tabOrder_ and the tab pane, which keeps the two orders equal.
    tabOrder_.insert(tabOrder_.begin() + tab, &panel);
    // Looked up only after the insertion, which may have moved the entries of list_.
    Book& book = list_[at];
    tabPane_->insertTab(tab, makePage(book), QString::fromStdString(tabText(panel)));
}

void FX_AppPackagePanel::removeBookPanel(AppBookPanel_I& panel) {
    auto it = std::find_if(list_.begin(), list_.end(), [&](const Book& b) { return b.panel == &panel; });
    if (it == list_.end()) return;
    const Changing changing(changingTabs_);
    // Kept until the end of this call: the tab pane and the child list let go of it here.
    Book gone = *it;
    list_.erase(it);
    std::erase(tabOrder_, &panel);
    takeOut(gone);
    gone.element->deleteSelf();
    // The front of list_ takes over: with C, A, B and C active, removing C makes A active. Its tab
    // is not selected here; that takes a selectBookPanelTab call.
    if (active_ == &panel) active_ = list_.empty() ? nullptr : list_.front().panel;
}

void FX_AppPackagePanel::activateBookPanel(AppBookPanel_I& panel) {
    auto it = std::find_if(list_.begin(), list_.end(), [&](const Book& b) { return b.panel == &panel; });
    if (it == list_.end()) return;
    // A rotation keeps the order of the others: activating C in A, B, C gives C, A, B. The tabs
    // and their selection are not touched.
    std::rotate(list_.begin(), it, it + 1);
    active_ = &panel;
}

void FX_AppPackagePanel::selectBookPanelTab(AppBookPanel_I& panel) {
    const Book* book = find(panel);
    if (!book || !book->page) return;
    const Changing changing(changingTabs_);
    tabPane_->setCurrentWidget(book->page);
}

QWidget* FX_AppPackagePanel::tabOf(const AppBookPanel_I& panel) const {
    const Book* book = find(panel);
    return book ? book->page.data() : nullptr;
}

int FX_AppPackagePanel::getTabIndex(const QWidget* tab) const {
    if (!tab || tabPane_->count() == 0) return -99;
    const int index = tabPane_->indexOf(const_cast<QWidget*>(tab));
    return index < 0 ? -99 : index;
}

// active_ is not set here: the activation is requested from UserActions, and without a window or
// that interface the active panel stays as it was. A tab whose panel is already active causes no
// request.
void FX_AppPackagePanel::stateChanged() {
    if (changingTabs_ > 0) return;
    QWidget* selected = tabPane_->currentWidget();
    if (!selected) return;
    auto it = std::find_if(list_.begin(), list_.end(), [&](const Book& b) { return b.page == selected; });
    if (it == list_.end()) return;
    if (!active_ || it->panel == active_) return;
    auto* window = win();
    auto* facade = window ? dynamic_cast<zarto::sys::actions::UserActions*>(window->userActions()) : nullptr;
    // activateBookPanel rotates list_, so the iterator is not used after this call; the log line
    // below works from the selected page.
    if (facade) facade->activateBookAction(*this, *it->panel);
    if (window) window->updateUI();
    zarto::sys::util::AbsLogger::eventLogger().printTabData(getTabIndex(selected));
}

void FX_AppPackagePanel::hookToMainWinGridPane(zarto::app::inter::AppMainWindow_I* window) {
    auto* main = dynamic_cast<FX_AppMainWindow*>(window);
    if (!main) return;
    if (list_.size() >= 2) {
        // A node that was shown alone has left its page. When a second book joins, the first one's
        // node must return before the pane is shown, or its tab would be blank.
        for (const auto& b : list_) refillPage(b);
        main->setCenterPane(tabPane_.get());
        return;
    }
    // One book is shown without a tab strip: its panel's node alone.
    if (!active_) return;
    const Book* book = find(*active_);
    main->setCenterPane(book ? book->element->fxNode() : nullptr);
}

void FX_AppPackagePanel::forcePaintTab(AppBookPanel_I&) {
    // The tab pane dies with the panel, and a call queued on it dies with it.
    QMetaObject::invokeMethod(
        tabPane_.get(),
        [this] {
            if (auto* panel = active_) {
                panel->repaint();
                panel->paintCanvas_FX();
            }
        },
        Qt::QueuedConnection);
}

void FX_AppPackagePanel::takeFocus22() {
    if (active_) active_->takeFocus22();
}

void FX_AppPackagePanel::loseFocus22() {
    if (active_) active_->loseFocus22();
}

QWidget* FX_AppPackagePanel::fxNode() const { return tabPane_.get(); }

Ref<zarto::doc::core::RectDouble> FX_AppPackagePanel::rect() const {
    auto* b = boundary();
    return makeRef<zarto::doc::core::RectDouble>(0.0, 0.0, b ? b->w() : 0.0, b ? b->h() : 0.0);
}

void FX_AppPackagePanel::updateUI() {
    FX_AppContainer::updateUI();
    for (const auto& b : list_) {
        const int index = b.page ? tabPane_->indexOf(b.page) : -1;
        if (index < 0) continue;
        const QString text = QString::fromStdString(tabText(*b.panel));
        // Written only when the name differs, which spares the tab bar a new layout on each
        // refresh.
        if (tabPane_->tabText(index) != text) tabPane_->setTabText(index, text);
        if (auto* tab = dynamic_cast<sys::fx::FX_Tab*>(b.page.data())) tab->label(tabText(*b.panel));
    }
}

void FX_AppPackagePanel::printMid(zarto::sys::util::TabbedStream& s) const {
    s.write("[");
    if (builder_) s.write(builder_->fileDesc().name());
    s.write("]");
}

// The view points into shortName_, which each call rewrites, so a caller that keeps the text past
// the next call must copy it.
std::string_view FX_AppPackagePanel::shortName() const {
    shortName_ = "FX_PackPanel : " + (builder_ ? builder_->fileDesc().name() : std::string());
    return shortName_;
}

}  // namespace zartofx::app::core
