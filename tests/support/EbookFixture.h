#pragma once
// Packages for the e-book export's checks, in the native format as the
// program writes it: the six-page fixture that epubcheck and the real
// program try (rectangles, ellipses, lines, paths, two pictures one of them
// clipped, a text chained over two pages in Tinos, Arimo and Cousine, a
// turned rectangle, ellipse and cell, a group), and long books like it for
// the benchmark.
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/GeneratedPackages.h"

namespace zarto::test {

// The faces the fixture's text uses, by full name, and their files.
struct FixtureFace {
    const char* face;
    const char* file;
};
inline constexpr FixtureFace kFixtureFaces[] = {{"Tinos Regular", "Tinos-Regular.ttf"},
                                                {"Arimo Regular", "Arimo-Regular.ttf"},
                                                {"Cousine Regular", "Cousine-Regular.ttf"}};
// Where Debian's fonts-croscore puts them.
inline constexpr const char* kCroscoreFolder = "/usr/share/fonts/truetype/croscore/";

GeneratedEntries sixPageFixture();

// Pages of a cell of `words` words, `shapes` shapes (rectangles, ellipses,
// lines, paths, every fifth turned) and one picture of w × h pixels each.
struct LongBookShape {
    int pages = 300;
    int words = 300;
    int shapes = 20;
    int32_t pictureWidth = 800;
    int32_t pictureHeight = 600;
};
GeneratedEntries longBook(const LongBookShape& shape);

// A picture of w × h pixels as PNG, made by the program's encoder.
std::string fixturePng(int32_t w, int32_t h);

// An export settings file that sets every key, with a table of contents
// and landmarks for the fixture's pages.
std::string fullExportSettings();

}  // namespace zarto::test
