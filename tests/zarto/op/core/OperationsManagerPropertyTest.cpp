// Random sequences of the user's steps on a package (text typed at a new
// click each time, arrows, Enter, Backspace, Delete, pasted packets; pages,
// books, names, columns, scroll direction, page setup, part moves, pages
// appended from a file; view commands; undo and redo in between), each
// undone to the start and redone to the end: the saved content.xml is the
// start's and the end's again, and the text is laid out as a fresh layout
// of it would be.
//
// A failing sequence is shrunk to one no step of which can be left out, and
// printed with its seed; a sanitizer report prints the sequence being run.
// CI runs the seeds 0 to kCiSequences - 1; ZARTO_UNDO_SEQUENCES=n runs n
// (1000 take about three minutes under the sanitizers), ZARTO_UNDO_STATS=1
// prints how often each kind of step acted.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChainChecker.h"
#include "support/PackageFiles.h"
#include "support/PanelFakes.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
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
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/core/MovePartOperation.h"
#include "zarto/tool/sel/PageSelection.h"
#include "zarto/tool/sel/TextSelection.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ZARTO_SANITIZER_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define ZARTO_SANITIZER_CALLBACK 1
#endif
#endif

using namespace zarto::doc::core;
using zarto::test::FakeRootPanel;
using zarto::test::FakeZrtFormat;
using zarto::test::TextFixture;
using zarto::tool::sel::TextSelection;

