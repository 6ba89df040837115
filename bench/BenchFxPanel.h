#pragma once
// A real book panel of the toolkit for a book, its tab shown at a canvas of
// the given size, the page view at zoom 1 with its pages loaded: the scene of
// the benchmarks that time a gesture to the painted backing image.
#include <QCoreApplication>
#include <QWidget>

#include "zarto/app/core/AbsBookView.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zartofx/app/act/FX_AppScrollBar.h"
#include "zartofx/app/core/FX_AppBookPanel.h"

namespace zarto::bench {

inline doc::core::Ref<zartofx::app::core::FX_AppBookPanel> showPanelAtZoomOne(app::inter::AppMainWindow_I& window,
                                                                              doc::core::CoreBook& book, int canvasW,
                                                                              int canvasH) {
    auto panel =
        zartofx::app::core::FX_AppBookPanel::newBookPanelFor(&window, doc::core::Ref<doc::core::CoreBook>(&book));
    panel->setView(1);
    QWidget* tab = panel->tab();
    tab->resize(canvasW + panel->scrollBarY()->fxNode()->sizeHint().width(),
                canvasH + panel->scrollBarX()->fxNode()->sizeHint().height());
    tab->show();
    QCoreApplication::processEvents();
    auto* a = panel->activeAdapter();
    a->transform().zoom = 1.0;
    a->view()->loadPages();
    a->setView_XY_WH_Value();
    a->updateScrollBars();
    return panel;
}

}  // namespace zarto::bench
