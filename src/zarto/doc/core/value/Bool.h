#pragma once
#include "zarto/doc/core/value/DataType.h"

namespace zarto::doc::core {

// A truth value, held as the code 22 (true) or 11 (false).
class Bool : public DataType {
public:
    static constexpr int32_t TRUE_CODE = 22;
    static constexpr int32_t FALSE_CODE = 11;

    // The shared instances that check boxes, readers and the logical operators hand out.
    static const Ref<Bool>& TRUE();
    static const Ref<Bool>& FALSE();

    explicit Bool(bool truth = false) : code_(truth ? TRUE_CODE : FALSE_CODE) {}
    int32_t code() const { return code_; }

    bool bool_() const override { return code_ == TRUE_CODE; }
    // Same code.
    bool equals(const DataType& other) const override;
    int32_t hashCode() const override { return code_; }
    // "true" or "false", so that a field whose formula is a truth value shows
    // and stores a text.
    std::string string() const override { return bool_() ? "true" : "false"; }
    std::string_view shortName() const override { return "Bool"; }
    void printMid(sys::util::TabbedStream& s) const override { s.write(bool_() ? "<True>" : "<False>"); }
    // The shared instances belong to no holder.
    void parent(Node* p) override;
    using DataType::parent;
    Ref<CoreComponent> newClone() const override { return makeRef<Bool>(); }
    void setCloneValues(const CoreComponent& source) override;

private:
    struct Shared {};
    Bool(bool truth, Shared) : code_(truth ? TRUE_CODE : FALSE_CODE), shared_(true) {}

    int32_t code_;
    bool shared_ = false;
};

}  // namespace zarto::doc::core