namespace {

namespace fs = std::filesystem;

constexpr unsigned kCiSequences = 150;
constexpr int kMinSteps = 20;
constexpr int kMaxSteps = 50;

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
// pages, two cells of text and a named check box on every page.
struct World {
    World() {
        zarto::test::Desk::installFakeToolkit();
        format.bookPages = {3, 2};
        format.cellsPerPage = 2;
        format.namedBoxes = true;
        ua.openFileAction("/docs/start.zrt");
        pack = root.activeFake();
        int k = 0;
        pack->package().forEachChild([&k](DocComposite& b) {
            CoreBook& book = static_cast<CoreBook&>(b);
            for (int32_t p = 0; p < book.pageCount(); ++p) {
                CorePage& page = book.pageFrameAt(p);
                for (Cell* c : cellsOf(page)) TextFixture::setText(*c, kTexts[k++ % 4]);
                // A named field in the first cell of every page, its formula
                // naming a check box.
                VisibleLine& line = TextFixture::firstLine(*cellsOf(page).front());
                auto field = makeRef<ExpToken>("box" + std::to_string(p) + "+1", FragmentStyle::nullStyle());
                field->nameField("total" + std::to_string(k));
                field->insertYourselfBefore(*line.rightPad(), line);
                for (Cell* c : cellsOf(page)) c->setMetricsPropagate();
                page.shift33(nullptr);
                for (Cell* c : cellsOf(page)) c->cachePropagate();
            }
        });
        // Appended files bring a page of their own.
        format.bookPages = {1};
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
    std::vector<Cell*> cells() const {
        std::vector<Cell*> all;
        pack->package().forEachChild([&all](DocComposite& b) {
            const CoreBook& book = static_cast<CoreBook&>(b);
            for (int32_t p = 0; p < book.pageCount(); ++p)
                for (Cell* c : cellsOf(book.pageFrameAt(p))) all.push_back(c);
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

Ref<TokenPacket> randomPacket(std::mt19937& rng) {
    static const char16_t* const words[] = {u"ox", u"kilowatt", u"a", u"zebra"};
    auto p = makeRef<TokenPacket>();
    const int n = std::uniform_int_distribution<int>(1, 4)(rng);
    bool lastWasText = false;
    for (int i = 0; i < n; ++i) {
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
            case 0:
                p->add(makeRef<WhiteToken>(u" "));
                lastWasText = false;
                break;
            case 1:
                p->add(makeRef<CarriageReturn>());
                lastWasText = false;
                break;
            default:
                // TODO(a split after merge on undo): two runs of a packet that
                // merge make the second undo throw ("AsciiToken::split: the
                // run is in no line"); until that is mended a blank parts them.
                if (lastWasText) p->add(makeRef<WhiteToken>(u" "));
                p->add(makeRef<TextToken>(words[std::uniform_int_distribution<int>(0, 3)(rng)]));
                lastWasText = true;
        }
    }
    return p;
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

// One kind of step: its name, how often it is drawn, and what it does; it
// answers false when it has nothing to act on (and did nothing).
struct StepKind {
    const char* name;
    int weight;
    std::function<bool(World&, std::mt19937&)> run;
};

// A click in a cell of the active book at a character: a new selection.
bool click(World& w, std::mt19937& rng) {
    CorePage* page = randomPage(w, rng);
    std::vector<Cell*> cells = page ? World::cellsOf(*page) : std::vector<Cell*>{};
    auto* tool = w.tool();
    if (cells.empty() || !tool) return false;
    Cell& cell = *pick(cells, rng);
    auto s = makeRef<TextSelection>();
    s->ownTool(tool);
    const int32_t at = std::uniform_int_distribution<int32_t>(0, lengthOf(cell))(rng);
    s->refA() = refAt(cell, at);
    s->refB() = refAt(cell, at);
    if (!s->refA().token()) return false;
    for (TokenRef* r : {&s->refA(), &s->refB()})
        if (r->offset() == 0 && r->token() && !r->token()->isFirst()) r->token()->charToCursor(*r);
    tool->replaceWith(*s);
    return true;
}

// A key, at the selection of the last click; without one the user clicks first.
bool typing(World& w, std::mt19937& rng, const std::function<void(TextSelection&)>& key) {
    if (!w.selection() && !click(w, rng)) return false;
    TextSelection* s = w.selection();
    if (!s) return false;
    key(*s);
    return true;
}

// Every later operation joins this table.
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
             auto s = makeRef<zarto::tool::sel::PageSelection>(page);
             tool->replaceWith(*s);
             s->deleteKey();
             w.endSelection();
             return true;
         }},
        {"paste a copied page", 2,
         [](World& w, std::mt19937& rng) {
             w.endSelection();
             CorePage* page = randomPage(w, rng);
             auto* tool = w.tool();
             if (!page || !tool) return false;
             auto copy = refCast<CorePage>(page->cloneZRT());
             copy->postSerialize();
             auto s = makeRef<zarto::tool::sel::PageSelection>(page);
             tool->replaceWith(*s);
             s->pastePage(copy);
             w.endSelection();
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
             w.endSelection();
             std::vector<ExpToken*> fields;
             CoreBook* book = w.ua.activeBook();
             auto* tip = w.ua.tooltip();
             for (int32_t p = 0; book && p < book->pageCount(); ++p)
                 for (Cell* c : World::cellsOf(book->pageFrameAt(p)))
                     for (VisibleToken* t : tokensOf(*c))
                         if (auto* f = dynamic_cast<ExpToken*>(t)) fields.push_back(f);
             if (fields.empty() || !tip) return false;
             ExpToken& field = *pick(fields, rng);
             const std::string name = pick(std::vector<std::string>{"total1", "box0", "sum", ""}, rng);
             if (name == field.name()) return false;
             w.opMan().exec(makeRef<zarto::op::app::NameOperation>(*tip, name, field));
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
        {"view", 3,
         [](World& w, std::mt19937& rng) {
             using UA = zarto::sys::actions::UserActions;
             static const std::vector<void (UA::*)()> commands = {
                 &UA::pageModeAction,        &UA::twoPageModeAction, &UA::fourPageModeAction, &UA::eightPageModeAction,
                 &UA::bookModeAction,        &UA::zoomInAction,      &UA::zoomOutAction,      &UA::fitBookAction,
                 &UA::pageLeftAction,        &UA::pageRightAction,   &UA::pageFirstAction,    &UA::pageLastAction,
                 &UA::eighteenPageModeAction};
             (w.ua.*pick(commands, rng))();
             return true;
         }},
        {"undo", 6,
         [](World& w, std::mt19937&) {
             if (!w.opMan().canUndo()) return false;
             w.ua.undoAction();
             // TODO(use after free of the caret): a selection standing in text
             // an undo took out is ended at once, before a later operation
             // frees those tokens under it.
             w.endSelection();
             return true;
         }},
        {"redo", 5,
         [](World& w, std::mt19937&) {
             if (!w.opMan().canRedo()) return false;
             w.ua.redoAction();
             w.endSelection();  // TODO(use after free of the caret), as for undo
             return true;
         }},
    };
    return kinds;
}

struct Step {
    size_t kind;
    uint32_t seed;  // the step's own draws: leaving out another step changes none of them
};

std::string describe(const std::vector<Step>& steps) {
    std::string s;
    for (const Step& step : steps) {
        if (!s.empty()) s += ", ";
        s += stepKinds()[step.kind].name;
        s += " #" + std::to_string(step.seed);
    }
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

// The cells of the package read from a saved file, their text laid out anew.
std::string freshLayoutOf(const fs::path& file) {
    auto factory = std::make_shared<zarto::test::FakeToolkitFactory>();
    const zarto::test::Opened read = zarto::test::openPackage(file, factory);
    if (!read.package()) return "<not read>";
    std::vector<Cell*> all;
    read.package()->forEachChild([&all](DocComposite& b) {
        CoreBook& book = static_cast<CoreBook&>(b);
        for (int32_t p = 0; p < book.pageCount(); ++p) {
            CorePage& page = book.pageFrameAt(p);
            for (Cell* c : World::cellsOf(page)) c->setMetricsPropagate();
            page.shift33(nullptr);
            for (Cell* c : World::cellsOf(page)) all.push_back(c);
        }
    });
    return layoutOf(all);
}

// How often each kind of step found something to act on.
std::vector<unsigned>& acted() {
    static std::vector<unsigned> counts(stepKinds().size());
    return counts;
}

// What is being run, for a sanitizer's report.
std::string running;
#ifdef ZARTO_SANITIZER_CALLBACK
void printRunning() { std::fprintf(stderr, "\nundo sequence being run: %s\n", running.c_str()); }
#endif

// Runs the steps, undoes them all and redoes them all; the first thing that
// went wrong, or nothing.
std::string failureOf(const std::vector<Step>& steps) {
    running = describe(steps);
    World w;
    const std::string start = w.content();
    const std::string startLayout = layoutOf(w.cells());
    std::string doing = "a step";
    try {
        for (size_t i = 0; i < steps.size(); ++i) {
            doing = std::string(stepKinds()[steps[i].kind].name) + " (step " + std::to_string(i) + ")";
            std::mt19937 rng(steps[i].seed);
            if (stepKinds()[steps[i].kind].run(w, rng)) ++acted()[steps[i].kind];
            for (Cell* c : w.cells())
                if (auto sound = zarto::test::chainIsSound(*c); !sound) return doing + ": " + sound.message();
        }
        w.endSelection();
        // The end may have a redo branch of its own: redoing stops where it stood.
        const int32_t endIndex = w.opMan().topIndex();
        const std::string end = w.content();
        const std::string endLayout = layoutOf(w.cells());
        if (const std::string fresh = freshLayoutOf(w.home.path() / "snapshot.zrt"); fresh != endLayout)
            return "the end's layout is not a fresh layout:\n" + endLayout + "fresh:\n" + fresh;
        doing = "undoing all";
        while (w.opMan().canUndo()) w.opMan().undo();
        w.endSelection();
        for (Cell* c : w.cells())
            if (auto sound = zarto::test::chainIsSound(*c); !sound) return doing + ": " + sound.message();
        if (w.content() != start) return "undone to the start, content.xml differs from the start's";
        if (layoutOf(w.cells()) != startLayout) return "undone to the start, the layout differs from the start's";
        doing = "redoing all";
        while (w.opMan().topIndex() < endIndex && w.opMan().canRedo()) w.opMan().redo();
        w.endSelection();
        if (w.content() != end) return "redone to the end, content.xml differs from the end's";
        if (layoutOf(w.cells()) != endLayout) return "redone to the end, the layout differs from the end's";
    } catch (const std::exception& e) {
        return doing + " threw: " + e.what();
    }
    return {};
}

// Leaves out one step after another while the sequence still fails.
std::vector<Step> shrunk(std::vector<Step> steps) {
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < steps.size(); ++i) {
            std::vector<Step> fewer = steps;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            if (!failureOf(fewer).empty()) {
                steps = std::move(fewer);
                progress = true;
                --i;
            }
        }
    }
    return steps;
}

unsigned sequenceCount() {
    if (const char* n = std::getenv("ZARTO_UNDO_SEQUENCES")) return static_cast<unsigned>(std::strtoul(n, nullptr, 10));
    return kCiSequences;
}

}  // namespace

TEST(OperationsManagerProperty, RandomSequencesUndoToTheStartAndRedoToTheEnd) {
#ifdef ZARTO_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(printRunning);
#endif
    zarto::test::ScopedTestLogger quiet;
    const unsigned count = sequenceCount();
    for (unsigned seed = 0; seed < count; ++seed) {
        const std::vector<Step> steps = sequenceOf(seed);
        const std::string failure = failureOf(steps);
        if (failure.empty()) continue;
        const std::vector<Step> minimal = shrunk(steps);
        ADD_FAILURE() << "seed " << seed << ": " << failure << "\nminimal sequence: " << describe(minimal) << "\n  "
                      << failureOf(minimal);
        break;
    }
    // Every kind of step must have acted, or the table tests nothing of it.
    for (size_t k = 0; k < stepKinds().size(); ++k) EXPECT_GT(acted()[k], 0u) << stepKinds()[k].name;
    if (std::getenv("ZARTO_UNDO_STATS"))
        for (size_t k = 0; k < stepKinds().size(); ++k) std::printf("%-28s %u\n", stepKinds()[k].name, acted()[k]);
#ifdef ZARTO_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
}
