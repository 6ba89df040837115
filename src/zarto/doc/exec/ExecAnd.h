#pragma once
// Two enabling predicates that must both hold; the second is asked only when
// the first holds (it may assume what the first established, such as an open
// book).
#include <memory>

#include "zarto/doc/exec/AbsExec.h"

namespace zarto::doc::exec {

class ExecAnd final : public AbsPredicateExec {
public:
    // Both predicates must be present.
    ExecAnd(std::unique_ptr<const AbsPredicateExec> first, std::unique_ptr<const AbsPredicateExec> second)
        : first_(std::move(first)), second_(std::move(second)) {}

    bool exec() const override { return first_->exec() && second_->exec(); }

    const AbsPredicateExec& first() const { return *first_; }
    const AbsPredicateExec& second() const { return *second_; }

private:
    std::unique_ptr<const AbsPredicateExec> first_;
    std::unique_ptr<const AbsPredicateExec> second_;
};

}  // namespace zarto::doc::exec
