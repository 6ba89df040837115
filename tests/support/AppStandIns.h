#pragma once
// Recording stand-ins for the windows and panels above a book view (main
// window, root panel, package panel, book panel), the clipboard and tips,
// and a fixture that wires a book adapter with its tool and view into them.
#include <atomic>
#include <string>
#include <vector>

#include "zarto/app/core/BookAdapter.h"
#include "zarto/app/core/BookView.h"
#include "zarto/app/core/PageView.h"
#include "zarto/app/inter/AppBookPanel_I.h"
#include "zarto/app/inter/AppConsole_I.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/AppPackagePanel_I.h"
#include "zarto/app/inter/AppRootPanel_I.h"
#include "zarto/doc/core/geom/Transform.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/Tooltip.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/sys/util/LifeToken.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::test {

using namespace zarto::doc::core;

// Holds what the test puts on it, and what a copy put; notes every
// question in order.
class RecordingClipboard : public sys::central::MemoryClipboard {
public:
    bool part = false, page = false, book = false, image = false;
    mutable std::vector<std::string> asked;
    // Each query asks one format; the image as the program's own, the
    // picture itself only through the store.
    bool holds(std::string_view format) const override {
        const bool put = MemoryClipboard::holds(format);
        if (format == partFormat) return ask("part", part || put);
        if (format == pageFormat) return ask("page", page || put);
        if (format == bookFormat) return ask("book", book || put);
        if (format == imageFormat) return ask("image", image || put);
        return put;
    }

private:
    bool ask(const char* what, bool answer) const {
        asked.emplace_back(what);
        return answer;
    }
};

// Notes the editors asked for, in order: "name", "relative", "absolute2",
// "exp" (with its field), "unload", "unload2".
class RecordingConsole : public app::inter::AppConsole_I {
public:
    std::vector<std::string> calls;
    void loadNameEditor() override { calls.emplace_back("name"); }
    void loadRelativeMoveEditor() override { calls.emplace_back("relative"); }
    void loadAbsolutePointEditor2() override { calls.emplace_back("absolute2"); }
    void loadExpEditor(VisibleToken& field) override {
        calls.emplace_back("exp");
        expField = &field;
    }
    VisibleToken* expField = nullptr;
    void unloadEditor() override { calls.emplace_back("unload"); }
    void unloadEditor2() override { calls.emplace_back("unload2"); }
};

class RecordingWindow : public app::inter::AppMainWindow_I {
public:
    RecordingConsole console;
    app::inter::AppConsole_I* consoleWindow() const override { return const_cast<RecordingConsole*>(&console); }
    bool outlineOn = false, chainsOn = false, booksOpen = false, guidesOn = false, markersOn = false;
    app::inter::AppRootPanel_I* root = nullptr;
    sys::file::FileManager* files = nullptr;
    int updates = 0;
    std::atomic<int> ticks{0};                    // asked from the caret thread
    std::vector<std::string>* journal = nullptr;  // notes "window updateUI" when set
    Ref<const AppSecurity> mode = AppSecurity::full();
    const AppSecurity& appSecurity() const override { return *mode; }
    bool preserveOn = false;  // the console's "Preserve Width and Height"
    bool preserveWidthHeight() const override { return preserveOn; }
    bool outline() const override { return outlineOn; }
    bool paintChains() const override { return chainsOn; }
    bool partGuidline() const override { return guidesOn; }
    bool paragMarker() const override { return markersOn; }
    void setOutline(bool on) override { outlineOn = on; }
    void setPaintChains(bool on) override { chainsOn = on; }
    void setPartGuidline(bool on) override { guidesOn = on; }
    void setParagMarker(bool on) override { markersOn = on; }
    bool bookOpen() const override { return booksOpen; }
    app::inter::AppRootPanel_I* rootPanel() const override { return root; }
    sys::file::FileManager* fileManager() const override { return files; }
    void tick() override { ++ticks; }
    // The caret repaints the blinker asked for, run by hand as the toolkit's
    // run-later would: each only while a book is open and its selection lives.
    struct PostedCaret {
        tool::sel::TextSelection* selection;
        sys::util::LifeWatch alive;
    };
    std::vector<PostedCaret> posted;
    int caretRequests = 0;
    void repaintAndPaintCaret(tool::sel::TextSelection* selection) override;
    // Runs the posted repaints in order; answers how many ran.
    int runPosted();
    void updateUI() override {
        ++updates;
        if (journal) journal->push_back("window updateUI");
    }
    // Refreshes are never held back here; the holds are only counted.
    int holds = 0, holdsTaken = 0;
    void holdRefresh() override {
        ++holds;
        ++holdsTaken;
    }
    void releaseRefresh() override { --holds; }
};

class RecordingPackagePanel : public app::inter::AppPackagePanel_I {
public:
    Ref<op::core::OperationsManager> manager = makeRef<op::core::OperationsManager>();
    op::core::OperationsManager* opMan() const override { return manager.get(); }
};

class RecordingRootPanel : public app::inter::AppRootPanel_I {
public:
    RecordingClipboard clip;
    app::core::BookAdapter* active = nullptr;
    sys::central::AbsClipboard* clipboard() const override { return const_cast<RecordingClipboard*>(&clip); }
    int32_t packagePanelCount() const override { return 1; }
    app::core::BookAdapter* activeAdapter() const override { return active; }
};

