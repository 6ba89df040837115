// Random sequences of the user's steps on a package (text typed at a new
// click or over a dragged range each time, arrows, Enter, Backspace, Delete,
// cut, pasted packets; pages, books, names, columns, scroll direction, page
// setup, part moves, clicks on check boxes and radio members, pages appended
// from a file; parts and paths drawn with the creation tools; parts
// selected, toggled, cycled and unselected in a marquee, nudged, resized by
// their handles and point editors, deleted and restacked, frames chained and
// unchained from it, parts grouped and groups dissolved; style commands on
// the book, a page, paragraphs and a run; view commands, the reading line's
// moves, scrolling, another package shown; undo and redo, one or all, in
// between), each undone to the start and redone to the end: the saved
// content.xml is the start's and the end's again, and the text is laid out
// as a fresh layout of it would be.
//
// A shard's seeds run one after another in a process of their own, which
// checks for leaks at its end: a sanitizer's report, a leak or a broken check
// fails a seed alike. The failing seed is run again alone in a process, and
// its sequence shrunk to one no step of which can be left out, then printed
// step by step with its seed. CI runs the seeds 0 to kSequences - 1 in
// kShards tests. ZARTO_UNDO_STATS=1 prints how often each kind of step acted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/ChainChecker.h"
#include "support/PackageFiles.h"
#include "support/PanelFakes.h"
#include "support/RandomPacket.h"
#include "support/TempHome.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/AsciiToken.h"
#include "zarto/doc/core/text/ExpToken.h"
#include "zarto/doc/core/text/ParagToken.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/value/Bool.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/core/value/Undefined.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/op/app/EyeHelperOperation.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/core/AbsZReorderOperation.h"
#include "zarto/op/core/ChainOperation.h"
#include "zarto/op/core/CheckBoxOperation.h"
#include "zarto/op/core/CompositeOperation.h"
#include "zarto/op/core/DeletePartOperation.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/op/core/RadioGroupOperation.h"
#include "zarto/op/core/ShiftOperation.h"
#include "zarto/op/sel/MarqueeOperation.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/sel/PageSelection.h"
#include "zarto/tool/sel/PointSelection.h"
#include "zarto/tool/sel/TextSelection.h"
#include "zarto/tool/tip/EyeHelperTooltip.h"
#include "zarto/tool/tip/PathTooltip.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#define ZARTO_SANITIZER_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#define ZARTO_SANITIZER_CALLBACK 1
#endif
#endif

using namespace zarto::doc::core;
using zarto::test::FakeRootPanel;
using zarto::test::FakeZrtFormat;
using zarto::test::randomPacket;
using zarto::test::TextFixture;
using zarto::tool::sel::TextSelection;

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSequences = 1000;
constexpr unsigned kShards = 8;
constexpr int kMinSteps = 20;
constexpr int kMaxSteps = 50;
// A run in a process of its own silent for this long is stopped.
constexpr int kSilentMs = 10000;
// Shrinking a failing sequence stops this long after the test began (CI
// stops a test after two minutes).
constexpr auto kShrinkUntil = std::chrono::seconds(85);

const zarto::sys::actions::Tooltip::KeyEvent kKey{};

// The fake reader's packages, written by the real writer.
class RealWriterFormat : public FakeZrtFormat {
public:
    std::unique_ptr<zarto::io::zrt::AbsZrtWriter> newWriter(zarto::sys::actions::PackageBuilder& builder,
                                                            const zarto::sys::util::FileDesc& source,
                                                            const zarto::sys::util::FileDesc& target, bool jpeg,
                                                            float quality) override {
        return zarto::io::zrt::ZrtFormat::standard().newWriter(builder, source, target, jpeg, quality);
    }
};

const std::u16string kTexts[] = {u"The quick brown fox jumps over the lazy dog",
                                 u"Pack my box\nwith five dozen liquor jugs", u"Sphinx of black quartz judge my vow",
                                 u"How vexingly quick daft zebras jump"};

// One package open on a desk of the fake toolkit: two books of three and two
// pages, two cells of text and a named check box on every page, the first
// cells of a book's pages chained; a named field on every page. Appended
// files bring a page of a chained cell and a check box. The first page of
// each book holds a radio group of three boxes.
struct World {
    World() {
        zarto::test::Desk::installFakeToolkit();
        format.bookPages = {3, 2};
        format.cellsPerPage = 2;
        format.namedBoxes = true;
        format.chainPages = true;
        ua.openFileAction("/docs/start.zrt");
        pack = root.activeFake();
        // On each book's first page a radio group, one member checked, one
        // undefined and one a formula, so that undoing a click on a member
        // gives back values of every kind. The formula names no box: a
        // pasted page would give a box's name twice, and a box's formula
        // over a name held twice is saved with the value it shows but reads
        // back undefined.
        int r = 0;
        pack->package().forEachChild([this, &r](DocComposite& b) {
            CorePage& page = static_cast<CoreBook&>(b).pageFrameAt(0);
            const Ref<DataType> values[] = {Bool::TRUE(), Undefined::UNDEFINED(), makeRef<Expression>("nobox")};
            std::vector<Ref<Part>> members;
            for (int i = 0; i < 3; ++i) {
                auto box = CheckBox::brandNew(300 + 30 * i, 400, 320 + 30 * i, 420);
                box->name("radio" + std::to_string(r++));
                box->value(values[i]);
                page.add(box);
                members.emplace_back(box);
            }
            auto radio = makeRef<RadioGroup>();
            radio->gather(members);
            page.add(radio);
            for (const Ref<Part>& m : members) m->addYourExp(pack->package());
        });
        int k = 0;
        pack->package().forEachChild([&k](DocComposite& b) {
            CoreBook& book = static_cast<CoreBook&>(b);
            for (int32_t p = 0; p < book.pageCount(); ++p) {
                CorePage& page = book.pageFrameAt(p);
                // A chain's later cells take its text from the first.
                for (Cell* c : cellsOf(page))
                    if (!c->hasIncomingChain()) TextFixture::setText(*c, kTexts[k++ % 4]);
                // A named field in the unchained cell of every page, its
                // formula naming a check box.
                VisibleLine& line = TextFixture::firstLine(*cellsOf(page).back());
                auto field = makeRef<ExpToken>("box" + std::to_string(p) + "+1", FragmentStyle::nullStyle());
                field->nameField("total" + std::to_string(k));
                field->insertYourselfBefore(*line.rightPad(), line);
                for (Cell* c : cellsOf(page)) c->setMetricsPropagate();
                page.shift33(nullptr);
                for (Cell* c : cellsOf(page)) c->cachePropagate();
            }
        });
        // Appended files bring a page of their own.
        format.bookPages = {2};
        format.cellsPerPage = 1;
    }
    ~World() { zarto::sys::central::AbsToolkitFactory::installProvider(nullptr); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static std::vector<Cell*> cellsOf(const CorePage& page) {
        std::vector<Cell*> cells;
        page.forEachChild([&cells](DocComposite& c) {
            if (auto* cell = dynamic_cast<Cell*>(&c)) cells.push_back(cell);
        });
        return cells;
    }
    // The page's cells and those of its groups, depth first in child order.
    static std::vector<Cell*> cellsWithin(const DocComposite& parent) {
        std::vector<Cell*> cells;
        parent.forEachChild([&cells](DocComposite& c) {
            if (auto* cell = dynamic_cast<Cell*>(&c)) cells.push_back(cell);
            if (dynamic_cast<RealGroup*>(&c))
                for (Cell* member : cellsWithin(c)) cells.push_back(member);
        });
        return cells;
    }
    std::vector<Cell*> cells() const {
        std::vector<Cell*> all;
        pack->package().forEachChild([&all](DocComposite& b) {
            const CoreBook& book = static_cast<CoreBook&>(b);
            for (int32_t p = 0; p < book.pageCount(); ++p)
                for (Cell* c : cellsWithin(book.pageFrameAt(p))) all.push_back(c);
        });
        return all;
    }

    zarto::op::core::OperationsManager& opMan() const { return *pack->manager; }
    zarto::tool::tip::Tool* tool() const {
        auto* a = ua.activeAdapter();
        return a ? a->tool() : nullptr;
    }
    TextSelection* selection() const { return dynamic_cast<TextSelection*>(ua.tooltip()); }
    // A click outside the text: the tool's own tip again.
    void endSelection() const {
        if (auto* t = tool(); t && t->currentTip() != t->defaultTip()) t->pop();
    }

    // content.xml as the real writer saves it now. The history stays: the
    // builder forgets its undo stack for the save only.
    std::string content() {
        auto& builder = *pack->packageBuilder;
        builder.operationsManager(nullptr);
        const bool saved = builder.saveToFileZip(zarto::sys::util::FileDesc(home.path().string(), "snapshot", "zrt"));
        builder.operationsManager(pack->manager.get());
        if (!saved) return "<not saved>";
        return zarto::io::zrt::ZipReader((home.path() / "snapshot.zrt").string())
            .readEntry("content.xml", zarto::io::zrt::ZipReader::maxXmlEntryBytes)
            .value_or("<missing>");
    }

    zarto::test::TempHome home;
    RealWriterFormat format;
    FakeRootPanel root;
    zarto::sys::actions::UserActions ua{root.window, format};
    zarto::test::FakePackagePanel* pack = nullptr;
};

// The text of a cell's chain, its tokens one after another; the chain's
// first token (where an empty text's caret stands) apart.
std::vector<VisibleToken*> tokensOf(const Cell& cell, VisibleToken** first = nullptr) {
    std::vector<VisibleToken*> all;
    AbsToken* start = cell.textCanvas()->topLine()->firstToken();
    for (VisibleToken* t = start ? start->nextVisToken() : nullptr; t; t = t->nextVisToken()) {
        if (!t->isFirst())
            all.push_back(t);
        else if (first)
            *first = t;
    }
    return all;
}

TokenRef refAt(const Cell& cell, int32_t index) {
    VisibleToken* first = nullptr;
    VisibleToken* last = nullptr;
    for (VisibleToken* t : tokensOf(cell, &first)) {
        if (index < t->length() || (index == 0 && t->length() > 0)) return TokenRef(t, index);
        index -= t->length();
        last = t;
    }
    return last ? TokenRef(last, last->length()) : TokenRef(first, 0);
}

int32_t lengthOf(const Cell& cell) {
    int32_t n = 0;
    for (VisibleToken* t : tokensOf(cell)) n += t->length();
    return n;
}

template <class T>
const T& pick(const std::vector<T>& from, std::mt19937& rng) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
}

