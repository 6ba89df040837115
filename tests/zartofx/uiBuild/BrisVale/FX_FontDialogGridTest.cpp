// The font dialog against a facade that records and a font manager whose
// four sources name the test's fonts: the lists per level, the current-font
// field, and which name a click, a double click, OK and Cancel apply.
#include "zartofx/uiBuild/BrisVale/FX_FontDialogGrid.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <map>

#include <gtest/gtest.h>

#include "support/FakeToolkit.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zartofx/support/StyleFakes.h"

namespace zartofx::uiBuild::BrisVale {
namespace {

using test::Journal;
using test::name;
using test::setOf;
using test::unset;
using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using Source = zarto::sys::central::AbsFontManager::NameSource;
using Strings = std::vector<std::string>;

// Names in an order no sorting gives, so the lists must keep it.
const std::map<Source, Strings> names = {
    {Source::Embedded, {"Zeta Sans", "Alpha Serif"}},
    {Source::UserSupplied, {}},
    {Source::Packaged, {"Tinos", "Cousine Bold", "Arimo"}},
    {Source::NativeOS, {"DejaVu Sans"}},
};

// The lookup uses at(), which throws for a source missing from the table. Each source the dialog
// asks for therefore needs a row in names, even an empty one like UserSupplied's.
class NamedFontManager : public zarto::test::FakeFontManager {
public:
    std::vector<std::string> fontNames(NameSource source) const override { return names.at(source); }
};

// The package is built from this factory, and that is how the test's names reach the dialog's
// lists without any real font being read.
class NamedFonts : public zarto::test::FakeToolkitFactory {
public:
    std::unique_ptr<zarto::sys::central::AbsFontManager> newFontManager() override {
        return std::make_unique<NamedFontManager>();
    }
};

class FontDialogTest : public ::testing::Test {
protected:
    // The Qt application has to exist before the dialog, since no QWidget can be made without one.
    // The package is handed to the window before the dialog is made over that window.
    void SetUp() override {
        test::ensureQtApp();
        pack = zarto::doc::core::CorePackage::brandNew(fonts);
        window.style.pack = pack.get();
        dialog = makeRef<FX_FontDialogGrid>(window, 200, 200, 1);
    }
    void TearDown() override { window.style.pack = nullptr; }

