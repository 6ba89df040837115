/*
 * Answers for a selected text frame by passing each question to the frame or its text canvas.
 * Everything starts from cell(), which may find no frame, so each method checks for that and then
 * gives an empty set, false or null, or copies nothing.
 */
#include "zarto/tool/sel/CellSelection.h"

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/text/AbsLine.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/sys/central/AbsClipboard.h"
#include "zarto/tool/sel/Transfer.h"

namespace zarto::tool::sel {

using doc::core::StyleValuesSet;

// Null both without a part and when the part does not present itself as a cell; callers must test
// the result.
doc::core::Cell* CellSelection::cell() const { return part() ? part()->asCell() : nullptr; }

namespace {
// Takes the query as a pointer to a Cell method, so the null check is written once for the eight
// style queries. The type can be deduced only while each of those methods has a single overload.
template <class Query>
StyleValuesSet ownValues(const doc::core::Cell* cell, Query query) {
    return cell ? (cell->*query)() : StyleValuesSet();
}
}  // namespace

StyleValuesSet CellSelection::alignmentHorzSet() const { return ownValues(cell(), &doc::core::Cell::alignmentHorzSet); }
StyleValuesSet CellSelection::alignmentVertSet() const { return ownValues(cell(), &doc::core::Cell::alignmentVertSet); }
StyleValuesSet CellSelection::charSpaceSet() const { return ownValues(cell(), &doc::core::Cell::charSpaceSet); }
StyleValuesSet CellSelection::fontColorSet() const { return ownValues(cell(), &doc::core::Cell::fontColorSet); }
StyleValuesSet CellSelection::fontNameSet() const { return ownValues(cell(), &doc::core::Cell::fontNameSet); }
StyleValuesSet CellSelection::fontSizeSet() const { return ownValues(cell(), &doc::core::Cell::fontSizeSet); }
StyleValuesSet CellSelection::lineSpaceSet() const { return ownValues(cell(), &doc::core::Cell::lineSpaceSet); }
StyleValuesSet CellSelection::wordSpaceSet() const { return ownValues(cell(), &doc::core::Cell::wordSpaceSet); }

bool CellSelection::canCinchX() const {
    const doc::core::Cell* c = cell();
    const doc::core::TextCanvas* canvas = c ? c->textCanvas() : nullptr;
    // The top line must exist before its successor is asked for.
    if (!canvas || !canvas->topLine()) return false;
    const doc::core::AbsLine* second = canvas->topLine()->nextLine();
    // Top pad, one text line and bottom pad make 3, so a second text line makes 4 and gives false.
    // The comparison with the bottom line ensures that the line after the top one is really the
    // text line, and the last test rejects a line without text of its own.
    return canvas->lines().count() == 3 && second && second != canvas->bottomLine() && !canvas->isEmptyWithFirst();
}

bool CellSelection::canUnchain() const {
    const doc::core::Cell* c = cell();
    return c && c->isChained();
}

doc::core::Ref<doc::core::TokenPacket> CellSelection::packet() const {
    const doc::core::Cell* c = cell();
    // The conditional covers both a missing frame and a frame without a canvas.
    return c && c->textCanvas() ? c->textCanvas()->packetOutput() : nullptr;
}

void CellSelection::copyAction() {
    sys::central::AbsClipboard* clip = clipboard();
    if (clip && cell()) Transfer::putCellData(*clip, *cell(), oid());
}

}  // namespace zarto::tool::sel
