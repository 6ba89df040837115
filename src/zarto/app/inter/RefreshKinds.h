#pragma once
// The kinds of state the window's controls show. A step that knows what it
// changed asks the window to refresh only the controls that read one of
// those kinds; a control tells the kinds its refresh reads, all of them
// unless it was checked to read fewer.
#include <cstdint>

namespace zarto::app::inter {

using RefreshKinds = uint32_t;

namespace refresh {
inline constexpr RefreshKinds kDocument = 1u << 0;   // the model: text, parts, styles, pages
inline constexpr RefreshKinds kSelection = 1u << 1;  // what any tip holds selected
inline constexpr RefreshKinds kView = 1u << 2;       // page shown, scroll values, zoom, the reading mark
inline constexpr RefreshKinds kUndo = 1u << 3;       // the undo stack
inline constexpr RefreshKinds kTool = 1u << 4;       // the tool and tip in use
inline constexpr RefreshKinds kActive = 1u << 5;     // active package, book, adapter; the open packages
inline constexpr RefreshKinds kAids = 1u << 6;       // outline, markers, guides, chains
inline constexpr RefreshKinds kClipboard = 1u << 7;
inline constexpr RefreshKinds kFile = 1u << 8;  // file names, modified state
inline constexpr RefreshKinds kSettings = 1u << 9;
inline constexpr RefreshKinds kNone = 0;
// What a control showing a property of the current tip's selection reads:
// the model, the selection, the tip, and the package and adapter it is in.
inline constexpr RefreshKinds kSelectionState = kDocument | kSelection | kTool | kActive;
inline constexpr RefreshKinds kAll = ~0u;
}  // namespace refresh

}  // namespace zarto::app::inter