CorePage* randomPage(World& w, std::mt19937& rng) {
    CoreBook* book = w.ua.activeBook();
    if (!book || book->pageCount() == 0) return nullptr;
    return &book->pageFrameAt(std::uniform_int_distribution<int32_t>(0, book->pageCount() - 1)(rng));
}

// Selects the page as a click on its frame would, runs the step on that
// selection and ends it again.
template <typename Act>
void onPageSelection(World& w, CorePage& page, Act act) {
    auto s = makeRef<zarto::tool::sel::PageSelection>(&page);
    w.tool()->replaceWith(*s);
    act(*s);
    w.endSelection();
}

std::vector<Part*> partsOf(const CorePage& page) {
    std::vector<Part*> parts;
    page.forEachChild([&parts](DocComposite& c) {
        if (auto* p = dynamic_cast<Part*>(&c)) parts.push_back(p);
    });
    return parts;
}

// Whether the part is, or a group holding it (at any depth) holds, a frame
// with a link in or out.
bool holdsChainedCell(DocComposite& part) {
    if (Cell* c = part.asCell()) return c->hasIncomingChain() || c->chainOut();
    if (!dynamic_cast<RealGroup*>(&part)) return false;
    bool held = false;
    part.forEachChild([&held](DocComposite& m) { held = held || holdsChainedCell(m); });
    return held;
}

// A new marquee of the tool, holding nothing yet.
Ref<zarto::tool::sel::Marquee> emptyMarquee(zarto::tool::tip::Tool& tool) {
    auto marquee = makeRef<zarto::tool::sel::Marquee>();
    marquee->ownTool(&tool);
    marquee->init();
    return marquee;
}

// One to three parts of a page in a marquee, made current by a recorded
// switch as a press or a rubber band makes it.
bool selectParts(World& w, std::mt19937& rng) {
    w.endSelection();
    CorePage* page = randomPage(w, rng);
    auto* tool = w.tool();
    const std::vector<Part*> parts = page ? partsOf(*page) : std::vector<Part*>{};
    if (parts.empty() || !tool) return false;
    Ref<zarto::tool::sel::Marquee> marquee = emptyMarquee(*tool);
    for (int n = std::uniform_int_distribution<int>(1, 3)(rng); n > 0; --n)
        if (Part* p = pick(parts, rng); !marquee->selectionFor(p)) marquee->addPart(p);
    tool->execChangeTipOperation(*marquee);
    return true;
}

// The current marquee; without one the user selects parts first.
zarto::tool::sel::Marquee* marqueeFor(World& w, std::mt19937& rng) {
    auto* m = dynamic_cast<zarto::tool::sel::Marquee*>(w.ua.tooltip());
    if (!m && selectParts(w, rng)) m = dynamic_cast<zarto::tool::sel::Marquee*>(w.ua.tooltip());
    return m;
}

// One kind of step: its name, how often it is drawn, and what it does; it
// answers false when it has nothing to act on (and did nothing).
struct StepKind {
    const char* name;
    int weight;
    std::function<bool(World&, std::mt19937&)> run;
};

// A new selection in a cell of the active book: a click at a character, or
// a drag from one character to another (which may run on into the cells
// the cell's text flows into).
bool select(World& w, std::mt19937& rng, bool range) {
    CorePage* page = randomPage(w, rng);
    std::vector<Cell*> cells = page ? World::cellsOf(*page) : std::vector<Cell*>{};
    auto* tool = w.tool();
    if (cells.empty() || !tool) return false;
    Cell& cell = *pick(cells, rng);
    auto s = makeRef<TextSelection>();
    s->ownTool(tool);
    const int32_t length = lengthOf(cell);
    const int32_t a = std::uniform_int_distribution<int32_t>(0, length)(rng);
    const int32_t b = range ? std::uniform_int_distribution<int32_t>(0, length)(rng) : a;
    if (range && a == b) return false;
    s->refA() = refAt(cell, a);
    s->refB() = refAt(cell, b);
    if (!s->refA().token() || !s->refB().token()) return false;
    for (TokenRef* r : {&s->refA(), &s->refB()})
        if (r->offset() == 0 && !r->token()->isFirst()) r->token()->charToCursor(*r);
    tool->replaceWith(*s);
    return true;
}

bool click(World& w, std::mt19937& rng) { return select(w, rng, false); }

// A key, at the selection of the last click; without one the user clicks first.
bool typing(World& w, std::mt19937& rng, const std::function<void(TextSelection&)>& key) {
    if (!w.selection() && !click(w, rng)) return false;
    TextSelection* s = w.selection();
    if (!s) return false;
    key(*s);
    return true;
}

// A click on a box of a random page, free or in a radio group, recorded as
// its check-box handler records it.
bool clickCheckBox(World& w, std::mt19937& rng, bool inRadio) {
    w.endSelection();
    CorePage* page = randomPage(w, rng);
    auto* tip = w.ua.tooltip();
    if (!page || !tip) return false;
    std::vector<CheckBox*> boxes;
    page->forEachChild([&](DocComposite& c) {
        if (auto* box = dynamic_cast<CheckBox*>(&c); box && !inRadio) boxes.push_back(box);
        if (auto* radio = dynamic_cast<RadioGroup*>(&c); radio && inRadio)
            radio->forEachChild([&](DocComposite& m) {
                if (auto* box = dynamic_cast<CheckBox*>(&m)) boxes.push_back(box);
            });
    });
    if (boxes.empty()) return false;
    CheckBox& box = *pick(boxes, rng);
    if (inRadio)
        w.opMan().exec(makeRef<zarto::op::core::RadioGroupOperation>(*tip, box));
    else
        w.opMan().exec(makeRef<zarto::op::core::CheckBoxOperation>(*tip, box));
    return true;
}

