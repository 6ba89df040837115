#include "zartofx/uiBuild/ZartoConsole/FX_AbsEditorToolbar.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace zartofx::uiBuild::ZartoConsole {

FX_AbsEditorToolbar::FX_AbsEditorToolbar(std::string name) : name_(std::move(name)), pane_(new QWidget) {
    // Room for the widest row: the Apply button at 500, 90 wide.
    pane_->setMinimumSize(590, 28);
}

void FX_AbsEditorToolbar::addRowLabel(const char* text, int x, int width) {
    // In pixels, as the console's own labels: 12 points would not fit the
    // titles into their 140 pixels.
    QFont font;
    font.setBold(true);
    font.setPixelSize(12);
    addLablelFX(*pane_.get(), text, x, 4, width, font);
}

FX_AbsEditorToolbarText::FX_AbsEditorToolbarText(zarto::app::inter::AppMainWindow_I* owner, const std::string& name,
                                                 int eventId)
    : FX_WritableTextField(owner, name, eventId, name) {
    // The key reports come before the field takes the key: the button
    // follows the text once it has changed.
    QObject::connect(textField(), &QLineEdit::textEdited, textField(), [this](const QString&) {
        fromToolkit(label().c_str(), [this] {
            if (editor_) editor_->upadeApplyButton();
        });
    });
}

void FX_AbsEditorToolbarText::setText(const std::string& text) {
    const QString t = QString::fromStdString(text);
    if (textField()->text() != t) textField()->setText(t);
}

void FX_AbsEditorToolbarText::keyTyped(const zarto::doc::events::CoreKeyEvent&) {
    if (editor_) editor_->upadeApplyButton();
}

void FX_AbsEditorToolbarText::enterPressed() {
    if (editor_) editor_->updateUI();
}

void FX_AbsEditorToolbarText::escPressed() {
    if (editor_) editor_->init();
}

FX_ExpEditor::FX_ExpEditor() : FX_AbsEditorToolbar("Exp Editor") {
    auto* label = new QLabel("Exp Editor", pane());
    // In the title row: the holder shows one row of 30 pixels.
    label->move(5, 4);
    label->show();
}

}  // namespace zartofx::uiBuild::ZartoConsole
