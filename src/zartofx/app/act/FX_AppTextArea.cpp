/*
 * Builds the read-only log area; `fxNode` gives null, so the widget is reached through
 * `textArea()`.
 */
#include "zartofx/app/act/FX_AppTextArea.h"

namespace zartofx::app::act {

FX_AppTextArea::FX_AppTextArea(zarto::app::inter::AppMainWindow_I* owner, int eventId)
    : FX_AbsAction(owner, "System Logs", {}, eventId, " System Logs"), textArea_(new QPlainTextEdit) {
    textArea_->setReadOnly(true);
    textArea_->setToolTip(" System Logs");
}

}  // namespace zartofx::app::act