// One style command of the facade at the level, with a drawn value: sizes
// and spacings that reflow, an alignment that refreshes the cache, colours
// and opacities that only repaint. The reader gives a book's text no
// character spacing whatever the file says, so the book gets none.
void styleCommand(zarto::sys::actions::UserActions& ua, std::mt19937& rng, int32_t level, bool book = false) {
    const zarto::doc::supp::ZrtColor colour = pick(
        std::vector<zarto::doc::supp::ZrtColor>{{200, 30, 30, 255}, {20, 90, 200, 255}, {250, 240, 200, 255}}, rng);
    const double size = pick(std::vector<double>{7.0, 14.0, 26.0}, rng);
    switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
        case 0:
            ua.fontSizeAction(size, level);
            break;
        case 1:
            ua.lineSpaceAction(pick(std::vector<double>{1.0, 1.5, 2.5}, rng), level);
            break;
        case 2: {
            const double space = pick(std::vector<double>{0.0, 2.0}, rng);
            if (book)
                ua.fontSizeAction(size, level);
            else
                ua.fontCharSpaceAction(space, level);
            break;
        }
        case 3:
            ua.alignTextHorzAction(pick(std::vector<int32_t>{81, 82, 83}, rng), level);
            break;
        case 4:
            ua.fontColorAction(colour, level);
            break;
        case 5:
            ua.lineThicknessAction(pick(std::vector<double>{0.5, 4.0}, rng), level);
            break;
        case 6:
            ua.fillColorPartAction(colour, level);
            break;
        case 7:
            ua.fillColorPageAction(colour, level);
            break;
        default:
            ua.opacityPageAction(pick(std::vector<double>{0.25, 1.0}, rng), level);
            break;
    }
}

// The reading-line tool as the facade switches to it, then a click on a
// line of a random cell (or outside the text), Down or Up; the view's own
// steps, since it records view steps only.
bool readingLine(World& w, std::mt19937& rng) {
    w.endSelection();
    CorePage* page = randomPage(w, rng);
    auto* tool = w.tool();
    if (!page || !tool) return false;
    auto* eye = dynamic_cast<zarto::tool::tip::EyeHelperTooltip*>(tool->eyeHelperTip());
    if (!eye) return false;
    tool->replaceWith(*eye);
    const int what = std::uniform_int_distribution<int>(0, 3)(rng);
    if (what == 0) {
        eye->downKey(kKey);
    } else if (what == 1) {
        eye->upKey(kKey);
    } else {
        std::vector<AbsLine*> lines;
        for (Cell* c : World::cellsOf(*page))
            for (AbsLine* l = c->textCanvas()->topLine(); l; l = l->nextLine()) {
                if (l->isVisibleLine()) lines.push_back(l);
                if (l == c->textCanvas()->bottomLine()) break;
            }
        AbsLine* target = what == 2 && !lines.empty() ? pick(lines, rng) : nullptr;
        w.opMan().exec(makeRef<zarto::op::app::EyeHelperOperation>(*eye, target));
    }
    tool->pop();
    return true;
}

