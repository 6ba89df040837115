#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "zarto/io/settings/ZartoSettings.h"

namespace zartofx::uiBuild::ZartoConsole {

namespace {

// Event id of the log area, what the recorder prints for it.
constexpr int logAreaId = 999;

struct Label {
    const char* text;
    int x, y;
};

// Headings, bold 18, 582 wide.
constexpr Label headings[] = {
    {"Text Property Cascade Levels", 10, 0},
    {"Part Property Cascade Levels", 10, 150},
    {"Page Property Cascade Levels", 10, 240},
    {"Geometry Tools", 10, 330},
    {"Editors", 592, 150},
    {"System Logs", 592, 240},
};

// Row labels, bold 12, 65 wide, 4 pixels below their row's controls.
constexpr Label rowLabels[] = {
    {"Book", 10, 34},          {"Part", 10, 64},       {"Paragraph", 10, 94}, {"Span", 10, 124},
    {"Book", 10, 184},         {"Part", 10, 214},      {"Book", 10, 274},     {"Page", 10, 304},
    {"Aspect Ratio", 10, 364}, {"Alignment", 10, 394}, {"Stacking", 10, 424}, {"Dimensions", 10, 454},
    {"Cinching", 317, 364},    {"Z Axis", 317, 394},
};

}  // namespace

ZartoConsoleFX2::ZartoConsoleFX2(app::core::FX_AbsAppComposite& mainWindow, int x, int y, int width, int height)
    : FX_AbsAppDialog(&mainWindow, mainWindow.fxNode(), x, y, width + extraWidth, height - lessHeight, title),
      rootPane_(new QWidget) {
    // The pane fills the window; everything in it sits at fixed offsets, so
    // resizing the window moves nothing.
    auto* scene = new QVBoxLayout(window());
    scene->setContentsMargins(0, 0, 0, 0);
    scene->addWidget(rootPane_.get());

    addLabels();

    logArea_ = zarto::doc::core::makeRef<app::act::FX_AppTextArea>(mainWindow.win(), logAreaId);
    QPlainTextEdit* area = logArea_->textArea();
    area->setParent(rootPane_.get());
    area->move(592, 280);
    area->resize(590, 200);
    area->show();

    // Only now: a line reported before the area exists would have nowhere to
    // go (the log file gets every line either way).
    logger_.console(this);
    previousLogger_ = zarto::sys::util::AbsLogger::setUserLogger(&logger_);
}

ZartoConsoleFX2::~ZartoConsoleFX2() {
    using zarto::sys::util::AbsLogger;
    AbsLogger* current = AbsLogger::setUserLogger(previousLogger_);
    // Another logger came after ours: it stays.
    if (current != &logger_) AbsLogger::setUserLogger(current);
    logger_.console(nullptr);
}

void ZartoConsoleFX2::addLabels() {
    // Sizes in pixels, as every font of the program: in points the row
    // labels would not fit their 65 pixels.
    auto bold = [](int pixels) {
        QFont f;
        f.setBold(true);
        f.setPixelSize(pixels);
        // Plain Latin names need no shaping; a font's first shaping is most
        // of its first measure.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    };
    const QFont heading = bold(18), row = bold(12);
    for (const Label& l : headings) addLablelFX(*rootPane_.get(), l.text, l.x, l.y, 582, heading);
    for (const Label& l : rowLabels) {
        // 65 wide, or as wide as its text in a wider default family: a row
        // name is never cut off.
        QLabel* label = addLablelFX(*rootPane_.get(), l.text, l.x, l.y, 65, row);
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    }
}

void ZartoConsoleFX2::show() {
    updateUI();
    setVisible(true);
}

void ZartoConsoleFX2::setVisible(bool visible) {
    if (QWidget* w = window()) w->setVisible(visible);
}

void ZartoConsoleFX2::updateZartoSettings(zarto::io::settings::ZartoSettings& settings) const {
    const QWidget* w = window();
    if (!w) return;
    settings.consoleX = w->x();
    settings.consoleY = w->y();
}

void ZartoConsoleFX2::appendLog(const std::string& text) {
    QPlainTextEdit* area = logArea_->textArea();
    if (!area) return;
    QTextCursor end(area->document());
    end.movePosition(QTextCursor::End);
    QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // A text area breaks a line at a carriage return, and every log line
    // holds one after its time: shown as a blank, one report stays one line.
    shown.replace(QChar('\r'), QChar(' '));
    end.insertText(shown);
}

}  // namespace zartofx::uiBuild::ZartoConsole
