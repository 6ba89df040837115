#pragma once
// Stand-ins for the toolkit-side tests: a main window that counts its
// refreshes and holds the window lock, a facade that records its calls, and
// commands that write into one journal.
#include <QWidget>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/core/FX_AbsAppComposite.h"
#include "zartofx/app/core/FxOwned.h"

namespace zartofx::test {

// A QApplication for the whole test program, made on first use.
void ensureQtApp();

using Journal = std::vector<std::string>;

class FakeActions : public zarto::app::inter::UserActions_I {
public:
    bool open = true;
    Journal calls;
    bool bookOpen() const override { return open; }
    bool atLeastOneCellSelected() const override { return false; }
    bool atLeastOneParagSelected() const override { return false; }
    bool atLeastOneSpanSelected() const override { return false; }
    bool atLeastOnePartSelected() const override { return false; }
    bool atLeastOnePageSelected() const override { return false; }
    void scroll(int32_t value, int32_t axisCode) override;
    void scrollContinue(int32_t value, int32_t axisCode) override;
    void pointRelativeEditorApplyPressed(bool keep, double dx, double dy) override;

    // The console's geometry commands journal their name; its queries note
    // their name in `asked` and answer true when it is in `yes`.
    mutable Journal asked;
    std::set<std::string> yes;
#define ZARTO_FAKE_CALL(n) \
    void n() override { calls.emplace_back(#n); }
#define ZARTO_FAKE_QUERY(n) \
    bool n() const override { return ask(#n); }
    ZARTO_FAKE_CALL(graphAlignLeftButton)
    ZARTO_FAKE_CALL(graphAlignRightButton)
    ZARTO_FAKE_CALL(graphAlignTopButton)
    ZARTO_FAKE_CALL(graphAlignBottomButton)
    ZARTO_FAKE_CALL(graphAlignXCenterButton)
    ZARTO_FAKE_CALL(graphAlignYCenterButton)
    ZARTO_FAKE_CALL(graphStackLeftButton)
    ZARTO_FAKE_CALL(graphStackRightButton)
    ZARTO_FAKE_CALL(graphStackTopButton)
    ZARTO_FAKE_CALL(graphStackBottomButton)
    ZARTO_FAKE_CALL(equalWidthButton)
    ZARTO_FAKE_CALL(equalHeightButton)
    ZARTO_FAKE_CALL(cinchButtonX)
    ZARTO_FAKE_CALL(cinchButtonX2)
    ZARTO_FAKE_CALL(cinchButtonY)
    ZARTO_FAKE_CALL(cinchButtonY2)
    ZARTO_FAKE_CALL(bringToFrontAction)
    ZARTO_FAKE_CALL(pushToBackAction)
    ZARTO_FAKE_CALL(groupAction)
    ZARTO_FAKE_CALL(ungroupAction)
    ZARTO_FAKE_QUERY(canPerformGeometry)
    ZARTO_FAKE_QUERY(canCinchX)
    ZARTO_FAKE_QUERY(canCinchY)
    ZARTO_FAKE_QUERY(canBringToFront)
    ZARTO_FAKE_QUERY(canPushToBack)
    ZARTO_FAKE_QUERY(canGroup)
    ZARTO_FAKE_QUERY(canUngroup)
    ZARTO_FAKE_QUERY(canRadio)
#undef ZARTO_FAKE_CALL
#undef ZARTO_FAKE_QUERY

    // The point editors read the point; the name editor reads and renames.
    double pointX = 0.0, pointY = 0.0;
    std::optional<std::string> name;
    double xPointValue() const override { return pointX; }
    double yPointValue() const override { return pointY; }
    void pointAbsoluteEditorApplyPressed(bool keep, double x, double y) override;
    std::optional<std::string> nameOfSelection() const override { return name; }
    void nameEnterPressed(const std::string& text) override;

private:
    bool ask(const char* query) const {
        asked.emplace_back(query);
        return yes.count(query) > 0;
    }
};

class FakeMainWindow : public app::core::FX_AbsAppComposite, public zarto::app::inter::AppMainWindow_I {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;

    Journal* journal = nullptr;
    int refreshes = 0;
    FakeActions actions;
    QWidget* stage() const { return stage_.get(); }

    bool outline() const override { return false; }
    bool preserve = false;
    bool preserveWidthHeight() const override { return preserve; }
    void setPreserveWidthHeight(bool on) override { preserve = on; }
    bool bookOpen() const override { return actions.open; }
    zarto::app::inter::UserActions_I* userActions() const override { return const_cast<FakeActions*>(&actions); }
    std::recursive_mutex* uiLock() const override { return &lock_; }
    // Refreshes every child under the window's lock.
    void updateUI() override;
    zarto::app::inter::AppMainWindow_I* win() const override { return const_cast<FakeMainWindow*>(this); }
    QWidget* fxNode() const override { return stage_.get(); }
    // Whether another thread could take the window lock now.
    bool lockIsFree() const;

private:
    mutable std::recursive_mutex lock_;
    app::core::FxOwned<QWidget> stage_;
};

// A command that journals its work and its refresh; its enabled rule is a
// flag the test sets.
class JournalCommand : public app::act::FX_AbsButtonAction {
public:
    JournalCommand(FakeMainWindow& w, const std::string& name, bool withMenuItem, Journal& j)
        : FX_AbsButtonAction(&w, name, {}, 1, "tip " + name), journal_(j) {
        if (withMenuItem) makeMenuItem();
    }
    bool enabledRule = true;
    bool throws = false;
    void myActionPerformed(QObject*) override {
        journal_.push_back(label() + " work");
        if (throws) throw std::runtime_error("broken " + label());
    }
    void updateUI() override {
        journal_.push_back(label() + " refresh");
        setEnabled(enabledRule);
    }

private:
    Journal& journal_;
};

}  // namespace zartofx::test