// Every later operation joins this table: one entry with a name, a weight
// (how often it is drawn against the others) and what the user does to
// reach it, through the facade (`UserActions`), a selection's keys or the
// operations manager as the program records it. The step takes every draw
// from the generator it is given, ends the text selection first unless it
// is a text step, and answers false when it finds nothing to act on. What
// it needs in the start package goes into `World`. A shard in which an
// entry never acted fails.
const std::vector<StepKind>& stepKinds() {
    static const std::vector<StepKind> kinds = {
        {"click in a cell", 6, click},
        {"type", 10,
         [](World& w, std::mt19937& rng) {
             static const char16_t typed[] = u"abky";
             const char16_t c = typed[std::uniform_int_distribution<int>(0, 3)(rng)];
             return typing(w, rng, [c](TextSelection& s) { s.keyPressed(c, kKey); });
         }},
        {"type a blank", 3,
         [](World& w, std::mt19937& rng) {
             return typing(w, rng, [](TextSelection& s) { s.keyPressed(u' ', kKey); });
         }},
        {"Enter", 2,
         [](World& w, std::mt19937& rng) { return typing(w, rng, [](TextSelection& s) { s.enter(kKey); }); }},
        {"Backspace", 3,
         [](World& w, std::mt19937& rng) { return typing(w, rng, [](TextSelection& s) { s.backspace(kKey); }); }},
        {"Delete", 2,
         [](World& w, std::mt19937& rng) { return typing(w, rng, [](TextSelection& s) { s.deleteKey(); }); }},
        {"left", 2,
         [](World& w, std::mt19937& rng) { return typing(w, rng, [](TextSelection& s) { s.leftKey(kKey); }); }},
        {"right", 2,
         [](World& w, std::mt19937& rng) { return typing(w, rng, [](TextSelection& s) { s.rightKey(kKey); }); }},
        {"up", 1, [](World& w, std::mt19937& rng) { return typing(w, rng, [](TextSelection& s) { s.upKey(kKey); }); }},
        {"down", 1,
         [](World& w, std::mt19937& rng) { return typing(w, rng, [](TextSelection& s) { s.downKey(kKey); }); }},
        {"paste a packet", 3,
         [](World& w, std::mt19937& rng) {
             Ref<TokenPacket> p = randomPacket(rng);
             return typing(w, rng, [&p](TextSelection& s) { s.pasteText(p); });
         }},
        {"select a range", 3, [](World& w, std::mt19937& rng) { return select(w, rng, true); }},
        {"cut", 1,
         [](World& w, std::mt19937& rng) {
             // Without a range the user drags one first.
             TextSelection* s = w.selection();
             if ((!s || s->isMerged()) && !select(w, rng, true)) return false;
             w.ua.cutAction();
             return true;
         }},
        {"new page", 2,
         [](World& w, std::mt19937&) {
             w.endSelection();
             w.ua.addPageAction();
             return true;
         }},
        {"delete a page", 2,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             auto* tool = w.tool();
             if (!page || !tool) return false;
             onPageSelection(w, *page, [](auto& s) { s.deleteKey(); });
             return true;
         }},
        {"paste a copied page", 2,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             auto* tool = w.tool();
             if (!page || !tool) return false;
             // A copied chained cell would have nothing to flow into or from:
             // the copy leaves the chained cells out.
             auto copy = refCast<CorePage>(page->cloneZRT());
             std::vector<DocComposite*> originals, copies;
             page->forEachChild([&originals](DocComposite& c) { originals.push_back(&c); });
             copy->forEachChild([&copies](DocComposite& c) { copies.push_back(&c); });
             for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
                 if (holdsChainedCell(*originals[i])) copy->remove(copies[i]);
             copy->postSerialize();
             onPageSelection(w, *page, [&copy](auto& s) { s.pastePage(copy); });
             return true;
         }},
        {"append pages from a file", 1,
         [](World& w, std::mt19937&) {
             w.endSelection();
             w.ua.addPagesFromBookAction("/docs/other.zrt");
             return true;
         }},
        {"new book", 1,
         [](World& w, std::mt19937&) {
             w.endSelection();
             w.ua.addBookAction();
             return true;
         }},
        {"delete the book", 1,
         [](World& w, std::mt19937&) {
             w.endSelection();
             w.ua.deleteBookAction();
             return true;
         }},
        {"show another book", 2,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             auto* pack = w.root.activeFake();
             if (!pack || pack->tabOrder.empty()) return false;
             w.ua.activateBookAction(*pack, *pick(pack->tabOrder, rng));
             return true;
         }},
        {"rename the book", 1,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             w.ua.nameEnterPressed(pick(std::vector<std::string>{"Chapters", "Notes", "Book 1"}, rng));
             return true;
         }},
        {"rename a field", 1,
         [](World& w, std::mt19937& rng) {
             // The caret on the field, its name typed in the console's name box.
             std::vector<ExpToken*> fields;
             CoreBook* book = w.ua.activeBook();
             auto* tool = w.tool();
             for (int32_t p = 0; book && p < book->pageCount(); ++p)
                 for (Cell* c : World::cellsOf(book->pageFrameAt(p)))
                     for (VisibleToken* t : tokensOf(*c))
                         if (auto* f = dynamic_cast<ExpToken*>(t)) fields.push_back(f);
             if (fields.empty() || !tool) return false;
             ExpToken& field = *pick(fields, rng);
             const std::string name = pick(std::vector<std::string>{"total1", "box0", "sum", ""}, rng);
             if (name == field.name()) return false;
             auto s = makeRef<TextSelection>();
             s->ownTool(tool);
             s->refA() = TokenRef(&field, 0);
             s->refB() = TokenRef(&field, 0);
             tool->replaceWith(*s);
             w.ua.nameEnterPressed(name);
             return true;
         }},
        {"columns", 1,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             w.ua.numOfRowsAction(std::uniform_int_distribution<int32_t>(1, 3)(rng));
             return true;
         }},
        {"scroll direction", 1,
         [](World& w, std::mt19937&) {
             w.endSelection();
             w.ua.pageScrollDirectionAction();
             return true;
         }},
        {"page setup", 1,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             const std::vector<Ref<const AbsPageSizeStyle>> sizes = {
                 AbsPageSizeStyle::letterPortrait(),
                 AbsPageSizeStyle::newPageSizeStyle("Legal", "8.5 X 14", AbsPageSizeStyle::PORTRAIT, 612, 1008),
                 AbsPageSizeStyle::newPageSizeStyle("Letter", "8.5 X 11", AbsPageSizeStyle::LANDSCAPE, 792, 612)};
             w.ua.pageSetupAction(pick(sizes, rng), std::uniform_int_distribution<int>(0, 1)(rng) == 1);
             return true;
         }},
        {"move a part", 2,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             auto* tip = w.ua.tooltip();
             if (!page || !tip) return false;
             std::vector<Part*> parts;
             page->forEachChild([&parts](DocComposite& c) {
                 if (auto* p = dynamic_cast<Part*>(&c)) parts.push_back(p);
             });
             if (parts.empty()) return false;
             Part& part = *pick(parts, rng);
             auto move = makeRef<zarto::op::core::MovePartOperation>(*tip, part);
             part.boundary().moveBy(std::uniform_int_distribution<int>(-40, 40)(rng),
                                    std::uniform_int_distribution<int>(-40, 40)(rng));
             w.opMan().exec(move);
             return true;
         }},
        {"click a check box", 2, [](World& w, std::mt19937& rng) { return clickCheckBox(w, rng, false); }},
        {"click a radio member", 2, [](World& w, std::mt19937& rng) { return clickCheckBox(w, rng, true); }},
        {"draw a part", 2,
         [](World& w, std::mt19937& rng) {
             // A rectangle, ellipse, line or text box dragged out anywhere on
             // the canvas (often off every page, sometimes too small).
             using UA = zarto::sys::actions::UserActions;
             static const std::vector<void (UA::*)()> tools = {&UA::activateRectangleTool, &UA::activateEllipseTool,
                                                               &UA::activateLineTool, &UA::activateTextTool};
             const auto tool = pick(tools, rng);
             std::uniform_real_distribution<double> x(0, 1000), y(0, 800), d(-250, 250);
             const double x1 = x(rng), y1 = y(rng), x2 = x1 + d(rng), y2 = y1 + d(rng);
             w.endSelection();
             if (!w.tool()) return false;
             (w.ua.*tool)();
             const zarto::doc::events::CoreMouseEvent e{};
             w.ua.mousePressedUA(e, x1, y1);
             w.ua.mouseDraggedUA(e, (x1 + x2) / 2, (y1 + y2) / 2);
             w.ua.mouseDraggedUA(e, x2, y2);
             w.ua.mouseReleasedUA(e, x2, y2);
             return true;
         }},
        {"path click", 4,
         [](World& w, std::mt19937& rng) {
             // A click of the path tool, in the mode it has (or, from another
             // tool, a mode chosen with it).
             std::uniform_real_distribution<double> x(0, 1000), y(0, 800);
             const double cx = x(rng), cy = y(rng);
             const int mode = std::uniform_int_distribution<int>(0, 2)(rng);
             if (!w.tool()) return false;
             if (!w.ua.isPathTool()) {
                 w.endSelection();
                 mode == 0 ? w.ua.activatePoly() : mode == 1 ? w.ua.activateBezier() : w.ua.activateQuad();
             }
             const zarto::doc::events::CoreMouseEvent e{};
             w.ua.mousePressedUA(e, cx, cy);
             w.ua.mouseReleasedUA(e, cx, cy);
             return true;
         }},
        {"path mode", 1,
         [](World& w, std::mt19937& rng) {
             const int mode = std::uniform_int_distribution<int>(0, 2)(rng);
             if (!w.tool()) return false;
             w.endSelection();
             mode == 0 ? w.ua.activatePoly() : mode == 1 ? w.ua.activateBezier() : w.ua.activateQuad();
             return true;
         }},
        {"finish the path", 2,
         [](World& w, std::mt19937& rng) {
             const bool closed = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
             std::uniform_real_distribution<double> x(300, 700), y(200, 600);
             double xs[4], ys[4];
             for (int k = 0; k < 4; ++k) {
                 xs[k] = x(rng);
                 ys[k] = y(rng);
             }
             auto* path = w.tool() ? dynamic_cast<zarto::tool::tip::PathTooltip*>(w.tool()->pathTip()) : nullptr;
             if (!path) return false;
             // Back to the path tool, in the mode it was left in.
             if (!w.ua.isPathTool()) {
                 w.endSelection();
                 path->isPathBezierTool() ? w.ua.activateBezier()
                 : path->isPathQuadTool() ? w.ua.activateQuad()
                                          : w.ua.activatePoly();
             }
             // Too few points: the user clicks until the path can be finished.
             const zarto::doc::events::CoreMouseEvent e{};
             for (int k = 0; k < 4 && !w.ua.canPathFinish(); ++k) {
                 w.ua.mousePressedUA(e, xs[k], ys[k]);
                 w.ua.mouseReleasedUA(e, xs[k], ys[k]);
             }
             if (!w.ua.canPathFinish()) return false;
             const int32_t before = w.opMan().topIndex();
             closed ? w.ua.finishAndcloseAction() : w.ua.finishAndLeaveOpenAction();
             // No page under the path's middle: nothing was done.
             return w.opMan().topIndex() != before;
         }},
        {"style the book", 2,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             // The book selection answers the book at every level.
             const int32_t level = std::uniform_int_distribution<int32_t>(1, 5)(rng);
             styleCommand(w.ua, rng, level, true);
             return true;
         }},
        {"style a page", 2,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             if (!page || !w.tool()) return false;
             const int32_t level = pick(std::vector<int32_t>{1, 2, 5}, rng);
             onPageSelection(w, *page, [&](auto&) { styleCommand(w.ua, rng, level, level == 1); });
             return true;
         }},
        {"style paragraphs", 2,
         [](World& w, std::mt19937& rng) {
             // At the caret or over the range of the last click or drag.
             if (!w.selection() && !click(w, rng)) return false;
             styleCommand(w.ua, rng, pick(std::vector<int32_t>{2, 3}, rng));
             return true;
         }},
        {"style a run", 2,
         [](World& w, std::mt19937& rng) {
             TextSelection* s = w.selection();
             if ((!s || s->isMerged()) && !select(w, rng, true)) return false;
             styleCommand(w.ua, rng, 4);
             return true;
         }},
        {"delete parts", 2,
         [](World& w, std::mt19937& rng) {
             // One to three parts of a page in one step; a chained cell only
             // with every cell of its chain.
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             auto* tip = w.ua.tooltip();
             if (!page || !tip) return false;
             std::vector<Part*> parts;
             page->forEachChild([&parts](DocComposite& c) {
                 if (Part* p = c.asPart()) parts.push_back(p);
             });
             std::shuffle(parts.begin(), parts.end(), rng);
             parts.resize(std::min<size_t>(parts.size(), std::uniform_int_distribution<size_t>(1, 3)(rng)));
             auto del = makeRef<zarto::op::core::CompositeOperation>(*tip);
             for (Part* p : parts) {
                 if (Cell* c = p->asCell(); c && !c->canDeleteWith(parts)) return false;
                 // A chained frame inside a group would leave its chain
                 // pointing at a deleted frame.
                 if (!p->asCell() && holdsChainedCell(*p)) return false;
                 del->add(makeRef<zarto::op::core::DeletePartOperation>(*tip, *p));
             }
             if (parts.empty()) return false;
             w.opMan().exec(del);
             return true;
         }},
        {"front or back", 2,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             auto* tip = w.ua.tooltip();
             if (!page || !tip || page->children().count() == 0) return false;
             Part& part = *page->children()
                               .get(std::uniform_int_distribution<int32_t>(0, page->children().count() - 1)(rng))
                               ->asComposite()
                               ->asPart();
             if (std::uniform_int_distribution<int>(0, 1)(rng) == 1)
                 w.opMan().exec(makeRef<zarto::op::core::BringToFrontOperation>(*tip, part));
             else
                 w.opMan().exec(makeRef<zarto::op::core::PushToBackOperation>(*tip, part));
             return true;
         }},
        {"chain or unchain", 2,
         [](World& w, std::mt19937& rng) {
             // A cell to an empty unchained one (link, reflow both, undone in
             // that order), or a chained cell cut from its next.
             w.endSelection();
             // The two cells are shown in one view: of the active book.
             auto* tip = w.ua.tooltip();
             CoreBook* book = w.ua.activeBook();
             std::vector<Cell*> cells;
             for (int32_t p = 0; book && p < book->pageCount(); ++p)
                 for (Cell* c : World::cellsOf(book->pageFrameAt(p))) cells.push_back(c);
             if (!tip || cells.empty()) return false;
             Cell& from = *pick(cells, rng);
             using zarto::op::core::CompositeOperation;
             using zarto::op::core::ShiftOperation;
             if (std::uniform_int_distribution<int>(0, 1)(rng) == 1) {
                 if (!from.isChained()) return false;
                 Cell& to = *from.nextCell();
                 w.opMan().exec(makeRef<CompositeOperation>(
                     *tip,
                     CompositeOperation::Children{makeRef<zarto::op::core::DeleteChainOperation>(*tip, from),
                                                  makeRef<ShiftOperation>(*tip, from),
                                                  makeRef<ShiftOperation>(*tip, to)},
                     true));
                 return true;
             }
             std::vector<Cell*> empty;
             for (Cell* c : cells) {
                 const TextCanvas& canvas = *c->textCanvas();
                 if (!c->isChained() && !c->hasIncomingChain() && lengthOf(*c) == 0 &&
                     canvas.topLine()->nextLine()->nextLine() == canvas.bottomLine())
                     empty.push_back(c);
             }
             if (empty.empty()) return false;
             Cell& to = *pick(empty, rng);
             if (&to == &from || from.isChained() || from.inSameChain(to)) return false;
             w.opMan().exec(makeRef<CompositeOperation>(
                 *tip,
                 CompositeOperation::Children{makeRef<zarto::op::core::AddChainOperation>(*tip, from, to),
                                              makeRef<ShiftOperation>(*tip, from), makeRef<ShiftOperation>(*tip, to)},
                 true));
             return true;
         }},
        {"select parts", 2, selectParts},
        {"toggle a part", 2,
         [](World& w, std::mt19937& rng) {
             // Control-click on a part of the active member's page.
             auto* m = marqueeFor(w, rng);
             Part* active = m && m->activeSel() ? m->activeSel()->part() : nullptr;
             CorePage* page = active ? active->page() : nullptr;
             const std::vector<Part*> parts = page ? partsOf(*page) : std::vector<Part*>{};
             if (parts.empty()) return false;
             w.opMan().exec(makeRef<zarto::op::sel::TogglePartOperation>(*m, *pick(parts, rng)));
             return true;
         }},
        {"cycle the active part", 1,
         [](World& w, std::mt19937& rng) {
             auto* m = marqueeFor(w, rng);
             if (!m || m->count() < 2) return false;
             if (std::uniform_int_distribution<int>(0, 1)(rng) == 1)
                 m->pageUpKey(kKey);
             else
                 m->pageDownKey(kKey);
             return true;
         }},
        {"unselect the active part", 1,
         [](World& w, std::mt19937& rng) {
             auto* m = marqueeFor(w, rng);
             if (!m || !m->activeSel()) return false;
             m->unselectActiveAction();
             return true;
         }},
        {"selection gesture", 3,
         [](World& w, std::mt19937& rng) {
             // The selection tool's press, drags and release as the canvas
             // sends them: on or near a part's outline (a press-drag move, a
             // click on a handle), or anywhere (a band, a page); at times
             // with Control held (a toggle).
             if (!w.tool() || !w.ua.tooltip()) return false;
             if (!w.ua.tooltip()->isSelectionTool()) w.ua.activateSelectionTool();
             CorePage* page = randomPage(w, rng);
             const std::vector<Part*> parts = page ? partsOf(*page) : std::vector<Part*>{};
             std::uniform_real_distribution<double> x(0, 1000), y(0, 800), d(-60, 60), near(-3, 3);
             double px = x(rng), py = y(rng);
             if (!parts.empty() && std::uniform_int_distribution<int>(0, 2)(rng) > 0) {
                 const RectDouble r = pick(parts, rng)->rectMidderDisp();
                 px = r.x + near(rng);
                 py = (r.y + r.y2) / 2 + near(rng);
             }
             zarto::doc::events::CoreMouseEvent e{};
             if (std::uniform_int_distribution<int>(0, 3)(rng) == 0)
                 e.modifiers = zarto::doc::events::CoreMouseEvent::CONTROL;
             w.ua.mousePressedUA(e, px, py);
             for (int n = std::uniform_int_distribution<int>(0, 3)(rng); n > 0; --n) {
                 px += d(rng);
                 py += d(rng);
                 w.ua.mouseDraggedUA(e, px, py);
             }
             w.ua.mouseReleasedUA(e, px, py);
             return true;
         }},
        {"chain or unchain from the marquee", 2,
         [](World& w, std::mt19937& rng) {
             // Two frames of the active book selected, the first active, and
             // chained when the marquee allows it; or frames cut from their next.
             w.endSelection();
             CoreBook* book = w.ua.activeBook();
             auto* tool = w.tool();
             std::vector<Cell*> cells;
             for (int32_t p = 0; book && p < book->pageCount(); ++p)
                 for (Cell* c : World::cellsOf(book->pageFrameAt(p))) cells.push_back(c);
             if (!tool || cells.empty()) return false;
             Ref<zarto::tool::sel::Marquee> marquee = emptyMarquee(*tool);
             Cell* first = pick(cells, rng);
             Cell* second = pick(cells, rng);
             marquee->addPart(first);
             if (second != first) marquee->addPart(second);
             const bool unchain = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
             if (unchain ? !marquee->canUnchain() : !marquee->canChain()) return false;
             tool->execChangeTipOperation(*marquee);
             if (unchain)
                 marquee->unchainAction();
             else
                 marquee->chainAction();
             return true;
         }},
        {"group parts", 2,
         [](World& w, std::mt19937& rng) {
             auto* m = marqueeFor(w, rng);
             if (!m || !m->canGroup()) return false;
             m->groupAction();
             return true;
         }},
        {"ungroup", 2,
         [](World& w, std::mt19937& rng) {
             // A group or radio group of a page selected alone and dissolved.
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             auto* tool = w.tool();
             std::vector<Part*> groups;
             for (Part* p : page ? partsOf(*page) : std::vector<Part*>{})
                 if (dynamic_cast<RealGroup*>(p)) groups.push_back(p);
             if (groups.empty() || !tool) return false;
             Ref<zarto::tool::sel::Marquee> marquee = emptyMarquee(*tool);
             marquee->addPart(pick(groups, rng));
             if (!marquee->canUngroup()) return false;
             tool->execChangeTipOperation(*marquee);
             marquee->ungroupAction();
             return true;
         }},
        {"nudge", 2,
         [](World& w, std::mt19937& rng) {
             // An arrow key, Shift or not, on the marquee or a focused handle.
             auto* tip = w.ua.tooltip();
             auto* handle = dynamic_cast<zarto::tool::sel::PointSelection*>(tip);
             auto* m = handle ? dynamic_cast<zarto::tool::sel::Marquee*>(handle->rootSel()) : marqueeFor(w, rng);
             if (!m) return false;
             zarto::doc::events::CoreKeyEvent e;
             e.keyCode = std::uniform_int_distribution<int32_t>(37, 40)(rng);
             e.modifiers = std::uniform_int_distribution<int32_t>(0, 1)(rng);
             w.ua.keyPressedUA(e);
             return true;
         }},
        {"drag a handle", 2,
         [](World& w, std::mt19937& rng) {
             // A frame handle of the active member or of the frame around
             // several, or a path point, Shift or not.
             auto* m = marqueeFor(w, rng);
             if (!m || !m->activeSel()) return false;
             zarto::tool::sel::PartSelection& owner =
                 m->count() >= 2 && std::uniform_int_distribution<int>(0, 1)(rng) == 1 ? m->frameSel()
                                                                                       : *m->activeSel();
             auto& h = *pick(owner.handles(), rng);
             zarto::doc::events::CoreKeyEvent e;
             e.modifiers = std::uniform_int_distribution<int32_t>(0, 1)(rng);
             std::uniform_int_distribution<int> d(-40, 40);
             zarto::tool::sel::PointSelection::dragBy(h, *m, e, d(rng), d(rng));
             return true;
         }},
        {"apply a point editor", 1,
         [](World& w, std::mt19937& rng) {
             // A handle of the active member focused by a click, then one of
             // the console's two editors applied.
             auto* m = marqueeFor(w, rng);
             auto* tool = w.tool();
             if (!m || !m->activeSel() || !tool) return false;
             auto& h = *pick(m->activeSel()->handles(), rng);
             tool->execChangeTipOperation(h);
             std::uniform_int_distribution<int> d(-30, 300);
             const bool preserve = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
             if (std::uniform_int_distribution<int>(0, 1)(rng) == 1)
                 w.ua.pointAbsoluteEditorApplyPressed(preserve, d(rng), d(rng));
             else
                 w.ua.pointRelativeEditorApplyPressed(preserve, d(rng) / 10, d(rng) / 10);
             return true;
         }},
        {"align, stack, size alike or cinch", 2,
         [](World& w, std::mt19937& rng) {
             // One of the console's sixteen geometry commands, the ratio
             // kept or not.
             auto* m = marqueeFor(w, rng);
             if (!m) return false;
             using UA = zarto::sys::actions::UserActions;
             const std::vector<void (UA::*)()> commands = {
                 &UA::graphAlignLeftButton,    &UA::graphAlignRightButton,  &UA::graphAlignTopButton,
                 &UA::graphAlignBottomButton,  &UA::graphAlignXCenterButton, &UA::graphAlignYCenterButton,
                 &UA::graphStackLeftButton,    &UA::graphStackRightButton,  &UA::graphStackTopButton,
                 &UA::graphStackBottomButton,  &UA::equalWidthButton,       &UA::equalHeightButton,
                 &UA::cinchButtonX,            &UA::cinchButtonX2,          &UA::cinchButtonY,
                 &UA::cinchButtonY2};
             w.root.window.preserveOn = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
             (w.ua.*pick(commands, rng))();
             return true;
         }},
        {"delete the selection", 1,
         [](World& w, std::mt19937& rng) {
             auto* m = marqueeFor(w, rng);
             if (!m || !w.ua.canDelete()) return false;
             zarto::doc::events::CoreKeyEvent e;
             e.keyCode = 127;
             w.ua.keyPressedUA(e);
             return true;
         }},
        {"copy or cut the selection, then paste", 1,
         [](World& w, std::mt19937& rng) {
             // Through the clipboard in memory: a cut is one step, a paste
             // one more, onto the page under the view's middle or the
             // first page shown, its marquee current.
             auto* m = marqueeFor(w, rng);
             if (!m || !w.ua.canCopy()) return false;
             if (std::uniform_int_distribution<int>(0, 1)(rng) == 1 && w.ua.canCut())
                 w.ua.cutAction();
             else
                 w.ua.copyAction();
             if (w.ua.canPaste()) w.ua.pasteAction();
             return true;
         }},
        {"the active part to the front or back", 1,
         [](World& w, std::mt19937& rng) {
             if (!marqueeFor(w, rng)) return false;
             if (std::uniform_int_distribution<int>(0, 1)(rng) == 1)
                 w.ua.bringToFrontAction();
             else
                 w.ua.pushToBackAction();
             return true;
         }},
        {"view", 4,
         [](World& w, std::mt19937& rng) {
             using UA = zarto::sys::actions::UserActions;
             static const std::vector<void (UA::*)()> commands = {
                 &UA::pageModeAction,      &UA::twoPageModeAction,  &UA::fourPageModeAction,
                 &UA::eightPageModeAction, &UA::bookModeAction,     &UA::zoomInAction,
                 &UA::zoomOutAction,       &UA::fitBookAction,      &UA::pageLeftAction,
                 &UA::pageRightAction,     &UA::pageFirstAction,    &UA::pageLastAction,
                 &UA::pageMinLeftAction,   &UA::pageMinRightAction, &UA::eighteenPageModeAction,
                 &UA::windowResizedWidth,  &UA::windowResizedHeight};
             // Two more: a zoom typed into the zoom box, the reading line.
             const size_t n = std::uniform_int_distribution<size_t>(0, commands.size() + 1)(rng);
             if (n == commands.size() + 1) return readingLine(w, rng);
             if (n == commands.size())
                 w.ua.zoomAction(pick(std::vector<double>{0.25, 0.5, 1.0, 1.5, 4.0}, rng));
             else
                 (w.ua.*commands[n])();
             return true;
         }},
        {"fit the page", 1,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             auto* tool = w.tool();
             if (!page || !tool) return false;
             onPageSelection(w, *page, [](auto& s) { s.fitSelectionAction(); });
             return true;
         }},
        {"scroll", 2,
         [](World& w, std::mt19937& rng) {
             // A bar's first move and the moves of the same drag after it.
             constexpr int32_t horizontal = 77, vertical = 78;
             const int32_t axis = std::uniform_int_distribution<int>(0, 1)(rng) == 1 ? horizontal : vertical;
             w.ua.scroll(std::uniform_int_distribution<int32_t>(0, 1500)(rng), axis);
             for (int i = std::uniform_int_distribution<int>(0, 3)(rng); i > 0; --i)
                 w.ua.scrollContinue(std::uniform_int_distribution<int32_t>(0, 1500)(rng), axis);
             return true;
         }},
        {"another package", 1,
         [](World& w, std::mt19937& rng) {
             // Another package opened, shown, or closed; then ours is shown again.
             zarto::test::FakePackagePanel* other = nullptr;
             for (auto& p : w.root.panels)
                 if (p.get() != w.pack) other = p.get();
             if (!other) {
                 w.ua.openFileAction("/docs/second.zrt");
             } else {
                 w.ua.activatePackPanelAction(*other);
                 if (std::uniform_int_distribution<int>(0, 1)(rng) == 1) w.ua.closeCurrentBook();
             }
             w.ua.activatePackPanelAction(*w.pack);
             return w.root.activeFake() == w.pack;
         }},
        {"undo", 6,
         [](World& w, std::mt19937&) {
             if (!w.opMan().canUndo()) return false;
             w.ua.undoAction();
             return true;
         }},
        {"redo", 5,
         [](World& w, std::mt19937&) {
             if (!w.opMan().canRedo()) return false;
             w.ua.redoAction();
             return true;
         }},
        {"undo all", 1,
         [](World& w, std::mt19937&) {
             if (!w.opMan().canUndo()) return false;
             w.ua.undoAllAction();
             return true;
         }},
        {"redo all", 1,
         [](World& w, std::mt19937&) {
             if (!w.opMan().canRedo()) return false;
             w.ua.redoAllAction();
             return true;
         }},
    };
    return kinds;
}

