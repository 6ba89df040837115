#pragma once
// Recording stand-ins for the root panel and the package panels of a main
// window, as the toolkit keeps them: package panels in the order added, one
// active; book panels in a list with the active one first and in tab order;
// each book panel with its six real view adapters on a 1000 x 800 canvas.
#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/FakeZrtFormat.h"
#include "support/TempHome.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/UserActions.h"

namespace zarto::test {

class FakeRootPanel;

class FakePackagePanel : public Node, public app::inter::AppPackagePanel_I {
public:
    FakePackagePanel(Ref<sys::actions::PackageBuilder> builder, FakeRootPanel* root);
    ~FakePackagePanel() override;

    Ref<sys::actions::PackageBuilder> packageBuilder;
    Ref<op::core::OperationsManager> manager = makeRef<op::core::OperationsManager>();
    std::vector<Ref<RecordingBookPanel>> list;  // the active one first
    std::vector<RecordingBookPanel*> tabOrder;
    RecordingBookPanel* active = nullptr;
    RecordingBookPanel* selectedTab = nullptr;
    int hooks = 0, forcedTabPaints = 0, focusTaken = 0, focusLost = 0;
    FakeRootPanel* root;  // not owned

    CorePackage& package() const { return *packageBuilder->package(); }
    // The book panel of the book; none when no panel shows it.
    RecordingBookPanel* panelOf(const CoreBook& book) const;
    std::vector<std::string> tabNames() const;

    op::core::OperationsManager* opMan() const override { return manager.get(); }
    sys::actions::PackageBuilder* builder() const override { return packageBuilder.get(); }
    std::vector<app::inter::AppBookPanel_I*> bookPanels() const override;
    std::vector<app::inter::AppBookPanel_I*> tabs() const override;
    app::inter::AppBookPanel_I* activeBookPanel() const override { return active; }
    void activateBookPanel(app::inter::AppBookPanel_I& panel) override;
    void insertBookPanel(app::inter::AppBookPanel_I& panel, int32_t listIndex, int32_t tabIndex) override;
    void removeBookPanel(app::inter::AppBookPanel_I& panel) override;
    void selectBookPanelTab(app::inter::AppBookPanel_I& panel) override;
    void hookToMainWinGridPane(app::inter::AppMainWindow_I*) override { ++hooks; }
    void forcePaintTab(app::inter::AppBookPanel_I&) override { ++forcedTabPaints; }
    void takeFocus22() override;
    void loseFocus22() override;
    app::inter::KeptPanel<app::inter::AppBookPanel_I> newBookPanelFor(Ref<CoreBook> book) override;
    Ref<CoreComponent> newClone() const override { return nullptr; }
};

class FakeRootPanel : public app::inter::AppRootPanel_I {
public:
    FakeRootPanel();
    ~FakeRootPanel() override;

    RecordingWindow window;
    RecordingClipboard clip;
    std::vector<Ref<FakePackagePanel>> panels;
    FakePackagePanel* active = nullptr;
    int centreCleared = 0;

    // The panel at the position in the order added.
    FakePackagePanel& at(size_t i) const { return *panels.at(i); }
    FakePackagePanel* activeFake() const { return active; }

    sys::central::AbsClipboard* clipboard() const override { return const_cast<RecordingClipboard*>(&clip); }
    int32_t packagePanelCount() const override { return static_cast<int32_t>(panels.size()); }
    app::core::BookAdapter* activeAdapter() const override;
    app::inter::AppMainWindow_I* win() const override { return const_cast<RecordingWindow*>(&window); }
    std::vector<app::inter::AppPackagePanel_I*> packagePanels() const override;
    app::inter::AppPackagePanel_I* activePackPanel() const override { return active; }
    app::inter::AppBookPanel_I* activeBookPanel() const override { return active ? active->active : nullptr; }
    CoreBook* activeBook() const override;
    app::inter::KeptPanel<app::inter::AppPackagePanel_I> newPackagePanel(sys::actions::PackageBuilder& b) override;
    void add(app::inter::AppPackagePanel_I& panel) override;
    void activatePackage(app::inter::AppPackagePanel_I& panel) override;
    void remove(app::inter::AppPackagePanel_I& panel) override;
    sys::actions::PackageBuilder* firstNeedToSaveBuilder() const override;
};

// A main window with its root panel and facade, a temporary home, the fake
// toolkit's factory installed and the fake reader.
struct Desk {
    Desk();
    ~Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    // The fake toolkit's factory as the one new packages get (done by the desk).
    static void installFakeToolkit();
    // Opens a file read as books of the page counts; answers its panel.
    FakePackagePanel& open(const std::string& file, std::vector<int> books = {3});
    op::core::OperationsManager& opMan() const { return *root.activeFake()->manager; }
    app::core::BookAdapter& adapter() const { return *ua.activeAdapter(); }

    TempHome home;
    FakeZrtFormat format;
    FakeRootPanel root;
    sys::actions::UserActions ua{root.window, format};
};

}  // namespace zarto::test
