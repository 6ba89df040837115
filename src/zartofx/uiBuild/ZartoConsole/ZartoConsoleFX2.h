#pragma once
// The program's second window, beside the main window: its headings and row
// labels at fixed pixel places, the property controls, the geometry buttons,
// the two editor rows that follow the selection, and the "System Logs" area,
// which shows every reported failure. It is built once at start-up and lives to the end.
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "zarto/app/exec/ExecUA.h"
#include "zarto/app/inter/AppConsole_I.h"
#include "zarto/doc/exec/ExecAnd.h"
#include "zarto/sys/util/LifeToken.h"
#include "zartofx/app/act/FX_AbsAction.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/act/FX_AppTextArea.h"
#include "zartofx/app/core/FX_AbsAppDialog.h"
#include "zartofx/app/core/FxOwned.h"
#include "zartofx/uiBuild/ZartoConsole/ConsoleLoggerFX.h"
#include "zartofx/uiBuild/ZartoConsole/FX_AppEditorPackPanel.h"

namespace zarto::io::settings {
class ZartoSettings;
}

namespace zartofx::uiBuild::ZartoConsole {

class ZartoConsoleFX2 : public app::core::FX_AbsAppDialog, public zarto::app::inter::AppConsole_I {
public:
    static constexpr const char* title = "Brisvale Console";
    // What the window adds to and takes from the size it is made with.
    static constexpr int extraWidth = 135;
    static constexpr int lessHeight = 230;
    static constexpr int comboWidth = 86;
    static constexpr int firstColumnWidth = 240;
    static constexpr int columnGap = 15;

    // `mainWindow` is the owner and must be the main window (its node its
    // toolkit window). Not shown yet. From here on the console's logger is
    // the user's log.
    ZartoConsoleFX2(app::core::FX_AbsAppComposite& mainWindow, int x, int y, int width, int height);
    // Puts the previous user's log back if the console's is still installed.
    ~ZartoConsoleFX2() override;

    // Refreshes the controls, then shows the window.
    void show();
    void setVisible(bool visible);
    // The window's current frame corner as the console's stored place.
    void updateZartoSettings(zarto::io::settings::ZartoSettings& settings) const;

    // The property families, in the order they are built and refreshed.
    enum Family {
        FontName,
        FontSize,
        LineSpace,
        WordSpace,
        CharSpace,
        FontColor,
        HorzAlignment,
        VertAlignment,
        LineThickness,
        LineColor,
        FillColorPart,
        OpacityPart,
        FillColorPage,
        OpacityPage,
        kFamilies
    };
    // The family's control at a cascade level (1 to 5); none where the
    // family has no row.
    app::act::FX_AbsAction* property(Family family, int level) const;

    QWidget& rootPane() const { return *rootPane_.get(); }
    app::act::FX_AppTextArea& logArea() const { return *logArea_; }
    ConsoleLoggerFX& logger() { return logger_; }
    // The text at the end of the area (UI thread only).
    void appendLog(const std::string& text);
    zarto::sys::util::LifeWatch lifeWatch() const { return life_.watch(); }
    // The geometry buttons in the order they are made: the preserve
    // toggle, six alignments, four stackings, two equal sizes, four
    // cinches, front and back.
    static constexpr size_t geometryButtonCount = 19;
    app::act::FX_AbsButtonAction& geometryButton(size_t i) const { return *geometryButtons_.at(i); }

    // The editor holders: [0] the relative move, name and expression
    // editors, [1] the absolute point editor; each call to one holder.
    FX_AppEditorPackPanel& editorHolder(size_t i) const { return *editorHolders_.at(i); }
    void loadNameEditor() override;
    void loadRelativeMoveEditor() override;
    void loadAbsolutePointEditor2() override;
    void loadExpEditor(zarto::doc::core::VisibleToken& field) override;
    void unloadEditor() override;
    void unloadEditor2() override;

    std::string_view tinyName() const override { return "ZartoConsoleFX2"; }

private:
    void addLabels();
    void addPropertyControls(app::core::FX_AbsAppComposite& mainWindow);
    void addGeometryButtons();
    void addEditorHolders();

    app::core::FxOwned<QWidget> rootPane_;
    // The rows' enabling predicates: one "book open" that the five pairs share.
    struct Predicates {
        explicit Predicates(const zarto::app::inter::UserActions_I& ua);
        zarto::app::exec::BookOpenExec bookOpen;
        zarto::app::exec::AtLeastOneCellSelectedExec cell;
        zarto::app::exec::AtLeastOneParagSelectedExec parag;
        zarto::app::exec::AtLeastOneSpanSelectedExec span;
        zarto::app::exec::AtLeastOnePartSelectedExec part;
        zarto::app::exec::AtLeastOnePageSelectedExec page;
        zarto::doc::exec::ExecAnd bookAndCell, bookAndParag, bookAndSpan, bookAndPart, bookAndPage;
    };
    std::unique_ptr<Predicates> predicates_;
    std::array<std::array<zarto::doc::core::Ref<app::act::FX_AbsAction>, 6>, kFamilies> properties_;
    std::array<app::act::FX_AbsButtonAction*, geometryButtonCount> geometryButtons_{};  // held as children
    std::array<zarto::doc::core::Ref<FX_AppEditorPackPanel>, 2> editorHolders_;
    zarto::doc::core::Ref<app::act::FX_AppTextArea> logArea_;
    ConsoleLoggerFX logger_;
    zarto::sys::util::AbsLogger* previousLogger_ = nullptr;
    zarto::sys::util::LifeToken life_;
};

}  // namespace zartofx::uiBuild::ZartoConsole