struct Step {
    size_t kind;
    uint32_t seed;  // the step's own draws: leaving out another step changes none of them
};

// One step a line, numbered.
std::string describe(const std::vector<Step>& steps) {
    std::string s;
    for (size_t i = 0; i < steps.size(); ++i)
        s += "  " + std::to_string(i + 1) + ". " + stepKinds()[steps[i].kind].name + " #" +
             std::to_string(steps[i].seed) + "\n";
    return s;
}

std::vector<Step> sequenceOf(unsigned seed) {
    std::mt19937 rng(seed);
    int total = 0;
    for (const StepKind& k : stepKinds()) total += k.weight;
    const int count = std::uniform_int_distribution<int>(kMinSteps, kMaxSteps)(rng);
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        int draw = std::uniform_int_distribution<int>(0, total - 1)(rng);
        size_t kind = 0;
        while (draw >= stepKinds()[kind].weight) draw -= stepKinds()[kind++].weight;
        steps.push_back({kind, static_cast<uint32_t>(rng())});
    }
    return steps;
}

// The lines of every cell, as "[word word ]", one cell a line.
std::string layoutOf(const std::vector<Cell*>& cells) {
    std::string s;
    for (Cell* c : cells) s += TextFixture::lines(*c) + "\n";
    return s;
}

