/*
 * Checks that a tab's text form follows its label, also after a rename, and that Qt's tab pane
 * takes such tabs as pages, finds them by pointer and keeps a UTF-8 label intact.
 */
#include "zartofx/sys/fx/FX_Tab.h"

#include <gtest/gtest.h>

#include <QTabWidget>

#include "zartofx/support/FxFakes.h"

using zartofx::sys::fx::FX_Tab;

TEST(FX_Tab, TextFormIsTheLabelAndATabPaneFindsItsTabs) {
    zartofx::test::ensureQtApp();
    QTabWidget pane;
    auto* first = new FX_Tab("Book One");
    auto* second = new FX_Tab("Cover \xC3\xA9");
    pane.addTab(first, QString::fromStdString(first->label()));
    pane.addTab(second, QString::fromStdString(second->label()));
    EXPECT_EQ(first->toString(), "Book One");
    EXPECT_EQ(pane.indexOf(second), 1);
    EXPECT_EQ(pane.tabText(1).toStdString(), second->toString());
    second->label("Renamed");
    EXPECT_EQ(second->toString(), "Renamed");
}
