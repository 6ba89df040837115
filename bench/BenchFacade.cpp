/*
 * Hands out, through the interface alone, an object whose answers are a constant false or a member
 * that stays true, so that asking it costs the virtual call and little else.
 */
#include "BenchFacade.h"

namespace zarto::bench {

namespace {

class FreeQueries : public app::inter::UserActions_I {
public:
    bool bookOpen() const override { return open_; }
    bool atLeastOneCellSelected() const override { return false; }
    bool atLeastOneParagSelected() const override { return false; }
    bool atLeastOneSpanSelected() const override { return false; }
    bool atLeastOnePartSelected() const override { return open_; }
    bool atLeastOnePageSelected() const override { return false; }

private:
    bool open_ = true;
};

}  // namespace

std::unique_ptr<app::inter::UserActions_I> freeQueryFacade() { return std::make_unique<FreeQueries>(); }

}  // namespace zarto::bench
