// The formula parser and its evaluation over names that refer to each other.
// The input's lines are the formulas of the names "na", "nb", "nc" and "nd"
// (in that order, held as a check box holds its formula), then the formula
// under test. The oracle: a name evaluates as its formula does (the same
// value, or a failure of the same kind; a cycle fails as circular either
// way), a formula parsed once and shared evaluates as one parsed afresh, a
// formula of one expression (its groups closed) in parentheses as the
// formula, and every evaluation is the same
// when repeated. Only nesting too deep for the language is let differ, since
// a name adds a level.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "support/FormulaHolders.h"
#include "zarto/doc/core/value/DataType.h"
#include "zarto/doc/exp/FormulaError.h"
#include "zarto/doc/exp/Parser.h"

namespace {

using zarto::doc::core::DataType;
using zarto::doc::core::Ref;
using zarto::doc::exp::FormulaError;
using zarto::doc::exp::Parser;
namespace fz = zarto::fuzz;

// A value as kind and text, or the kind of the failure.
struct Outcome {
    bool failed = false;
    FormulaError::Kind kind{};
    std::string value;
    bool operator==(const Outcome&) const = default;
    std::string show() const { return failed ? "failure " + std::to_string(static_cast<int>(kind)) : "value " + value; }
};

template <class Evaluate>
Outcome outcome(Evaluate evaluate) {
    try {
        Ref<DataType> v = evaluate();
        if (!v) fz::fail("an evaluation gives no value");
        return {false, {}, std::string(v->shortName()) + ":" + v->string()};
    } catch (const FormulaError& e) {
        return {true, e.kind(), {}};
    }
}

Outcome fresh(const std::string& text, zarto::doc::core::CorePackage& package) {
    return outcome([&] {
        Parser p(text, &package);
        p.parse();
        return p.eval();
    });
}

Outcome shared(const std::string& text, zarto::doc::core::CorePackage& package) {
    return outcome([&] {
        Parser p(Parser::parseShared(text), &package);
        p.parse();
        return p.eval();
    });
}

bool tooDeep(const Outcome& o) { return o.failed && o.kind == FormulaError::Kind::TooDeep; }

void expectSame(const Outcome& got, const Outcome& want, const char* what, const std::string& text) {
    if (tooDeep(got) || tooDeep(want)) return;
    if (got != want) fz::fail(what, got.show() + "  for  " + text, want.show());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    fz::quietLogger().clear();
    std::vector<std::string> lines;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (lines.size() < 4) {
        const size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) break;
        lines.emplace_back(rest.substr(0, nl));
        rest.remove_prefix(nl + 1);
    }
    const std::string formula(rest);
    static const char* const kNames[] = {"na", "nb", "nc", "nd"};

    zarto::test::FormulaPackage package;
    for (size_t i = 0; i < lines.size(); ++i) package.formula(kNames[i], lines[i]);

    const Outcome f = fresh(formula, package.package());
    expectSame(fresh(formula, package.package()), f, "a formula evaluates otherwise the second time", formula);
    expectSame(shared(formula, package.package()), f, "a shared formula evaluates otherwise", formula);
    // A formula folded into one expression (trailing units are ignored, so
    // only then) whose groups all close evaluates in parentheses as it does
    // bare (an unclosed group at the end is forgiven; inside one it is not).
    const auto parsed = Parser::parseShared(formula);
    const bool single =
        !parsed->failure && parsed->first && parsed->first->next() && parsed->first->next()->next() == parsed->last;
    int open = 0;
    bool balanced = true;
    for (char c : formula) {
        open += c == '(' ? 1 : c == ')' ? -1 : 0;
        balanced = balanced && open >= 0;
    }
    balanced = balanced && open == 0;
    if (!f.failed && single && balanced)
        expectSame(fresh("(" + formula + ")", package.package()), f, "a formula in parentheses", formula);

    for (size_t i = 0; i < lines.size(); ++i) {
        const Outcome byName = fresh(kNames[i], package.package());
        expectSame(byName, fresh(lines[i], package.package()), "a name evaluates otherwise than its formula",
                   std::string(kNames[i]) + " = " + lines[i]);
    }
    fz::quietLogger().clear();
    return 0;
}
