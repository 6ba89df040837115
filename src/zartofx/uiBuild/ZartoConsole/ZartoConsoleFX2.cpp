#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "zarto/io/settings/ZartoSettings.h"

namespace zartofx::uiBuild::ZartoConsole {

namespace {

struct Label {
    const char* text;
    int size, x, y;
};

// Headings 18 wide 582, row labels 12 wide 65, 4 pixels below their row's top.
constexpr Label kLabels[] = {
    {"Text Property Cascade Levels", 18, 10, 0},
    {"Book", 12, 10, 34},
    {"Part", 12, 10, 64},
    {"Paragraph", 12, 10, 94},
    {"Span", 12, 10, 124},
    {"Part Property Cascade Levels", 18, 10, 150},
    {"Book", 12, 10, 184},
    {"Part", 12, 10, 214},
    {"Page Property Cascade Levels", 18, 10, 240},
    {"Book", 12, 10, 274},
    {"Page", 12, 10, 304},
    {"Geometry Tools", 18, 10, 330},
    {"Aspect Ratio", 12, 10, 364},
    {"Alignment", 12, 10, 394},
    {"Stacking", 12, 10, 424},
    {"Dimensions", 12, 10, 454},
    {"Cinching", 12, 317, 364},
    {"Z Axis", 12, 317, 394},
    {"Editors", 18, 592, 150},
    {"System Logs", 18, 592, 240},
};

}  // namespace

ZartoConsoleFX2::ZartoConsoleFX2(app::core::FX_AbsAppComposite& mainWindow, QWidget* mainStage, int x, int y, int width,
                                 int height)
    : FX_AbsAppDialog(&mainWindow, mainStage, x, y, width + 135, height - 230, "Brisvale Console"),
      rootPane_(new QWidget) {
    QWidget* w = window();
    // Placed by pixel offsets: resizing the window moves nothing.
    auto* scene = new QVBoxLayout(w);
    scene->setContentsMargins(0, 0, 0, 0);
    scene->addWidget(rootPane_.get());
    placeLabels();

    logArea_ = zarto::doc::core::makeRef<app::act::FX_AppTextArea>(win(), 999);
    QPlainTextEdit* area = logArea_->textArea();
    area->setParent(rootPane_.get());
    area->move(592, 280);
    area->resize(590, 200);
    area->show();

    // Only now is there an area for the lines to go to.
    logger_.console(this);
    previousLogger_ = zarto::sys::util::AbsLogger::setUserLogger(&logger_);
}

ZartoConsoleFX2::~ZartoConsoleFX2() {
    logger_.console(nullptr);
    // Put the previous logger back unless another one took over since.
    if (&zarto::sys::util::AbsLogger::userLogger() == &logger_)
        zarto::sys::util::AbsLogger::setUserLogger(previousLogger_);
}

void ZartoConsoleFX2::placeLabels() {
    for (const Label& l : kLabels)
        labels_.push_back(addLablelFX(*rootPane_.get(), l.text, l.x, l.y, l.size == 18 ? 582 : 65, l.size));
}

void ZartoConsoleFX2::show() {
    FX_AbsAppComposite::updateUI();
    setVisible(true);
}

void ZartoConsoleFX2::setVisible(bool flag) { window()->setVisible(flag); }

void ZartoConsoleFX2::updateUI() { FX_AbsAppComposite::updateUI(); }

void ZartoConsoleFX2::updateZartoSettings(zarto::io::settings::ZartoSettings& settings) const {
    settings.consoleX = window()->x();
    settings.consoleY = window()->y();
}

void ZartoConsoleFX2::appendLog(std::string_view line) {
    QPlainTextEdit* area = logArea_->textArea();
    QTextCursor end(area->document());
    end.movePosition(QTextCursor::End);
    QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    // The area would break a line at a carriage return (the time's text
    // holds one): one report stays one line.
    text.replace(QChar('\r'), QChar(' '));
    end.insertText(text + "\n");
}

}  // namespace zartofx::uiBuild::ZartoConsole
