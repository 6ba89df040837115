#pragma once
// The enabling predicates about the application's state, answered by the
// user-actions facade. The selection predicates are paired after BookOpenExec
// in an ExecAnd, so they are only asked while a book is open.
#include "zarto/app/inter/UserActions_I.h"
#include "zarto/doc/exec/AbsExec.h"

namespace zarto::app::exec {

class ExecUA : public doc::exec::AbsPredicateExec {
public:
    // The facade outlives every control that asks.
    explicit ExecUA(const inter::UserActions_I& userActions) : userActions_(&userActions) {}

    const inter::UserActions_I& userActions() const { return *userActions_; }

private:
    const inter::UserActions_I* userActions_;  // not owned
};

class BookOpenExec final : public ExecUA {
public:
    using ExecUA::ExecUA;
    bool exec() const override { return userActions().bookOpen(); }
};

class AtLeastOneCellSelectedExec final : public ExecUA {
public:
    using ExecUA::ExecUA;
    bool exec() const override { return userActions().atLeastOneCellSelected(); }
};

class AtLeastOneParagSelectedExec final : public ExecUA {
public:
    using ExecUA::ExecUA;
    bool exec() const override { return userActions().atLeastOneParagSelected(); }
};

class AtLeastOneSpanSelectedExec final : public ExecUA {
public:
    using ExecUA::ExecUA;
    bool exec() const override { return userActions().atLeastOneSpanSelected(); }
};

class AtLeastOnePartSelectedExec final : public ExecUA {
public:
    using ExecUA::ExecUA;
    bool exec() const override { return userActions().atLeastOnePartSelected(); }
};

class AtLeastOnePageSelectedExec final : public ExecUA {
public:
    using ExecUA::ExecUA;
    bool exec() const override { return userActions().atLeastOnePageSelected(); }
};

}  // namespace zarto::app::exec
