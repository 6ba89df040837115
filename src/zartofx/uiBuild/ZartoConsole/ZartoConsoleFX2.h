#pragma once
// The console: the program's second window, beside the main window. It
// shows the property cascade, the geometry tools, the editors and the
// "System Logs" area, where every reported failure appears.
#include <QLabel>
#include <string>
#include <vector>

#include "zarto/sys/util/LifeToken.h"
#include "zartofx/app/act/FX_AppTextArea.h"
#include "zartofx/app/core/FX_AbsAppDialog.h"
#include "zartofx/app/core/FxOwned.h"
#include "zartofx/uiBuild/ZartoConsole/ConsoleLoggerFX.h"

namespace zarto::io::settings {
class ZartoSettings;
}

namespace zartofx::uiBuild::ZartoConsole {

class ZartoConsoleFX2 : public app::core::FX_AbsAppDialog {
public:
    static constexpr int comboWidth = 86;
    static constexpr int firstColumnWidth = 240;
    static constexpr int columnGap = 15;

    // At (x, y), width + 135 wide and height - 230 high, owned by the main
    // window's window; not shown. From here on its logger is the user's log.
    ZartoConsoleFX2(app::core::FX_AbsAppComposite& mainWindow, QWidget* mainStage, int x, int y, int width, int height);
    ~ZartoConsoleFX2() override;

    // The children refreshed, then the window shown.
    void show();
    void setVisible(bool flag);
    void updateUI() override;
    // The window's current place into the console's stored x and y.
    void updateZartoSettings(zarto::io::settings::ZartoSettings& settings) const;

    // Appends the text and the line end; on the UI thread only.
    void appendLog(std::string_view line);
    app::act::FX_AppTextArea& logArea() { return *logArea_; }
    QWidget& rootPane() const { return *rootPane_.get(); }
    ConsoleLoggerFX& logger() { return logger_; }
    // The headings and row labels, in the order they were placed.
    const std::vector<QLabel*>& labels() const { return labels_; }
    // For a task posted from another thread: whether the console still exists.
    zarto::sys::util::LifeWatch watch() const { return life_.watch(); }

private:
    void placeLabels();

    app::core::FxOwned<QWidget> rootPane_;
    zarto::doc::core::Ref<app::act::FX_AppTextArea> logArea_;
    std::vector<QLabel*> labels_;  // children of the root pane
    ConsoleLoggerFX logger_;
    zarto::sys::util::AbsLogger* previousLogger_ = nullptr;
    zarto::sys::util::LifeToken life_;
};

}  // namespace zartofx::uiBuild::ZartoConsole
