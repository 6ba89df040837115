// Equal text, paragraph and cell styles must hash alike, or interning would
// register two equal styles. (The graphic, book, fill and page size styles
// have such tables next to their other tests.)
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"

using namespace zarto::doc::core;
using zarto::doc::supp::ZrtColor;

namespace {

const ZrtColor kBlue(0, 0, 255, 255);
// Differs from kBlue in alpha alone.
const ZrtColor kBlueFaint(0, 0, 255, 40);
constexpr int32_t kU = TextStyle::NOT_UNDERLINED;
// NaN is not equal even to itself, so two styles built with it never count as equal.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The helpers return the common base type so that one table can hold all three kinds. Name and
// underline are fixed, so only the arguments can make two fragments differ.
Ref<const Style> fragment(const std::optional<ZrtColor>& c, double size, double word, double ch) {
    return FragmentStyle::newFragmentStyle("HashFragment", c, kU, size, word, ch);
}
Ref<const Style> parag(int32_t horz, double size, double line, double word) {
    return ParagStyle::newParagStyle("HashParag", kBlue, kU, horz, size, line, word, 0.0);
}
// The horizontal alignment and the word spacing are fixed. The last argument is the character
// spacing.
Ref<const Style> cell(int32_t vert, double size, double line, double ch) {
    return CellStyle::newCellStyle("HashCell", kBlue, kU, ParagStyle::ALIGN_LEFT, vert, size, line, 0.0, ch);
}

}  // namespace

TEST(TextStyleHash, EqualStylesHashAlikeAndInternToOneObject) {
    struct Case {
        const char* what;
        // Functions, not finished styles, so that each pair is built only when its row runs.
        std::function<Ref<const Style>()> a, b;
        bool equal;
    };
    // The signed zero rows matter because 0.0 equals -0.0 while their bits differ. A hash taken
    // from the raw bits would put two equal styles in different places, and the second would be
    // registered as well.
    const Case cases[] = {
        {"fragment same", [] { return fragment(kBlue, 12, 1, 2); }, [] { return fragment(kBlue, 12, 1, 2); }, true},
        {"fragment signed zeros", [] { return fragment(kBlue, 0.0, 0.0, 0.0); },
         [] { return fragment(kBlue, -0.0, -0.0, -0.0); }, true},
        // A fragment colour counts with its alpha; the hash may still agree.
        {"fragment alpha", [] { return fragment(kBlue, 12, 1, 2); }, [] { return fragment(kBlueFaint, 12, 1, 2); },
         false},
        {"fragment no colour", [] { return fragment(std::nullopt, 12, 1, 2); },
         [] { return fragment(ZrtColor(0, 0, 0, 0), 12, 1, 2); }, false},
        // Sizes a hash truncates alike are still told apart.
        {"fragment close sizes", [] { return fragment(kBlue, 12.2, 1, 2); }, [] { return fragment(kBlue, 12.7, 1, 2); },
         false},
        {"fragment NaN", [] { return fragment(kBlue, kNaN, 1, 2); }, [] { return fragment(kBlue, kNaN, 1, 2); }, false},
        {"parag same", [] { return parag(ParagStyle::ALIGN_RIGHT, 12, 14, 0); },
         [] { return parag(ParagStyle::ALIGN_RIGHT, 12, 14, 0); }, true},
        {"parag signed zeros", [] { return parag(ParagStyle::ALIGN_RIGHT, 0.0, 0.0, 0.0); },
         [] { return parag(ParagStyle::ALIGN_RIGHT, -0.0, -0.0, -0.0); }, true},
        {"parag alignment", [] { return parag(ParagStyle::ALIGN_RIGHT, 12, 14, 0); },
         [] { return parag(ParagStyle::ALIGN_LEFT, 12, 14, 0); }, false},
        {"cell same", [] { return cell(CellStyle::ALIGN_TOP, 12, 14, 1); },
         [] { return cell(CellStyle::ALIGN_TOP, 12, 14, 1); }, true},
        {"cell signed zeros", [] { return cell(CellStyle::ALIGN_TOP, 0.0, 0.0, 0.0); },
         [] { return cell(CellStyle::ALIGN_TOP, -0.0, -0.0, -0.0); }, true},
        {"cell vertical", [] { return cell(CellStyle::ALIGN_TOP, 12, 14, 1); },
         [] { return cell(CellStyle::ALIGN_BOTTOM, 12, 14, 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both styles are held at the same time. If the first were released early, its entry would
        // be gone, and a new style might even reuse its address.
        const Ref<const Style> a = c.a();
        const Ref<const Style> b = c.b();
        EXPECT_EQ(a->equals(*b), c.equal);
        EXPECT_EQ(b->equals(*a), c.equal);
        // Unequal styles need only be separate objects. Their hashes may agree, as when sizes 12.2
        // and 12.7 are both cut to 12, so the hash is not compared here.
        if (!c.equal) {
            EXPECT_NE(a.get(), b.get());
            continue;
        }
        EXPECT_EQ(a->hashCode(), b->hashCode());
        EXPECT_EQ(a.get(), b.get());
    }
}
