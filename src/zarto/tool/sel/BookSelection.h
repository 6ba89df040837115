#pragma once
// The default tip of a view: the selection of the book as a whole. What
// the book commands need of it so far: renaming the book, deleting it while
// its package holds another, and the name the console's name editor shows.
// Its gestures and the rest of its commands come with the selection tools.
#include "zarto/tool/sel/Selection.h"

namespace zarto::tool::sel {

class BookSelection : public Selection {
public:
    BookSelection() = default;

    void mouseDragged(const MouseEvent&, double, double) override {}
    void mousePressed(const MouseEvent&, double, double) override {}
    void mouseReleased(const MouseEvent&, double, double) override {}
    // Renames the book; the same name records nothing.
    void nameEnterPressed(const std::string& name) override;
    std::optional<std::string> nameOfSelection() const override;
    // The package holds two or more books.
    bool canDelete() const override;
    // The book's deletion, recorded; nothing for the package's only book.
    void deleteKey() override { deleteBookAction(); }
    // A tool's own tip stands alone: Escape has nowhere to go.
    Tooltip* parentPrimaryTip() const override { return nullptr; }
    std::string_view shortName() const override { return "BookSelection"; }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<BookSelection>(); }
};

}  // namespace zarto::tool::sel
