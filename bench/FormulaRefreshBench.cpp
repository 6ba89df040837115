// Changing one named value: the package refreshes the holders whose formulas
// name it. With 10 dependants among 100 or 10,000 holders the time must
// follow the dependants, not the package; the reference does the same 10
// refreshes straight from a plain list, and the full scan asks every holder
// as a registry without an index would.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/value/Double.h"
#include "zarto/doc/core/value/Expression.h"
#include "zarto/doc/exp/Parser.h"

using namespace zarto::doc::core;
using zarto::doc::exp::FormulaError;
using zarto::doc::exp::Parser;

namespace {

// A check box or expression field: its refresh asks its formula whether it
// depends on the changed name, repaints (counted) and hands its name on.
class Holder : public DocComposite, public ValueHolder {
public:
    Holder(std::string name, Ref<DataType> value) : name_(std::move(name)), value_(std::move(value)) {
        value_->parent(this);
    }
    int64_t repaints = 0;

    bool hasName() const override { return !name_.empty(); }
    std::string name() const override { return name_; }
    Ref<DataType> value() const override { return value_; }
    void propagateDown(const std::string& changed) override { refresh(pack(), changed); }
    void refresh(CorePackage* package, const std::string& changed) {
        if (changed == name_ || !value_->isExpression()) return;
        Parser parser(static_cast<const Expression&>(*value_).parsed(), package);
        try {
            parser.parse();
            if (!parser.dependsOn(changed)) return;
        } catch (const FormulaError&) {
            return;
        }
        ++repaints;
        if (hasName() && package) package->propagateDown(name_);
    }
    Ref<CoreComponent> newClone() const override { return nullptr; }

private:
    std::string name_;
    Ref<DataType> value_;
};

constexpr int kDependants = 10;

// Built by appending: GCC 12 warns falsely about "text" + std::string at -O3.
std::string joined(const char* head, int64_t n, const char* tail = "") {
    std::string s(head);
    s += std::to_string(n);
    s += tail;
    return s;
}

// `holders` holders: the value "a", ten formulas naming it, and formulas of
// other names (each naming the plain value before it) for the rest.
struct Document {
    Ref<CorePackage> package = makeRef<CorePackage>();
    Ref<CoreBook> book = CoreBook::brandNew();
    std::vector<Ref<Holder>> holders;
    Holder* a = nullptr;
    std::vector<Holder*> dependants;

    explicit Document(int64_t count) {
        package->add(book);
        a = add("a", makeRef<Double>(1.0));
        for (int i = 0; i < kDependants; ++i)
            dependants.push_back(add(joined("d", i), makeRef<Expression>(joined("a*2+", i))));
        for (int64_t i = static_cast<int64_t>(holders.size()); i < count; ++i) {
            if (i % 2 == 0)
                add(joined("v", i), makeRef<Double>(static_cast<double>(i)));
            else
                add(joined("f", i), makeRef<Expression>(joined("v", i - 1, "*3+1")));
        }
    }
    Holder* add(std::string name, Ref<DataType> value) {
        holders.push_back(makeRef<Holder>(std::move(name), std::move(value)));
        Holder* h = holders.back().get();
        h->setParentLink(book.get());
        package->addNamed(*h);
        if (h->holdsExpression()) package->registry().addExpression(h);
        return h;
    }
    int64_t repaints() const {
        int64_t n = 0;
        for (Holder* d : dependants) n += d->repaints;
        return n;
    }
};

void report(benchmark::State& state, const Document& doc) {
    state.counters["holders"] = static_cast<double>(doc.holders.size());
    state.counters["repaints/change"] =
        benchmark::Counter(static_cast<double>(doc.repaints()), benchmark::Counter::kAvgIterations);
}

// The change as the package hands it on (a cell's text was edited).
void BM_ChangeOneName(benchmark::State& state) {
    Document doc(state.range(0));
    for (auto _ : state) doc.package->propagateDown("a");
    report(state, doc);
}
BENCHMARK(BM_ChangeOneName)->Arg(100)->Arg(10000);

// The change as a check box makes it: out of the names, back in, refreshed.
void BM_ChangeOneName_ReRegister(benchmark::State& state) {
    Document doc(state.range(0));
    for (auto _ : state) {
        doc.package->removeNamed(*doc.a);
        doc.package->addNamed(*doc.a);
    }
    report(state, doc);
}
BENCHMARK(BM_ChangeOneName_ReRegister)->Arg(100)->Arg(10000);

// Reference: the ten refreshes from a plain list, no registry in between.
void BM_ChangeOneName_Reference(benchmark::State& state) {
    Document doc(state.range(0));
    for (auto _ : state)
        for (Holder* d : doc.dependants) d->refresh(doc.package.get(), "a");
    report(state, doc);
}
BENCHMARK(BM_ChangeOneName_Reference)->Arg(100)->Arg(10000);

// Without the index: every formula holder is asked whether it depends.
void BM_ChangeOneName_ScanAll(benchmark::State& state) {
    Document doc(state.range(0));
    const std::vector<ValueHolder*> all = doc.package->registry().expressions();
    for (auto _ : state)
        for (ValueHolder* h : all) static_cast<Holder*>(h)->refresh(doc.package.get(), "a");
    report(state, doc);
}
BENCHMARK(BM_ChangeOneName_ScanAll)->Arg(100)->Arg(10000);

// Evaluating a formula: over its kept tree, and parsed anew as a parser made
// for each use would.
void BM_EvaluateFormula(benchmark::State& state) {
    Document doc(100);
    Ref<DataType> f = doc.dependants.front()->value();
    for (auto _ : state) benchmark::DoNotOptimize(f->number());
}
BENCHMARK(BM_EvaluateFormula);

void BM_EvaluateFormula_ParsedEachTime(benchmark::State& state) {
    Document doc(100);
    const std::string text = doc.dependants.front()->value()->rawString();
    for (auto _ : state) {
        Parser parser(text, doc.package.get());
        parser.parse();
        benchmark::DoNotOptimize(parser.eval()->number());
    }
}
BENCHMARK(BM_EvaluateFormula_ParsedEachTime);

}  // namespace
