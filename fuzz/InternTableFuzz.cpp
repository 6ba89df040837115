// The graphic style intern table against a plain model: a list of the styles
// the harness holds, with their values. Interning answers the held style with
// equal values when there is one and a style of its own otherwise, and the
// table holds exactly the distinct styles alive.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "zarto/doc/core/style/GraphStyle.h"

#include "FuzzInput.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Values {
    std::optional<int32_t> fill, line;  // 24-bit colours; the alpha is not part of a style's value
    double thickness = 0, opacity = 0;
    bool operator==(const Values& o) const {
        return fill == o.fill && line == o.line && thickness == o.thickness && opacity == o.opacity;
    }
};

struct Held {
    Ref<const GraphStyle> style;
    Values values;
};

using zarto::fuzz::Input;

const double kNumbers[] = {0.0, -0.0, 1.0, 2.0, 0.5, -88.0, -55.0, 1e300, -1e-300, 7.25, NAN, INFINITY};
const int32_t kColors[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x123456, 0xFEDCBA};

Values readValues(Input& in) {
    Values v;
    const uint8_t f = in.byte(), l = in.byte();
    if (f % 7) v.fill = kColors[f % 6];
    if (l % 7) v.line = kColors[l % 6];
    v.thickness = kNumbers[in.byte() % 12];
    v.opacity = kNumbers[in.byte() % 12];
    return v;
}

std::optional<ZrtColor> color(const std::optional<int32_t>& rgb, uint8_t alpha) {
    if (!rgb) return std::nullopt;
    return ZrtColor((*rgb >> 16) & 0xFF, (*rgb >> 8) & 0xFF, *rgb & 0xFF, alpha);
}

Values valuesOf(const GraphStyle& s) {
    Values v;
    if (s.fillColor()) v.fill = s.fillColor()->argb() & 0xFFFFFF;
    if (s.lineColor()) v.line = s.lineColor()->argb() & 0xFFFFFF;
    v.thickness = s.lineThickness();
    v.opacity = s.opacity();
    return v;
}

// The held style equal to v, if any (NaN equals nothing, as in the style).
const GraphStyle* heldEqual(const std::vector<Held>& held, const Values& v) {
    for (const Held& h : held)
        if (h.values == v) return h.style.get();
    return nullptr;
}

size_t distinct(const std::vector<Held>& held) {
    std::vector<const GraphStyle*> seen;
    for (const Held& h : held) {
        bool known = false;
        for (const GraphStyle* s : seen) known |= s == h.style.get();
        if (!known) seen.push_back(h.style.get());
    }
    return seen.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    Input in(data, size);
    // The built-in styles live for the whole run: they belong to the model too.
    std::vector<Held> held;
    for (const Ref<const GraphStyle>* s :
         {&GraphStyle::nullStyle(), &GraphStyle::frameStyle(), &GraphStyle::clearStyle(), &GraphStyle::defaultStyle()})
        held.push_back({*s, valuesOf(**s)});
    const size_t builtIns = held.size();
    auto& table = GraphStyle::existingStyles();
    const size_t before = table.size() - distinct(held);

    while (in.more()) {
        const uint8_t op = in.byte() % 4;
        if (op == 0 || op == 1) {
            const Values v = readValues(in);
            const uint8_t alpha = in.byte();
            const GraphStyle* expected = heldEqual(held, v);
            Ref<const GraphStyle> got;
            if (op == 0) {
                got = GraphStyle::newGraphStyle(color(v.fill, alpha), color(v.line, alpha), v.thickness, v.opacity);
            } else {
                // A copy rebuilt from serialised data, built on the stack.
                const GraphStyle loose(color(v.fill, alpha), color(v.line, alpha), v.thickness, v.opacity);
                got = refCast<const GraphStyle>(loose.getExistingStyle());
                if (got.get() == &loose) fail("a stack style went into the table");
            }
            if (!got || !got->isRegistered()) fail("interning answered an unregistered style");
            if (expected && got.get() != expected) fail("interning missed the equal style");
            if (!expected) {
                for (const Held& h : held)
                    if (h.style.get() == got.get()) fail("interning answered a style of other values");
            }
            held.push_back({got, v});
        } else if (op == 2 && held.size() > builtIns) {
            const size_t k = builtIns + in.byte() % (held.size() - builtIns);
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(k));
        } else if (op == 3) {
            // Every registered style is found again by a probe of its own values.
            for (const Held& h : held)
                if (h.style->equals(*h.style) && table.find(*h.style) != h.style.get())
                    fail("a registered style is not found");
        }
        if (table.size() != before + distinct(held)) fail("the table does not hold exactly the styles alive");
    }
    held.resize(builtIns);
    if (table.size() != before + distinct(held)) fail("released styles stay in the table");
    return 0;
}