// The book panel: the book, the shared start page, a settable canvas size,
// repaint requests, paints and scroll-bar settings; with `makeAdapters` the
// six view adapters of a real panel, one of them active after setView.
class RecordingBookPanel : public Node, public app::inter::AppBookPanel_I {
public:
    ~RecordingBookPanel() override;
    Ref<CoreBook> shown;
    int32_t start = 0;
    std::vector<RectDouble> repaints;
    int paints = 0;
    int wholeRepaints = 0;
    double canvasW = 0, canvasH = 0;
    struct Bar {
        int32_t offset, canvas, view;
    };
    std::vector<Bar> barsX, barsY;
    // In factory order: one, two, four, eight pages, the book, eighteen pages.
    std::vector<Ref<app::core::BookAdapter>> adapters;
    app::core::BookAdapter* active = nullptr;
    void makeAdapters();
    void setView(int32_t mode) override;
    // Fits the adapters of the modes 1 to 5; the eighteen-page one keeps its zoom.
    void zoomFitBookAll() override;
    int fits = 0, focusTaken = 0, focusLost = 0;
    void takeFocus22() override;
    void loseFocus22() override;
    app::core::BookAdapter* activeAdapter() const override { return active; }
    void repaint() override { ++wholeRepaints; }
    double bookCanvas_w() const override { return canvasW; }
    double bookCanvas_h() const override { return canvasH; }
    void updateScrollBar_X(int32_t o, int32_t c, int32_t v) override { barsX.push_back({o, c, v}); }
    void updateScrollBar_Y(int32_t o, int32_t c, int32_t v) override { barsY.push_back({o, c, v}); }
    Transform tran = Transform::viewTransform();
    app::inter::AppMainWindow_I* window = nullptr;
    app::inter::AppPackagePanel_I* pack = nullptr;
    app::inter::AppRootPanel_I* root = nullptr;
    std::vector<std::string>* journal = nullptr;  // notes "panel repaint" and "panel paint" when set

    using Node::repaint;
    void repaint(const RectDouble& r) override {
        repaints.push_back(r);
        if (journal) journal->push_back("panel repaint");
    }
    const Transform& tranDisp() const override { return tran; }
    // The middle of the view, where pastes go; (0, 0) unless a test moves it.
    double midX = 0, midY = 0;
    double xMid() const override { return midX; }
    double yMid() const override { return midY; }
    CoreBook* book() const override { return shown.get(); }
    int32_t startPageNum() const override { return start; }
    void startPageNum(int32_t page) override { start = page; }
    void paintCanvas_FX() override {
        ++paints;
        if (journal) journal->push_back("panel paint");
    }
    app::inter::AppMainWindow_I* win() const override { return window; }
    app::inter::AppPackagePanel_I* packPanel() const override { return pack; }
    app::inter::AppRootPanel_I* rootPanel() const override { return root; }
    Ref<CoreComponent> newClone() const override { return nullptr; }
};

// A tip that notes "<name> <call>" in a shared journal for the calls a tool
// and the switches make, and answers Escape with the primary tip it is given.
class RecordingTip : public sys::actions::Tooltip {
public:
    explicit RecordingTip(std::string name = "tip", std::vector<std::string>* journal = nullptr)
        : name(std::move(name)), journal(journal) {}
    std::string name;
    std::vector<std::string>* journal;  // not owned; may be none
    Tooltip* primary = nullptr;         // not owned
    bool deletable = false;

    void activate() override { note("activate"); }
    void deactivate() override { note("deactivate"); }
    void takeFocus() override { note("takeFocus"); }
    void loseFocus() override { note("loseFocus"); }
    void copyAction() override { note("copyAction"); }
    bool canDelete() const override { return deletable; }
    void mouseDragged(const MouseEvent&, double, double) override { note("mouseDragged"); }
    void mousePressed(const MouseEvent&, double, double) override { note("mousePressed"); }
    void mouseReleased(const MouseEvent&, double, double) override { note("mouseReleased"); }
    Tooltip* parentPrimaryTip() const override { return primary; }
    std::string_view shortName() const override { return name; }
    Ref<CoreComponent> newClone() const override { return makeRef<RecordingTip>(name, journal); }

protected:
    void note(const std::string& what) const {
        if (journal) journal->push_back(name + " " + what);
    }
};

// The path tip chooses its drawing mode in its own overrides.
class RecordingPathTip : public RecordingTip {
public:
    using RecordingTip::RecordingTip;
    void activateBezier() override { note("bezier"); }
    void activatePoly() override { note("poly"); }
    void activateQuad() override { note("quad"); }
};

// Window > root panel > package panel > book panel > adapter, with a book of
// `pages` pages (numbered), a tool of recording tips ("select", "text", "rect",
// "line", "ellipse", "eye", "path") and, once chosen, a view.
struct AppFixture {
    explicit AppFixture(int pages = 3);
    ~AppFixture();
    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    // Installs a page view (rows by columns, the view type) or the book view,
    // and loads its pages.
    app::core::PageView& pageView(int32_t rows, int32_t columns, int32_t viewType);
    app::core::BookView& bookView();
    // Sets the book style's direction (and keeps its other values).
    void direction(const char* d);
    void columns(int32_t k);

    tool::tip::Tool& tool() const { return *adapter->tool(); }
    RecordingTip& tip(const char* name) const;
    op::core::OperationsManager& opMan() const { return *pack.manager; }

    std::vector<std::string> journal;
    RecordingWindow window;
    RecordingRootPanel root;
    RecordingPackagePanel pack;
    Ref<CoreBook> book;
    Ref<RecordingBookPanel> panel;
    Ref<app::core::BookAdapter> adapter;
};

}  // namespace zarto::test
