/*
 * Acts as the tip for the book as a whole: it starts mouse gestures, runs the name editor, and
 * answers style and clipboard requests from the current book. A press goes through the steps in
 * turn, and the handler left installed on this tip is the one that paint and repaint consult
 * afterwards. Book, console, operations manager and clipboard may each be absent, and the methods
 * then do nothing or return an empty result.
 */
#include "zarto/tool/sel/BookSelection.h"

#include "zarto/app/inter/AppConsole_I.h"
#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/tool/sel/CheckBoxHandler.h"
#include "zarto/tool/sel/MarqueeHandler.h"
#include "zarto/tool/sel/PageHandler.h"
#include "zarto/tool/sel/TextHandler.h"
#include "zarto/tool/sel/Transfer.h"

namespace zarto::tool::sel {

BookSelection::BookSelection() = default;
BookSelection::~BookSelection() = default;

void BookSelection::mousePressed(const MouseEvent& e, double x, double y) {
    // The short-circuit keeps later steps from running once one has taken the press, which matters
    // because the page and marquee steps replace the installed handler just by being tried.
    if (tryCheckBox(e, x, y) || tryText(e, x, y) || tryPage(e, x, y) || tryMarquee(e, x, y)) return;
    // A marquee step that declines has still left its handler installed. Without this line paint
    // would go on consulting a handler that refused the press.
    mouseHandler(std::unique_ptr<MouseHandler>());
}

void BookSelection::paint(sys::central::AbsGraphicContext& gc, const doc::core::RectDouble& area) {
    if (MouseHandler* h = mouseHandler()) h->paintSelf(gc, area);
}

bool BookSelection::tryText(const MouseEvent& e, double x, double y) {
    // A refusal leaves the handler as it was and lets the chain go on to the page step.
    if (!TextHandler::trySelection(*this, e, x, y)) return false;
    // The new selection keeps its handler; this tip's gesture is over.
    mouseHandler(std::unique_ptr<MouseHandler>{});
    return true;
}

bool BookSelection::tryPage(const MouseEvent& e, double x, double y) {
    // The handler is installed before it is asked. If it declines it stays until the marquee step
    // replaces it, so this step relies on its place in the chain.
    return mouseHandler(std::make_unique<PageHandler>(*this))->trySelection(e, x, y);
}

bool BookSelection::tryMarquee(const MouseEvent& e, double x, double y) {
    return mouseHandler(std::make_unique<MarqueeHandler>(*this))->trySelection(e, x, y);
}

void BookSelection::setExpEditor() {
    if (app::inter::AppConsole_I* c = console()) c->loadNameEditor();
}

void BookSelection::resetExpEditor() {
    // Both editors are unloaded, although only the name editor is loaded by setExpEditor.
    if (app::inter::AppConsole_I* c = console()) {
        c->unloadEditor();
        c->unloadEditor2();
    }
}

void BookSelection::nameEnterPressed(const std::string& name) {
    doc::core::CoreBook* b = book();
    auto* manager = opMan();
    // An unchanged name stops here, so pressing Enter without an edit adds no undo step.
    if (!b || !manager || b->name() == name) return;
    manager->exec(doc::core::makeRef<op::app::NameOperation>(*this, name, *b));
}

std::optional<std::string> BookSelection::nameOfSelection() const {
    if (doc::core::CoreBook* b = book()) return b->name();
    return std::nullopt;
}

// Each query here has the same name as the book's own, so one macro argument serves for both.
// Another query needs a line below and a declaration in the header.
#define ZARTO_BOOK_QUERY(name)                              \
    doc::core::StyleValuesSet BookSelection::name() const { \
        const doc::core::CoreBook* b = book();              \
        return b ? b->name() : doc::core::StyleValuesSet(); \
    }
ZARTO_BOOK_QUERY(alignmentHorzSet)
ZARTO_BOOK_QUERY(alignmentVertSet)
ZARTO_BOOK_QUERY(charSpaceSet)
ZARTO_BOOK_QUERY(fontColorSet)
ZARTO_BOOK_QUERY(fontNameSet)
ZARTO_BOOK_QUERY(fontSizeSet)
ZARTO_BOOK_QUERY(lineSpaceSet)
ZARTO_BOOK_QUERY(wordSpaceSet)
#undef ZARTO_BOOK_QUERY

void BookSelection::repaint() {
    // What it draws over the book is its gesture's band; the pages repaint
    // themselves when they change. Every tip switch repaints both tips, so
    // repainting the whole book here made a click cost a page's full paint.
    if (auto* band = dynamic_cast<MarqueeHandler*>(mouseHandler())) band->repaint();
}

bool BookSelection::canDelete() const {
    doc::core::CoreBook* b = book();
    doc::core::CorePackage* package = b ? b->pack() : nullptr;
    // With one book the answer is false, with two it is true; without a book or its package it is
    // false.
    return package && package->children().count() >= 2;
}

void BookSelection::copyAction() {
    sys::central::AbsClipboard* clip = clipboard();
    // Takes the book itself as the source, whatever gesture is under way.
    if (clip && book()) Transfer::putBookData(*clip, *book(), oid());
}

}  // namespace zarto::tool::sel
