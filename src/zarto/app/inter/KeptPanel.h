#pragma once
// A panel the core keeps across undo steps. The toolkit's panels are
// reference-counted elements of the window tree, so holding one keeps it
// alive after it left its parent; a panel that is not such an element (a
// plain stand-in) is only pointed at. A panel that is such an element must
// itself be made as one (held by Ref), never as a plain local object.
#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/doc/core/object/Ref.h"

namespace zarto::app::inter {

template <class Panel>
class KeptPanel {
public:
    KeptPanel() = default;
    // Implicit: a panel pointer is kept wherever a kept panel is asked for.
    KeptPanel(Panel* panel)  // NOLINT(google-explicit-constructor)
        : panel_(panel), keep_(dynamic_cast<doc::core::CoreComponent*>(panel)) {}

    Panel* get() const { return panel_; }
    Panel* operator->() const { return panel_; }
    Panel& operator*() const { return *panel_; }
    explicit operator bool() const { return panel_ != nullptr; }

private:
    Panel* panel_ = nullptr;
    doc::core::Ref<doc::core::CoreComponent> keep_;
};

}  // namespace zarto::app::inter