    // The level comes first because the refresh fills the lists and the current-font field for the
    // level then set. Running the events afterwards lets Qt show and lay out the lists, so that
    // click() can ask where an entry stands.
    void open(int level) {
        dialog->level(level);
        dialog->updateUI();
        dialog->setVisible(true);
        QCoreApplication::processEvents();
    }
    // A press on the entry, and a double click's second press when asked.
    static void click(FX_AbsFontDialogList& list, const std::string& text, bool twice = false) {
        // The text must match exactly one entry. The ASSERT leaves only this helper on a failure;
        // the calling test goes on without the click.
        QListWidget* l = list.list();
        const auto found = l->findItems(QString::fromStdString(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        // visualItemRect() answers in the viewport's coordinates, so the events go to the viewport
        // and not to the list widget itself.
        const QPoint at = l->visualItemRect(found[0]).center();
        // A single click stops after the press, and no release is ever sent, so the press alone
        // must choose the name. sendEvent() delivers at once, which lets the caller check the
        // result without running the event loop.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(type, at, l->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(l->viewport(), &e);
            if (!twice) break;
        }
    }

    // Members are destroyed in reverse order: the dialog goes before its window, and the factory
    // the package was made from goes last.
    NamedFonts fonts;
    Ref<zarto::doc::core::CorePackage> pack;
    test::StyleWindow window;
    Ref<FX_FontDialogGrid> dialog;
};

TEST_F(FontDialogTest, IsAHiddenModelessWindowOfTheMainWindowAtItsPlace) {
    QWidget* w = dialog->window();
    EXPECT_EQ(w->windowTitle().toStdString(), "Brisvale Font Console");
    EXPECT_EQ(w->pos(), QPoint(200, 200));
    EXPECT_EQ(w->size(), QSize(1000, 800));
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_EQ(w->parentWidget(), window.stage());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialog->embeddedList().list()->count(), 0);  // empty until the first refresh
    // The ids run on without a gap in the order packaged, native, embedded, user-supplied, OK,
    // Cancel, current-font field.
    const std::vector<int> ids = {dialog->packagedList().eventId(),    dialog->nativeList().eventId(),
                                  dialog->embeddedList().eventId(),    dialog->userSuppliedList().eventId(),
                                  dialog->okButton().eventId(),        dialog->cancelButton().eventId(),
                                  dialog->currentFontField().eventId()};
    EXPECT_EQ(ids, (std::vector<int>{501, 502, 503, 504, 505, 506, 507}));
}

TEST_F(FontDialogTest, EachListHoldsItsSourcesNamesWithInheritFirstBelowTheBookLevel) {
    // The lambda reads the four lists anew at each call, so the same one serves every level and
    // both checks without a package.
    const auto lists = [&] {
        return std::map<Source, Strings>{{Source::Embedded, dialog->embeddedList().entries()},
                                         {Source::UserSupplied, dialog->userSuppliedList().entries()},
                                         {Source::Packaged, dialog->packagedList().entries()},
                                         {Source::NativeOS, dialog->nativeList().entries()}};
    };
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        open(level);
        // A fresh copy per level keeps the inserted entry from piling up. At level 2 Embedded
        // becomes INHERIT, Zeta Sans, Alpha Serif, and the empty UserSupplied becomes INHERIT
        // alone.
        std::map<Source, Strings> want = names;
        if (level != 1)
            for (auto& [source, list] : want) list.insert(list.begin(), "INHERIT");
        EXPECT_EQ(lists(), want);
        EXPECT_EQ(dialog->packagedList().list()->currentItem(), nullptr);
    }
    // No package: no names, and "INHERIT" alone below the book level.
    window.style.pack = nullptr;
    // The lists still hold level 4's names here, so this also shows that a refresh drops old
    // entries rather than adding to them.
    open(2);
    for (const auto& [source, list] : lists()) EXPECT_EQ(list, Strings{"INHERIT"});
    open(1);
    for (const auto& [source, list] : lists()) EXPECT_TRUE(list.empty());
}

TEST_F(FontDialogTest, TheCurrentFontFieldShowsTheLevelsNameAndKeepsItWhileOpen) {
    struct Row {
        zarto::doc::core::StyleValuesSet set;
        std::string shown;
    };
    // One name shows as itself, one unset value as INHERIT, two differing names as MIX and an
    // empty set as six blanks. The blank row must stay last, because the check after the loop
    // expects its text.
    const std::vector<Row> rows = {
        {setOf({name("Tinos")}), "Tinos"},
        {setOf({unset()}), "INHERIT"},
        {setOf({name("Tinos"), name("Arimo")}), "MIX"},
        {setOf({}), "      "},
    };
    for (const Row& r : rows) {
        window.style.put("fontNameSet", 4, r.set);
        open(4);
        EXPECT_EQ(dialog->currentFontField().text(), r.shown);
    }
    // The selection changes while the dialog is open: the field stays.
    window.style.put("fontNameSet", 4, setOf({name("Arimo")}));
    // Only pending events run here, without updateUI(), so the field may not follow the new Arimo
    // by itself.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->currentFontField().text(), "      ");
}

TEST_F(FontDialogTest, TheLastNameClickedInAnyListIsAppliedAtTheLevel) {
    open(3);
    dialog->okButton().fxButton()->click();  // nothing chosen yet: stays open
    EXPECT_TRUE(window.style.calls.empty());
    EXPECT_TRUE(dialog->isVisible());

    click(dialog->packagedList(), "Cousine Bold");
    click(dialog->nativeList(), "DejaVu Sans");
    EXPECT_TRUE(dialog->isVisible());
    dialog->okButton().fxButton()->click();
    // The four lists share one choice: the later click in the native list replaces Cousine Bold
    // from the packaged list, and a single call is recorded.
    EXPECT_EQ(window.style.calls, Journal{"fontNameAction DejaVu Sans 3"});
    EXPECT_FALSE(dialog->isVisible());

    // "INHERIT" applies the unset name.
    window.style.calls.clear();
    open(2);
    click(dialog->embeddedList(), "INHERIT");
    dialog->okButton().fxButton()->click();
    EXPECT_EQ(window.style.calls, Journal{"fontNameAction X 2"});

    // A double click applies and hides at once.
    window.style.calls.clear();
    open(4);
    click(dialog->packagedList(), "Tinos", true);
    // Two events were sent but one call is recorded: the first press only chooses, and the second
    // applies the name and hides the dialog without OK.
    EXPECT_EQ(window.style.calls, Journal{"fontNameAction Tinos 4"});
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FontDialogTest, CancelAppliesNothingButTheChosenNameOutlivesIt) {
    open(2);
    click(dialog->embeddedList(), "Alpha Serif");
    dialog->cancelButton().fxButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(window.style.calls.empty());
    // The name was chosen at level 2 but is applied at level 3, so the level counts when OK is
    // pressed, not when the name is clicked. The refresh in open() must leave the choice alone.
    open(3);
    dialog->okButton().fxButton()->click();
    EXPECT_EQ(window.style.calls, Journal{"fontNameAction Alpha Serif 3"});

    // With no book open OK only hides the dialog.
    window.style.calls.clear();
    // Alpha Serif is still chosen, so OK has a name at hand and it is the missing book that stops
    // the call. With a book but no choice, OK leaves the dialog open instead.
    window.style.book = false;
    open(3);
    dialog->okButton().fxButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(window.style.calls.empty());
}

}  // namespace
}  // namespace zartofx::uiBuild::BrisVale
