#include "zartofx/uiBuild/ZartoConsole/ZartoConsoleFX2.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/io/settings/ZartoSettings.h"
#include "zartofx/app/act/FX_AbsColorComboAction.h"
#include "zartofx/app/act/FX_AbsConsoleComboBoxAction.h"
#include "zartofx/uiBuild/ZartoConsole/FX_AbsGeometryAction.h"
#include "zartofx/uiBuild/ZartoConsole/FX_LineThicknessComboAction.h"

namespace zartofx::uiBuild::ZartoConsole {

using zarto::doc::core::Ref;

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
    ownReadsOnly(zarto::app::inter::refresh::kNone);  // its children only
    // The pane fills the window; everything in it sits at fixed offsets, so
    // resizing the window moves nothing.
    auto* scene = new QVBoxLayout(window());
    scene->setContentsMargins(0, 0, 0, 0);
    scene->addWidget(rootPane_.get());

    addLabels();
    addPropertyControls(mainWindow);

    // --- Geometry tools and editors: after the property controls. ---
    addGeometryButtons();
    addEditorHolders();
    // --- End of geometry tools and editors. ---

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

// The property controls: every family level by level, each control placed
// and made a child in this order, which is the order of every refresh.

namespace {

// The answers of a window without a facade: nothing is open or selected.
class NoFacade final : public zarto::app::inter::UserActions_I {
public:
    bool bookOpen() const override { return false; }
    bool atLeastOneCellSelected() const override { return false; }
    bool atLeastOneParagSelected() const override { return false; }
    bool atLeastOneSpanSelected() const override { return false; }
    bool atLeastOnePartSelected() const override { return false; }
    bool atLeastOnePageSelected() const override { return false; }
};

const zarto::app::inter::UserActions_I& facadeOf(const app::core::FX_AbsAppComposite& window) {
    static const NoFacade none;
    const auto* w = window.win();
    const auto* ua = w ? w->userActions() : nullptr;
    return ua ? *ua : none;
}

// The rows of the three sections: their y by level.
int textRowY(int level) { return 30 * level; }
int partRowY(int level) { return level == 1 ? 180 : 210; }
int pageRowY(int level) { return level == 1 ? 270 : 300; }

}  // namespace

ZartoConsoleFX2::Predicates::Predicates(const zarto::app::inter::UserActions_I& ua)
    : bookOpen(ua),
      cell(ua),
      parag(ua),
      span(ua),
      part(ua),
      page(ua),
      bookAndCell(bookOpen, cell),
      bookAndParag(bookOpen, parag),
      bookAndSpan(bookOpen, span),
      bookAndPart(bookOpen, part),
      bookAndPage(bookOpen, page) {}

app::act::FX_AbsAction* ZartoConsoleFX2::property(Family family, int level) const {
    if (family < 0 || family >= kFamilies || level < 1 || level > 5) return nullptr;
    return properties_[family][level - 1].get();
}

void ZartoConsoleFX2::addPropertyControls(app::core::FX_AbsAppComposite& mainWindow) {
    using namespace app::act;
    using zarto::doc::core::makeRef;
    using zarto::doc::exec::AbsPredicateExec;
    predicates_ = std::make_unique<Predicates>(facadeOf(mainWindow));
    const Predicates& p = *predicates_;
    zarto::app::inter::AppMainWindow_I* owner = mainWindow.win();
    QWidget& pane = *rootPane_.get();

    // Text rows ask for cells, paragraphs and spans; part rows for parts;
    // page rows for pages.
    auto textRow = [&p](int level) -> const AbsPredicateExec& {
        switch (level) {
            case 2:
                return p.bookAndCell;
            case 3:
                return p.bookAndParag;
            case 4:
                return p.bookAndSpan;
            default:
                return p.bookOpen;
        }
    };
    auto partRow = [&p](int level) -> const AbsPredicateExec& {
        if (level == 1) return p.bookOpen;
        return p.bookAndPart;
    };
    auto pageRow = [&p](int level) -> const AbsPredicateExec& {
        if (level == 1) return p.bookOpen;
        return p.bookAndPage;
    };

    auto combo = [&](Family family, int level, zarto::doc::core::Ref<FX_AbsComboBoxAction> c, int x, int y) {
        addIconLabelFX(*c->iconLabel(), pane, x, y + 4, 65);
        addComboboxFX(pane, *c, x, y, comboWidth);
        properties_[family][level - 1] = std::move(c);
    };
    for (int level : {1, 2, 3, 4}) {
        auto b = makeRef<FX_FontNameAction>(owner, textRow(level), level);
        addButtonFX(pane, *b, 75, textRowY(level), 230);
        properties_[FontName][level - 1] = std::move(b);
    }
    // The text columns: the first after the font-name column, then one
    // combo and a gap apart.
    const int textColumn0 = comboIndent() + firstColumnWidth + columnGap + 75;
    const int step = comboIndent() + comboWidth + columnGap;
    auto textX = [&](int column) { return textColumn0 + column * step; };
    auto partX = [&](int column) { return 75 + column * step; };
    for (int level : {1, 2, 3, 4})
        combo(FontSize, level, makeRef<FX_FontSizesComboAction>(owner, textRow(level), level), textX(0),
              textRowY(level));
    for (int level : {1, 2, 3})
        combo(LineSpace, level, makeRef<FX_LineSpaceComboAction>(owner, textRow(level), level), textX(1),
              textRowY(level));
    for (int level : {1, 2, 3, 4})
        combo(WordSpace, level, makeRef<FX_WordSpaceAction>(owner, textRow(level), level), textX(2), textRowY(level));
    for (int level : {1, 2, 3, 4})
        combo(CharSpace, level, makeRef<FX_CharSpaceAction>(owner, textRow(level), level), textX(3), textRowY(level));
    for (int level : {1, 2, 3, 4})
        combo(FontColor, level, makeRef<FX_FontColorComboAction>(owner, textRow(level), level), textX(4),
              textRowY(level));
    for (int level : {1, 2, 3})
        combo(HorzAlignment, level, makeRef<FX_HorzAlignmentComboAction>(owner, textRow(level), level), textX(5),
              textRowY(level));
    for (int level : {1, 2})
        combo(VertAlignment, level, makeRef<FX_VertAlignmentComboAction>(owner, textRow(level), level), textX(6),
              textRowY(level));
    for (int level : {1, 2})
        combo(LineThickness, level, makeRef<FX_LineThicknessComboAction>(owner, partRow(level), level), partX(0),
              partRowY(level));
    for (int level : {1, 2})
        combo(LineColor, level, makeRef<FX_LineColorComboAction>(owner, partRow(level), level), partX(1),
              partRowY(level));
    for (int level : {1, 2})
        combo(FillColorPart, level, makeRef<FX_FillColorPartComboAction>(owner, partRow(level), level), partX(2),
              partRowY(level));
    for (int level : {1, 2})
        combo(OpacityPart, level, makeRef<FX_OpacityPartComboAction>(owner, partRow(level), level), partX(3),
              partRowY(level));
    for (int level : {1, 5})
        combo(FillColorPage, level, makeRef<FX_FillColorPageComboAction>(owner, pageRow(level), level), partX(0),
              pageRowY(level));
    for (int level : {1, 5})
        combo(OpacityPage, level, makeRef<FX_OpacityPageComboAction>(owner, pageRow(level), level), partX(1),
              pageRowY(level));
}

namespace {

using zarto::app::inter::AppMainWindow_I;

// A geometry button's place: row by row, 35 pixels apart.
struct GeometryPlace {
    Ref<app::act::FX_AbsButtonAction> (*make)(AppMainWindow_I*);
    int x, y;
};

template <class Button>
Ref<app::act::FX_AbsButtonAction> makeButton(AppMainWindow_I* owner) {
    return zarto::doc::core::makeRef<Button>(owner);
}

}  // namespace

void ZartoConsoleFX2::addGeometryButtons() {
    AppMainWindow_I* owner = win();
    auto place = [this](Ref<app::act::FX_AbsButtonAction> button, size_t at, int x, int y) {
        geometryButtons_[at] = button.get();
        addButtonFX(*rootPane_.get(), *button, x, y, 0);
    };
    place(zarto::doc::core::makeRef<FX_PreserveDimensionAction>(owner, "", "Preserve17.gif", 148,
                                                                "Preserve Width and Height"),
          0, 95, 360);
    static constexpr GeometryPlace rows[] = {
        {makeButton<FX_LeftAlignAction>, 95, 390},     {makeButton<FX_HorzCenterAction>, 130, 390},
        {makeButton<FX_RightAlignAction>, 165, 390},   {makeButton<FX_TopAlignAction>, 200, 390},
        {makeButton<FX_VertAlignAction>, 235, 390},    {makeButton<FX_BottomAlignAction>, 270, 390},
        {makeButton<FX_StackLeftAction>, 95, 420},     {makeButton<FX_StackRightAction>, 130, 420},
        {makeButton<FX_StackTopAction>, 165, 420},     {makeButton<FX_StackBottomAction>, 200, 420},
        {makeButton<FX_EqualWidthAction>, 95, 450},    {makeButton<FX_EqualHeightAction>, 130, 450},
        {makeButton<FX_CinchXAction>, 399, 360},       {makeButton<FX_CinchYAction>, 434, 360},
        {makeButton<FX_CinchX2Action>, 469, 360},      {makeButton<FX_CinchY2Action>, 504, 360},
        {makeButton<FX_BringToFrontAction>, 399, 390}, {makeButton<FX_PushToBackAction>, 434, 390},
    };
    size_t at = 1;
    for (const GeometryPlace& r : rows) place(r.make(owner), at++, r.x, r.y);
}

void ZartoConsoleFX2::addEditorHolders() {
    for (size_t i = 0; i < editorHolders_.size(); ++i) {
        editorHolders_[i] = zarto::doc::core::makeRef<FX_AppEditorPackPanel>(win());
        QWidget* node = editorHolders_[i]->fxNode();
        node->setParent(rootPane_.get());
        node->move(592, i == 0 ? 180 : 210);
        node->resize(590, 30);
        node->show();
        editorHolders_[i]->unloadEditor();
        add(*editorHolders_[i]);
    }
    editorHolders_[0]->loadRelativeMoveEditor();
}

void ZartoConsoleFX2::loadNameEditor() { editorHolders_[0]->loadNameEditor(); }
void ZartoConsoleFX2::loadRelativeMoveEditor() { editorHolders_[0]->loadRelativeMoveEditor(); }
void ZartoConsoleFX2::loadExpEditor(zarto::doc::core::VisibleToken&) { editorHolders_[0]->loadExpEditor(); }
void ZartoConsoleFX2::unloadEditor() { editorHolders_[0]->unloadEditor(); }
void ZartoConsoleFX2::loadAbsolutePointEditor2() { editorHolders_[1]->loadAbsolutePointEditor(); }
void ZartoConsoleFX2::unloadEditor2() { editorHolders_[1]->unloadEditor(); }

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
