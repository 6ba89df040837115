#pragma once
// A user-actions facade whose queries cost nothing, defined in a file of its
// own: the benchmarks reach it only through its interface, as the controls
// reach the core's facade, so the optimiser cannot guess its class and turn
// the queries into inline reads on one side of a comparison only.
#include <memory>

#include "zarto/app/inter/UserActions_I.h"

namespace zarto::bench {

// A new facade answering "a package is open" and "a part is selected".
std::unique_ptr<app::inter::UserActions_I> freeQueryFacade();

}  // namespace zarto::bench
