#include "zarto/tool/sel/BookSelection.h"

#include "zarto/doc/core/container/CoreComposite.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/core/OperationsManager.h"

namespace zarto::tool::sel {

void BookSelection::nameEnterPressed(const std::string& name) {
    doc::core::CoreBook* b = book();
    auto* manager = opMan();
    if (!b || !manager || b->name() == name) return;
    manager->exec(doc::core::makeRef<op::app::NameOperation>(*this, name, *b));
}

std::optional<std::string> BookSelection::nameOfSelection() const {
    if (doc::core::CoreBook* b = book()) return b->name();
    return std::nullopt;
}

bool BookSelection::canDelete() const {
    doc::core::CoreBook* b = book();
    doc::core::CorePackage* package = b ? b->pack() : nullptr;
    return package && package->children().count() >= 2;
}

}  // namespace zarto::tool::sel
