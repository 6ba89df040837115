/*
 * Stacks the five editors in one widget and tracks in loaded_ the one in use. load clears the
 * previous editor, then records, fills and raises the new one; updateUI passes a refresh on to
 * that editor alone. loaded_ only points at an editor, while the Ref members hold them.
 */
#include "zartofx/uiBuild/ZartoConsole/FX_AppEditorPackPanel.h"

#include <QStackedLayout>
#include <initializer_list>

namespace zartofx::uiBuild::ZartoConsole {

using zarto::doc::core::makeRef;

FX_AppEditorPackPanel::FX_AppEditorPackPanel(zarto::app::inter::AppMainWindow_I* owner)
    : absolute_(makeRef<FX_AbsolutePointEditor>(owner)),
      relative_(makeRef<FX_RelativePartMoveEditor>(owner)),
      exp_(makeRef<FX_ExpEditor>()),
      name_(makeRef<FX_NameEditor>(owner)),
      blank_(makeRef<FX_BlankEditor>()),
      stack_(new QWidget) {
    // All five in one place, each over the one before; the shown ones
    // cover the blank one.
    auto* stack = new QStackedLayout(stack_.get());
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    for (FX_AbsEditorToolbar* e : std::initializer_list<FX_AbsEditorToolbar*>{blank_.get(), absolute_.get(),
                                                                              relative_.get(), exp_.get(), name_.get()})
        stack->addWidget(e->pane());
    for (FX_AbsEditorToolbar* e : std::initializer_list<FX_AbsEditorToolbar*>{absolute_.get(), relative_.get(),
                                                                              exp_.get(), name_.get(), blank_.get()})
        e->pane()->show();
    stack_->setMinimumSize(590, 30);
}

FX_AppEditorPackPanel::~FX_AppEditorPackPanel() = default;

void FX_AppEditorPackPanel::unloadEditor() {
    // With no editor recorded, updateUI does nothing, so a hidden editor is not refreshed.
    loaded_ = nullptr;
    for (FX_AbsEditorToolbar* e :
         std::initializer_list<FX_AbsEditorToolbar*>{exp_.get(), absolute_.get(), name_.get(), relative_.get()})
        e->pane()->hide();
}

void FX_AppEditorPackPanel::load(FX_AbsEditorToolbar& editor, bool init) {
    unloadEditor();
    // This must follow unloadEditor, which clears loaded_ and, when an editor is loaded again,
    // hides the very pane wanted here.
    loaded_ = &editor;
    if (init) editor.init();
    editor.pane()->show();
    // The blank pane is still shown, so the loaded one has to be put above it.
    editor.pane()->raise();
}

void FX_AppEditorPackPanel::updateUI() {
    if (loaded_) loaded_->updateUI();
}

}  // namespace zartofx::uiBuild::ZartoConsole
