#pragma once
// Two enabling predicates that must both hold; the second is asked only when
// the first holds (it may assume what the first established, such as an open
// book).
#include <memory>

#include "zarto/doc/exec/AbsExec.h"

namespace zarto::doc::exec {

class ExecAnd final : public AbsPredicateExec {
public:
    // Both predicates must be present; the pair owns them.
    ExecAnd(std::unique_ptr<const AbsPredicateExec> first, std::unique_ptr<const AbsPredicateExec> second)
        : ownedFirst_(std::move(first)),
          ownedSecond_(std::move(second)),
          first_(ownedFirst_.get()),
          second_(ownedSecond_.get()) {}
    // Predicates shared with other pairs (one "book open" under every row of
    // a window); both must outlive the pair.
    ExecAnd(const AbsPredicateExec& first, const AbsPredicateExec& second) : first_(&first), second_(&second) {}

    bool exec() const override { return first_->exec() && second_->exec(); }

    const AbsPredicateExec& first() const { return *first_; }
    const AbsPredicateExec& second() const { return *second_; }

private:
    std::unique_ptr<const AbsPredicateExec> ownedFirst_;
    std::unique_ptr<const AbsPredicateExec> ownedSecond_;
    const AbsPredicateExec* first_;
    const AbsPredicateExec* second_;
};

}  // namespace zarto::doc::exec