// The package read from a saved file: what reading it reported, its
// content.xml saved again, and its cells' text laid out anew.
struct ReadBack {
    std::vector<zarto::test::TestLogger::Report> reports;
    std::string resaved;
    std::string freshLayout;
};

ReadBack readBack(const fs::path& file) {
    auto factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    const zarto::test::Opened read = zarto::test::openPackage(file, factory);
    ReadBack back{read.reports, "<not read>", "<not read>"};
    if (!read.package()) return back;
    const fs::path again = file.parent_path() / "again.zrt";
    back.resaved = read.builder->saveToFileZip(zarto::sys::util::FileDesc(again.parent_path().string(), "again", "zrt"))
                       ? zarto::io::zrt::ZipReader(again.string())
                             .readEntry("content.xml", zarto::io::zrt::ZipReader::maxXmlEntryBytes)
                             .value_or("<missing>")
                       : "<not saved>";
    std::vector<Cell*> all;
    read.package()->forEachChild([&all](DocComposite& b) {
        CoreBook& book = static_cast<CoreBook&>(b);
        for (int32_t p = 0; p < book.pageCount(); ++p) {
            // The page's reflow reaches its own cells; those in groups are
            // reflowed here alike.
            const std::vector<Cell*> cells = World::cellsWithin(book.pageFrameAt(p));
            for (Cell* c : cells) {
                c->setMetricsPropagate();
                c->textCanvas()->markChanged();
            }
            for (Cell* c : cells) c->shift33(nullptr);
            for (Cell* c : cells) all.push_back(c);
        }
    });
    back.freshLayout = layoutOf(all);
    return back;
}

