// The refresh after a command: the window's updateUI over 60 commands with
// menu items, each asking one facade query that costs nothing, against the
// same 60 queries called in a loop. Both sides reach the facade through its
// interface only (it lives in another file, as the core's facade does).
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "BenchApp.h"
#include "BenchFacade.h"
#include "zarto/app/inter/AppMainWindow_I.h"
#include "zarto/app/inter/UserActions_I.h"
#include "zartofx/app/act/FX_AbsButtonAction.h"
#include "zartofx/app/core/FX_AbsAppComposite.h"

namespace {

class Window : public zartofx::app::core::FX_AbsAppComposite, public zarto::app::inter::AppMainWindow_I {
public:
    std::unique_ptr<zarto::app::inter::UserActions_I> actions = zarto::bench::freeQueryFacade();
    bool outline() const override { return false; }
    zarto::app::inter::UserActions_I* userActions() const override { return actions.get(); }
    void updateUI() override { FX_AbsAppComposite::updateUI(); }
    zarto::app::inter::AppMainWindow_I* win() const override { return const_cast<Window*>(this); }
};

class Command : public zartofx::app::act::FX_AbsButtonAction {
public:
    explicit Command(Window& w) : FX_AbsButtonAction(&w, "Delete", {}, 1, "Delete") { makeMenuItem(); }
    void updateUI() override { setEnabled(owner()->userActions()->atLeastOnePartSelected()); }
};

constexpr int kCommands = 60;

void BM_WindowRefreshOf60Commands(benchmark::State& state) {
    zarto::bench::widgetsApp();
    Window w;
    std::vector<zarto::doc::core::Ref<Command>> commands;
    for (int i = 0; i < kCommands; ++i) {
        commands.push_back(zarto::doc::core::makeRef<Command>(w));
        w.add(*commands.back());
    }
    for (auto _ : state) w.updateUI();
}
BENCHMARK(BM_WindowRefreshOf60Commands);

void BM_Reference60Queries(benchmark::State& state) {
    const auto a = zarto::bench::freeQueryFacade();
    zarto::app::inter::UserActions_I* facade = a.get();
    for (auto _ : state) {
        // The facade is reached through its interface, as the commands do.
        benchmark::DoNotOptimize(facade);
        for (int i = 0; i < kCommands; ++i) {
            bool q = facade->atLeastOnePartSelected();
            benchmark::DoNotOptimize(q);
        }
    }
}
BENCHMARK(BM_Reference60Queries);

}  // namespace
