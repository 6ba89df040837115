// The settings file: whatever a file holds, what the reader takes from it
// writes a text that reads back as the same settings (recent paths in their
// canonical form), and that text is the writer's fixed point. A file the
// reader refuses is reported under one of its codes.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "zarto/io/settings/ZartoSettingReader.h"
#include "zarto/io/settings/ZartoSettingWriter.h"
#include "zarto/io/settings/ZartoSettings.h"

namespace {

using zarto::io::settings::ZartoSettings;
namespace fz = zarto::fuzz;

bool same(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::vector<std::string> canonical(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths) out.push_back(ZartoSettings::canonicalPath(p));
    return out;
}

void expectSame(const ZartoSettings& got, const ZartoSettings& want, const std::string& text) {
    const double g[] = {got.mainWindowX,      got.mainWindowY,      got.mainWindowWidth, got.mainWindowHeight,
                        got.consoleX,         got.consoleY,         got.fileChooserX,    got.fileChooserY,
                        got.fileChooserWidth, got.fileChooserHeight};
    const double w[] = {want.mainWindowX,      want.mainWindowY,      want.mainWindowWidth, want.mainWindowHeight,
                        want.consoleX,         want.consoleY,         want.fileChooserX,    want.fileChooserY,
                        want.fileChooserWidth, want.fileChooserHeight};
    for (size_t i = 0; i < std::size(g); ++i)
        if (!same(g[i], w[i])) fz::fail("a number read back otherwise", text);
    if (got.autoOpen != want.autoOpen) fz::fail("auto-open read back otherwise", text);
    if (got.recentFiles != canonical(want.recentFiles)) fz::fail("the recent files read back otherwise", text);
    if (got.recentDirectories != canonical(want.recentDirectories))
        fz::fail("the recent folders read back otherwise", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    const auto& dir = fz::scratch();
    zarto::test::TestLogger& log = fz::quietLogger();
    log.clear();
    const std::string file = (dir / "brisvale.xml").string();
    fz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    ZartoSettings first(file);
    const bool read = first.reader().readFromFile();
    const auto reports = log.reports();
    log.clear();
    if (!read) {
        // Numbers read before the failure may have been reported (E033).
        size_t failures = 0;
        for (const auto& r : reports) {
            if (r.code == "E017" || r.code == "E019" || r.code == "E020")
                ++failures;
            else if (r.code != "E033")
                fz::fail("a refused settings file reports", r.code + " " + r.message);
        }
        if (failures != 1 || reports.back().code == "E033")
            fz::fail("a refused settings file is not reported once, last, under its codes");
        return 0;
    }
    // A coordinate that is no number is reported and read as -1.
    for (const auto& r : reports)
        if (r.code != "E033") fz::fail("a settings file read whole reports", r.code + " " + r.message);

    const std::string text = first.writer().settingsText();
    const std::string again = (dir / "again.xml").string();
    fz::writeFile(again, text);
    ZartoSettings second(again);
    if (!second.reader().readFromFile()) fz::fail("the written settings do not read", text);
    expectSame(second, first, text);
    const std::string text2 = second.writer().settingsText();
    if (text2 != text) fz::fail("the written settings are no fixed point", text2, text);
    return 0;
}