// Where two saved texts first part, with some text around it in each.
std::string firstDifference(const std::string& a, const std::string& b) {
    const size_t at = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    const size_t from = at > 200 ? at - 200 : 0;
    return "\n--- was:\n" + a.substr(from, 400) + "\n--- now:\n" + b.substr(from, 400) + "\n";
}

// What is being run, for a sanitizer's report.
std::string running;
#ifdef ZARTO_SANITIZER_CALLBACK
void printRunning() { std::fprintf(stderr, "\nundo sequence being run:\n%s", running.c_str()); }
#endif

// Runs the steps, undoes them all and redoes them all; the first thing that
// went wrong, or nothing. Counts the steps that acted by kind.
std::string failureOf(const std::vector<Step>& steps, std::vector<unsigned>& acted) {
    running = describe(steps);
    World w;
    const std::string start = w.content();
    const std::string startLayout = layoutOf(w.cells());
    std::string doing = "a step";
    try {
        for (size_t i = 0; i < steps.size(); ++i) {
            doing = "step " + std::to_string(i + 1) + " (" + stepKinds()[steps[i].kind].name + ")";
            std::mt19937 rng(steps[i].seed);
            if (stepKinds()[steps[i].kind].run(w, rng)) ++acted[steps[i].kind];
            for (Cell* c : w.cells())
                if (auto sound = zarto::test::chainIsSound(*c); !sound) return doing + ": " + sound.message();
        }
        w.endSelection();
        // The end may have a redo branch of its own: redoing stops where it stood.
        const int32_t endIndex = w.opMan().topIndex();
        const std::string end = w.content();
        const std::string endLayout = layoutOf(w.cells());
        const ReadBack back = readBack(w.home.path() / "snapshot.zrt");
        if (!back.reports.empty())
            return "reading the end back reported " + back.reports.front().code + " " + back.reports.front().message;
        if (back.resaved != end)
            return "the end read back and saved again differs from the end:" + firstDifference(end, back.resaved);
        if (back.freshLayout != endLayout)
            return "the end's layout is not a fresh layout:\n" + endLayout + "fresh:\n" + back.freshLayout;
        doing = "undoing all";
        while (w.opMan().canUndo())
            if (!w.opMan().undo()) return "undoing all: an undo failed";
        w.endSelection();
        for (Cell* c : w.cells())
            if (auto sound = zarto::test::chainIsSound(*c); !sound) return doing + ": " + sound.message();
        if (w.content() != start) return "undone to the start, content.xml differs from the start's";
        if (layoutOf(w.cells()) != startLayout) return "undone to the start, the layout differs from the start's";
        doing = "redoing all";
        while (w.opMan().topIndex() < endIndex && w.opMan().canRedo())
            if (!w.opMan().redo()) return "redoing all: a redo failed";
        w.endSelection();
        if (w.content() != end) return "redone to the end, content.xml differs from the end's";
        if (layoutOf(w.cells()) != endLayout) return "redone to the end, the layout differs from the end's";
    } catch (const std::exception& e) {
        return doing + " threw: " + e.what();
    }
    return {};
}

unsigned envNumberText(std::string_view text, unsigned otherwise) {
    unsigned n = otherwise;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

void writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) done += static_cast<size_t>(n);
    }
}

bool leaked() {
#ifdef ZARTO_SANITIZER_CALLBACK
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

// A run in a process of its own, so that a sanitizer's report or a leak is
// one more failure to find and shrink rather than the end of the test: what
// the run wrote to its pipe, whether it came to its end, and else how it
// ended and what it printed on its error output.
struct Apart {
    std::string written;
    bool finished = false;
    std::string ending;
    std::string printed;
};

// `scratch` receives the run's temporary folders and its error output.
Apart inProcess(const fs::path& scratch, const std::function<void(int)>& body) {
    const std::string errorFile = (scratch / "stderr.txt").string();
    int out[2];
    if (pipe(out) != 0) return {{}, false, "no pipe for the run", {}};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return {{}, false, "no process for the run", {}};
    }
    if (child == 0) {
        close(out[0]);
        setenv("TMPDIR", scratch.c_str(), 1);
        if (const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600); err >= 0) dup2(err, 2);
        body(out[1]);
        _exit(0);
    }
    close(out[1]);
    Apart run;
    // A run writes at least once a sequence, and a sequence takes well under
    // a second: one silent for long has a step that never ends.
    bool hung = false;
    for (char buffer[4096];;) {
        pollfd wait{out[0], POLLIN, 0};
        const int ready = poll(&wait, 1, kSilentMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            hung = true;
            kill(child, SIGKILL);
            break;
        }
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        run.written.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.finished = !hung && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.finished) {
        run.ending = hung ? "the run was silent for " + std::to_string(kSilentMs / 1000) +
                                " seconds and was stopped (a step that never ends?)"
                          : (WIFSIGNALED(status) ? "the run ended by signal " + std::to_string(WTERMSIG(status))
                                                 : "the run ended with status " + std::to_string(WEXITSTATUS(status))) +
                                " (a sanitizer's report?)";
        std::ifstream printed(errorFile, std::ios::binary);
        run.printed.assign(std::istreambuf_iterator<char>(printed), std::istreambuf_iterator<char>());
    }
    return run;
}

