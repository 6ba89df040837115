/*
 * Wires a book, a book adapter, its tool and its view to recording objects, so that they can run
 * without a real window. The fixture gives the panel its book and neighbours, hangs the adapter
 * under the panel and then hands the adapter its tool; a view comes later and takes the place of
 * the one before. Caret repaints are queued and run when a test asks. The objects hold raw
 * pointers to each other, so the destructors cut the parent links while both ends still exist.
 */
#include "support/AppStandIns.h"

#include <stdexcept>

#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/tool/sel/TextSelection.h"

namespace zarto::test {

void RecordingWindow::repaintAndPaintCaret(tool::sel::TextSelection* selection) {
    ++caretRequests;
    // A null selection counts as a request but queues nothing, so caretRequests can be larger than
    // the queue.
    if (selection) posted.push_back({selection, selection->lifeWatch()});
}

int RecordingWindow::runPosted() {
    std::vector<PostedCaret> now;
    // Emptying the queue first means a repaint posted during the loop waits for the next call and
    // cannot grow the vector being walked.
    now.swap(posted);
    int ran = 0;
    for (const PostedCaret& p : now) {
        // The watch is asked before the raw pointer is used. A skipped entry is dropped, not put
        // back.
        if (!bookOpen() || !p.alive.alive()) continue;
        p.selection->repaintAndPaintCaret();
        ++ran;
    }
    return ran;
}

RecordingBookPanel::~RecordingBookPanel() {
    // Another holder of a Ref can keep an adapter alive after the panel is gone.
    for (auto& a : adapters) a->parent(nullptr);
}

void RecordingBookPanel::makeAdapters() {
    using app::core::BookAdapter;
    adapters = {BookAdapter::pageViewAdapter(*this),     BookAdapter::twoPageViewAdapter(*this),
                BookAdapter::fourPageViewAdapter(*this), BookAdapter::eightPageViewAdapter(*this),
                BookAdapter::bookViewAdapter(*this),     BookAdapter::eighteenPageViewAdapter(*this)};
}

void RecordingBookPanel::setView(int32_t mode) {
    // With no adapters made, the size is 0 and each mode is ignored; otherwise mode 3 picks
    // adapters[2].
    if (mode < 1 || mode > static_cast<int32_t>(adapters.size())) return;
    active = adapters[static_cast<size_t>(mode - 1)].get();
    active->parent(this);
    if (auto* v = active->view()) v->normalizePageNum();
}

void RecordingBookPanel::zoomFitBookAll() {
    ++fits;
    // In factory order the eighteen-page adapter is the last.
    for (size_t i = 0; i + 1 < adapters.size(); ++i) adapters[i]->transform().zoom = adapters[i]->zoomValueToFitBook();
}

void RecordingBookPanel::takeFocus22() {
    ++focusTaken;
    if (active) active->takeFocus22();
}

void RecordingBookPanel::loseFocus22() {
    ++focusLost;
    if (active) active->loseFocus22();
}

AppFixture::AppFixture(int pages)
    : book(CoreBook::brandNew()), panel(makeRef<RecordingBookPanel>()), adapter(makeRef<app::core::BookAdapter>()) {
    for (int i = 0; i < pages; ++i) book->addNewPage();
    panel->shown = book;
    panel->window = &window;
    panel->pack = &pack;
    panel->root = &root;
    adapter->bookPanel(panel.get());
    adapter->parent(panel.get());
    tool::tip::Tool::Tips tips;
    tips.defaultTip = makeRef<RecordingTip>("select", &journal);
    tips.textBoxTip = makeRef<RecordingTip>("text", &journal);
    tips.rectangleTip = makeRef<RecordingTip>("rect", &journal);
    tips.lineTip = makeRef<RecordingTip>("line", &journal);
    tips.ellipseTip = makeRef<RecordingTip>("ellipse", &journal);
    tips.eyeHelperTip = makeRef<RecordingTip>("eye", &journal);
    tips.pathTip = makeRef<RecordingPathTip>("path", &journal);
    adapter->tool(makeRef<tool::tip::Tool>(adapter.get(), std::move(tips)));
}

AppFixture::~AppFixture() {
    adapter->parent(nullptr);
    adapter = nullptr;
}

app::core::PageView& AppFixture::pageView(int32_t rows, int32_t columns, int32_t viewType) {
    auto v = makeRef<app::core::PageView>(adapter.get(), rows, columns, viewType);
    app::core::PageView& view = *v;
    // The old view must leave the children before the new one is set and loads its pages.
    adapter->children().removeAll();
    adapter->view(std::move(v));
    view.loadPages();
    return view;
}

app::core::BookView& AppFixture::bookView() {
    auto v = makeRef<app::core::BookView>(adapter.get());
    app::core::BookView& view = *v;
    adapter->children().removeAll();
    adapter->view(std::move(v));
    view.loadPages();
    return view;
}

void AppFixture::direction(const char* d) {
    // s refers to the style being replaced, so the new one is built from it before the assignment.
    const BookStyle& s = *book->bookStyle;
    book->bookStyle = BookStyle::newBookStyle(s.numOfColumns(), std::string(d), s.preferredView(), s.pageGap());
}

void AppFixture::columns(int32_t k) {
    const BookStyle& s = *book->bookStyle;
    book->bookStyle = BookStyle::newBookStyle(k, s.pageScrollDirection(), s.preferredView(), s.pageGap());
}

RecordingTip& AppFixture::tip(const char* name) const {
    tool::tip::Tool& t = tool();
    for (sys::actions::Tooltip* p :
         {t.defaultTip(), t.textBoxTip(), t.rectangleTip(), t.lineTip(), t.ellipseTip(), t.eyeHelperTip(), t.pathTip()})
        if (auto* r = dynamic_cast<RecordingTip*>(p); r && r->name == name) return *r;
    // An unknown name throws, as there is no tip to refer to.
    throw std::invalid_argument(name);
}

}  // namespace zarto::test
