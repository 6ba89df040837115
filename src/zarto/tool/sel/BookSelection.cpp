#include "zarto/tool/sel/BookSelection.h"

#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/op/app/NewPageOperation.h"
#include "zarto/op/core/OperationsManager.h"

namespace zarto::tool::sel {

void BookSelection::nameEnterPressed(const std::string& name) {
    doc::core::CoreBook* b = book();
    auto* manager = opMan();
    if (!b || !manager || b->name() == name) return;
    manager->exec(doc::core::makeRef<op::app::NameOperation>(*this, name, *b));
}

}  // namespace zarto::tool::sel