// One sequence in a process of its own: the first thing that went wrong, a
// leak included, and what the run printed.
struct Outcome {
    std::string failure;  // empty: the sequence held
    std::string printed;
};

Outcome runApart(const std::vector<Step>& steps, const fs::path& scratch) {
    const Apart run = inProcess(scratch, [&steps](int out) {
        std::vector<unsigned> acted(stepKinds().size());
        std::string failure = failureOf(steps, acted);
        // Whatever the sequence made is gone with its world by now.
        if (failure.empty() && leaked()) failure = "a leak";
        writeAll(out, failure);
    });
    if (!run.finished) return {run.ending, run.printed};
    return {run.written, {}};
}

// The seeds of a shard one after another in one process, which checks for
// leaks once at the end: the seed that failed or was being run when the
// process ended, or with a leak the first seed that leaks apart; none when
// all held. Adds up how often each kind of step acted.
std::optional<unsigned> failingSeed(unsigned first, unsigned last, const fs::path& scratch,
                                    std::vector<unsigned>& acted) {
    const Apart run = inProcess(scratch, [first, last](int out) {
        std::vector<unsigned> counts(stepKinds().size());
        for (unsigned seed = first; seed < last; ++seed) {
            writeAll(out, "S " + std::to_string(seed) + "\n");
            if (!failureOf(sequenceOf(seed), counts).empty()) {
                writeAll(out, "F\n");
                return;
            }
        }
        std::string line = "C";
        for (unsigned n : counts) line += " " + std::to_string(n);
        writeAll(out, line + (leaked() ? "\nL\n" : "\n"));
    });
    std::istringstream lines(run.written);
    std::optional<unsigned> started;
    bool failed = false, leak = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("S ", 0) == 0) {
            started = envNumberText(line.substr(2), 0);
        } else if (line == "F") {
            failed = true;
        } else if (line == "L") {
            leak = true;
        } else if (line.rfind("C", 0) == 0) {
            std::istringstream counts(line.substr(1));
            for (unsigned& n : acted) {
                unsigned k = 0;
                counts >> k;
                n += k;
            }
        }
    }
    if (failed || !run.finished) return started.value_or(first);
    if (leak)
        for (unsigned seed = first; seed < last; ++seed)
            if (!runApart(sequenceOf(seed), scratch).failure.empty()) return seed;
    return std::nullopt;
}

// Delta debugging over the step list: leaves out ever smaller runs of
// steps (and tries each run alone) while the sequence still fails, down to
// single steps, until no step can be left out, or until `end`: then
// `finished` is false.
std::vector<Step> shrunk(std::vector<Step> steps, const std::string& failure, const fs::path& scratch,
                         std::chrono::steady_clock::time_point end, bool& finished) {
    // The same failure, whatever step number it names: shrinking keeps to
    // the fault it began with.
    auto kind = [](std::string failure) {
        std::erase_if(failure, [](char c) { return c >= '0' && c <= '9'; });
        return failure;
    };
    const std::string wanted = kind(failure);
    auto fails = [&](const std::vector<Step>& s) {
        const std::string failure = runApart(s, scratch).failure;
        return !failure.empty() && kind(failure) == wanted;
    };
    size_t parts = 2;
    finished = false;
    while (steps.size() >= 2) {
        if (std::chrono::steady_clock::now() > end) return steps;
        const size_t chunk = (steps.size() + parts - 1) / parts;
        bool smaller = false;
        for (size_t from = 0; from < steps.size() && !smaller; from += chunk) {
            const auto first = steps.begin() + static_cast<std::ptrdiff_t>(from);
            const auto last = steps.begin() + static_cast<std::ptrdiff_t>(std::min(from + chunk, steps.size()));
            std::vector<Step> alone(first, last);
            std::vector<Step> without(steps.begin(), first);
            without.insert(without.end(), last, steps.end());
            if (alone.size() < steps.size() && fails(alone)) {
                steps = std::move(alone);
                parts = 2;
                smaller = true;
            } else if (!without.empty() && fails(without)) {
                steps = std::move(without);
                parts = std::max<size_t>(parts - 1, 2);
                smaller = true;
            }
        }
        if (smaller) continue;
        if (parts >= steps.size()) break;
        parts = std::min(parts * 2, steps.size());
    }
    finished = true;
    return steps;
}

unsigned envNumber(const char* name, unsigned otherwise) {
    const char* text = std::getenv(name);
    return text ? envNumberText(text, otherwise) : otherwise;
}

}  // namespace

// The seeds are dealt out to shards, each a test of its own, so that CI runs
// them side by side. ZARTO_UNDO_SEQUENCES=n runs seeds 0 to n - 1 instead of
// kSequences; ZARTO_UNDO_SEED=s runs that seed alone (in the first shard).
class OperationsManagerProperty : public testing::TestWithParam<unsigned> {};

TEST_P(OperationsManagerProperty, RandomSequencesUndoToTheStartAndRedoToTheEnd) {
#ifdef ZARTO_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(printRunning);
#endif
    const auto began = std::chrono::steady_clock::now();
    zarto::test::ScopedTestLogger quiet;
    zarto::test::TempHome scratch;
    const unsigned shard = GetParam();
    const unsigned count = envNumber("ZARTO_UNDO_SEQUENCES", kSequences);
    unsigned first = count * shard / kShards;
    unsigned last = count * (shard + 1) / kShards;
    if (std::getenv("ZARTO_UNDO_SEED")) {
        first = envNumber("ZARTO_UNDO_SEED", 0);
        last = shard == 0 ? first + 1 : first;
    }
    std::vector<unsigned> acted(stepKinds().size());
    if (const std::optional<unsigned> seed = failingSeed(first, last, scratch.path(), acted)) {
        const std::vector<Step> steps = sequenceOf(*seed);
        const Outcome outcome = runApart(steps, scratch.path());
        if (outcome.failure.empty()) {
            ADD_FAILURE() << "seed " << *seed << " (ZARTO_UNDO_SEED=" << *seed
                          << ") failed among the shard's seeds but holds alone:\n"
                          << describe(steps);
        } else {
            bool finished = false;
            const std::vector<Step> minimal =
                shrunk(steps, outcome.failure, scratch.path(), began + kShrinkUntil, finished);
            const Outcome again = runApart(minimal, scratch.path());
            ADD_FAILURE() << "seed " << *seed << " (ZARTO_UNDO_SEED=" << *seed << "): " << outcome.failure
                          << (finished ? "\nminimal sequence:\n"
                                       : "\nshortened sequence (shrinking ran out of time):\n")
                          << describe(minimal) << again.failure << "\n"
                          << again.printed.substr(0, 20000);
        }
    } else if (last - first >= kSequences / kShards) {
        // Every kind of step must have acted, or the table tests nothing of it.
        for (size_t k = 0; k < stepKinds().size(); ++k) EXPECT_GT(acted[k], 0u) << stepKinds()[k].name;
    }
    if (std::getenv("ZARTO_UNDO_STATS"))
        for (size_t k = 0; k < stepKinds().size(); ++k) std::printf("%-28s %u\n", stepKinds()[k].name, acted[k]);
#ifdef ZARTO_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
}

INSTANTIATE_TEST_SUITE_P(Seeds, OperationsManagerProperty, testing::Range(0u, kShards));
