#pragma once
// The console's geometry buttons: eighteen commands that arrange the
// selected parts (align, stack, equal size, cinch, front and back), each one
// call of the facade, enabled by one of its queries while a package is
// open; the "Preserve Width and Height" toggle, always enabled and showing
// no state; and the grouping buttons the console does not place.
#include "zarto/app/inter/UserActions_I.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"

namespace zartofx::uiBuild::ZartoConsole {

class FX_AbsGeometryAction : public app::act::FX_AbsButtonAction {
public:
    using Call = void (zarto::app::inter::UserActions_I::*)();
    using Query = bool (zarto::app::inter::UserActions_I::*)() const;

    // The command once, on the owner's facade.
    void myActionPerformed(QObject* event) override;
    // Off while no package is open, without asking the facade (it finds the
    // tip through the active book view, and there is none); else the query.
    void updateUI() override;

protected:
    FX_AbsGeometryAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& name, const char* iconFile,
                         int eventId, const std::string& tooltip, Call call, Query query);

private:
    zarto::app::inter::UserActions_I* ua() const;

    Call call_;
    Query query_;
};

#define ZARTO_GEOMETRY_ACTION(Name)                                  \
    class Name final : public FX_AbsGeometryAction {                 \
    public:                                                          \
        explicit Name(zarto::app::inter::AppMainWindow_I* owner);    \
        std::string_view tinyName() const override { return #Name; } \
    }
ZARTO_GEOMETRY_ACTION(FX_LeftAlignAction);
ZARTO_GEOMETRY_ACTION(FX_HorzCenterAction);
ZARTO_GEOMETRY_ACTION(FX_RightAlignAction);
ZARTO_GEOMETRY_ACTION(FX_TopAlignAction);
ZARTO_GEOMETRY_ACTION(FX_VertAlignAction);
ZARTO_GEOMETRY_ACTION(FX_BottomAlignAction);
ZARTO_GEOMETRY_ACTION(FX_StackLeftAction);
ZARTO_GEOMETRY_ACTION(FX_StackRightAction);
ZARTO_GEOMETRY_ACTION(FX_StackTopAction);
ZARTO_GEOMETRY_ACTION(FX_StackBottomAction);
ZARTO_GEOMETRY_ACTION(FX_EqualWidthAction);
ZARTO_GEOMETRY_ACTION(FX_EqualHeightAction);
ZARTO_GEOMETRY_ACTION(FX_CinchXAction);
ZARTO_GEOMETRY_ACTION(FX_CinchYAction);
ZARTO_GEOMETRY_ACTION(FX_CinchX2Action);
ZARTO_GEOMETRY_ACTION(FX_CinchY2Action);
ZARTO_GEOMETRY_ACTION(FX_BringToFrontAction);
ZARTO_GEOMETRY_ACTION(FX_PushToBackAction);
// Grouping: off until the marquee groups through the console.
ZARTO_GEOMETRY_ACTION(FX_GroupAction);
ZARTO_GEOMETRY_ACTION(FX_UngroupAction);
#undef ZARTO_GEOMETRY_ACTION

// A press only asks for the current tip; enabled by its radio query.
class FX_RadioAction final : public app::act::FX_AbsButtonAction {
public:
    explicit FX_RadioAction(zarto::app::inter::AppMainWindow_I* owner);
    void updateUI() override;
    std::string_view tinyName() const override { return "FX_RadioAction"; }
};

// Flips the owner's preserve-dimensions switch: no document change, never
// disabled, the same look either way.
class FX_PreserveDimensionAction final : public app::act::FX_AbsButtonAction {
public:
    FX_PreserveDimensionAction(zarto::app::inter::AppMainWindow_I* owner, const std::string& text, const char* iconFile,
                               int eventId, const std::string& tooltip);
    void myActionPerformed(QObject* event) override;
    void updateUI() override {}
    std::string_view tinyName() const override { return "FX_PreserveDimensionAction"; }
};

}  // namespace zartofx::uiBuild::ZartoConsole
