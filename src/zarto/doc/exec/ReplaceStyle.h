#pragma once
// Applying a deriver to what an element holds. A deriver may answer no style
// (a vertical alignment asked of a paragraph style); an element must never be
// left holding no style, so then it keeps the one it has.
#include <concepts>
#include <utility>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/GraphStyleI.h"
#include "zarto/doc/exec/DeriveGraphStyleExec.h"
#include "zarto/doc/exec/DeriveTextStyleExec.h"

namespace zarto::doc::exec {

// Hands `store` the style the deriver makes from `current`, as the class
// Kept that the holder keeps. Nothing is stored, and the answer is false,
// when `current` is absent or not a style the deriver takes, or when the
// deriver answers no style of class Kept.
template <class Kept, class Deriver, class Store>
bool replaceDerived(const Deriver& deriver, const core::Style* current, typename Deriver::Arg value, Store&& store) {
    auto* style = dynamic_cast<const typename Deriver::StyleType*>(current);
    if (!style) return false;
    core::Ref<const Kept> derived = core::refDynCast<const Kept>(deriver.exec(*style, value));
    if (!derived) return false;
    std::forward<Store>(store)(std::move(derived));
    return true;
}

// A cell's cell style.
template <std::derived_from<DeriveTextStyleExec> Deriver>
bool replaceStyle(const Deriver& deriver, core::Cell& cell, typename Deriver::Arg value) {
    auto store = [&cell](core::Ref<const core::CellStyle> s) { cell.cellStyle(std::move(s)); };
    return replaceDerived<core::CellStyle>(deriver, cell.cellStyle().get(), value, store);
}

// The graphic style of a part, page or book. A group's null style takes no
// graphic property and stays.
template <std::derived_from<DeriveGraphStyleExec> Deriver>
bool replaceStyle(const Deriver& deriver, core::GraphStyleI& holder, typename Deriver::Arg value) {
    auto store = [&holder](core::Ref<const core::GraphStyle> s) { holder.graphStyle(std::move(s)); };
    return replaceDerived<core::GraphStyle>(deriver, holder.graphStyle().get(), value, store);
}

}  // namespace zarto::doc::exec
