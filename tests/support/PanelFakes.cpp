#include "support/PanelFakes.h"

#include <algorithm>
#include <memory>

#include "support/FakeToolkit.h"

#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/op/app/NewBookOperation.h"

namespace zarto::test {

namespace {
RecordingBookPanel* fake(app::inter::AppBookPanel_I& panel) { return dynamic_cast<RecordingBookPanel*>(&panel); }
}  // namespace

// Book panels are made here in the order of the package's children, but none is made active:
// `active` stays null until activateBookPanel is called.
FakePackagePanel::FakePackagePanel(Ref<sys::actions::PackageBuilder> builder, FakeRootPanel* root)
    : packageBuilder(std::move(builder)), root(root) {
    packageBuilder->operationsManager(manager.get());
    package().forEachChild([this](DocComposite& c) {
        if (auto* book = dynamic_cast<CoreBook*>(&c)) {
            auto kept = newBookPanelFor(Ref<CoreBook>(book));
            auto* panel = fake(*kept);
            list.emplace_back(panel);
            tabOrder.push_back(panel);
        }
    });
}

// The manager belongs to this panel while the builder may be held elsewhere too, so the builder's
// pointer is cleared before the manager goes.
FakePackagePanel::~FakePackagePanel() { packageBuilder->operationsManager(nullptr); }

// Only makes the panel; it joins neither the list nor the tab order until the caller inserts it.
app::inter::KeptPanel<app::inter::AppBookPanel_I> FakePackagePanel::newBookPanelFor(Ref<CoreBook> book) {
    auto panel = makeRef<RecordingBookPanel>();
    panel->shown = std::move(book);
    panel->window = &root->window;
    panel->pack = this;
    panel->root = root;
    panel->canvasW = 1000;
    panel->canvasH = 800;
    panel->makeAdapters();
    panel->setView(op::app::bookpanels::viewModeOf(panel->shown.get()));
    return app::inter::KeptPanel<app::inter::AppBookPanel_I>(panel.get());
}

// Compares by identity, so an equal copy of the book, or one with the same name, finds nothing.
RecordingBookPanel* FakePackagePanel::panelOf(const CoreBook& book) const {
    for (auto& p : list)
        if (p->shown.get() == &book) return p.get();
    return nullptr;
}

std::vector<std::string> FakePackagePanel::tabNames() const {
    std::vector<std::string> names;
    for (auto* p : tabOrder) names.push_back(p->shown->name());
    return names;
}

std::vector<app::inter::AppBookPanel_I*> FakePackagePanel::bookPanels() const {
    std::vector<app::inter::AppBookPanel_I*> panels;
    for (auto& p : list) panels.push_back(p.get());
    return panels;
}

std::vector<app::inter::AppBookPanel_I*> FakePackagePanel::tabs() const { return {tabOrder.begin(), tabOrder.end()}; }

// Moves the panel to the front of the list and leaves the tab order alone: with A, B, C listed,
// activating C gives C, A, B. A panel that is not listed changes nothing.
void FakePackagePanel::activateBookPanel(app::inter::AppBookPanel_I& panel) {
    auto* p = fake(panel);
    auto it = std::find_if(list.begin(), list.end(), [p](const Ref<RecordingBookPanel>& r) { return r.get() == p; });
    if (it == list.end()) return;
    // Holds the panel across the erase, which drops the list's own reference.
    Ref<RecordingBookPanel> keep = *it;
    list.erase(it);
    list.insert(list.begin(), keep);
    active = p;
}

// Positions out of range are clamped: in a list of two, index 9 appends and -1 puts the panel
// first.
void FakePackagePanel::insertBookPanel(app::inter::AppBookPanel_I& panel, int32_t listIndex, int32_t tabIndex) {
    auto* p = fake(panel);
    list.insert(list.begin() + std::clamp<int32_t>(listIndex, 0, static_cast<int32_t>(list.size())),
                Ref<RecordingBookPanel>(p));
    tabOrder.insert(tabOrder.begin() + std::clamp<int32_t>(tabIndex, 0, static_cast<int32_t>(tabOrder.size())), p);
}

void FakePackagePanel::removeBookPanel(app::inter::AppBookPanel_I& panel) {
    auto* p = fake(panel);
    // Keeps the panel alive until the end, since the raw pointers to it are cleared only after the
    // list lets go.
    Ref<RecordingBookPanel> keep(p);
    std::erase_if(list, [p](const Ref<RecordingBookPanel>& r) { return r.get() == p; });
    std::erase(tabOrder, p);
    // No other panel takes over; the caller has to activate the next one.
    if (active == p) active = nullptr;
    if (selectedTab == p) selectedTab = nullptr;
}

void FakePackagePanel::selectBookPanelTab(app::inter::AppBookPanel_I& panel) { selectedTab = fake(panel); }

// Counted even when no book panel is active to pass the focus on to.
void FakePackagePanel::takeFocus22() {
    ++focusTaken;
    if (active) active->takeFocus22();
}

void FakePackagePanel::loseFocus22() {
    ++focusLost;
    if (active) active->loseFocus22();
}

FakeRootPanel::FakeRootPanel() { window.root = this; }

FakeRootPanel::~FakeRootPanel() = default;

app::core::BookAdapter* FakeRootPanel::activeAdapter() const {
    return active && active->active ? active->active->activeAdapter() : nullptr;
}

CoreBook* FakeRootPanel::activeBook() const {
    auto* a = activeAdapter();
    return a ? a->book() : nullptr;
}

std::vector<app::inter::AppPackagePanel_I*> FakeRootPanel::packagePanels() const {
    std::vector<app::inter::AppPackagePanel_I*> all;
    for (auto& p : panels) all.push_back(p.get());
    return all;
}

app::inter::KeptPanel<app::inter::AppPackagePanel_I> FakeRootPanel::newPackagePanel(sys::actions::PackageBuilder& b) {
    auto panel = makeRef<FakePackagePanel>(Ref<sys::actions::PackageBuilder>(&b), this);
    return app::inter::KeptPanel<app::inter::AppPackagePanel_I>(panel.get());
}

void FakeRootPanel::add(app::inter::AppPackagePanel_I& panel) {
    panels.emplace_back(dynamic_cast<FakePackagePanel*>(&panel));
    window.booksOpen = true;
}

void FakeRootPanel::activatePackage(app::inter::AppPackagePanel_I& panel) {
    active = dynamic_cast<FakePackagePanel*>(&panel);
}

// Clears the active package whichever panel is removed, so another must be activated afterwards.
// The window counts as having books open while a panel remains.
void FakeRootPanel::remove(app::inter::AppPackagePanel_I& panel) {
    auto* p = dynamic_cast<FakePackagePanel*>(&panel);
    std::erase_if(panels, [p](const Ref<FakePackagePanel>& r) { return r.get() == p; });
    active = nullptr;
    ++centreCleared;
    window.booksOpen = !panels.empty();
}

// Goes by the order added, not by which package is active.
sys::actions::PackageBuilder* FakeRootPanel::firstNeedToSaveBuilder() const {
    for (auto& p : panels)
        if (p->manager->isModified()) return p->packageBuilder.get();
    return nullptr;
}

namespace {
std::shared_ptr<sys::central::AbsToolkitFactory> fakeFactory() { return std::make_shared<FakeToolkitFactory>(); }
}  // namespace

Desk::Desk() { installFakeToolkit(); }

void Desk::installFakeToolkit() { sys::central::AbsToolkitFactory::installProvider(&fakeFactory); }

// Runs before the members are destroyed, so the provider is already gone while the panels are torn
// down.
Desk::~Desk() { sys::central::AbsToolkitFactory::installProvider(nullptr); }

FakePackagePanel& Desk::open(const std::string& file, std::vector<int> books) {
    // Set before the file is opened, because the page counts shape what the reader makes of it.
    format.bookPages = std::move(books);
    ua.openFileAction(file);
    return *root.activeFake();
}

}  // namespace zarto::test
