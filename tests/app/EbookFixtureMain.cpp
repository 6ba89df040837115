// Writes the e-book export's six-page fixture as a package file, and beside
// it, when asked, the export settings file that sets every key: for trying
// the real program's export on it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/EbookFixture.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--settings")) {
        std::fputs("usage: zarto_ebook_fixture <package.zrt> [--settings]\n", stderr);
        return 2;
    }
    const std::filesystem::path file(argv[1]);
    if (!zarto::test::writeGeneratedPackage(file, zarto::test::sixPageFixture())) {
        std::fputs("the package could not be written\n", stderr);
        return 1;
    }
    if (argc == 3) {
        std::filesystem::path settings = file;
        settings.replace_extension("epubExport");
        std::ofstream(settings, std::ios::binary) << zarto::test::fullExportSettings();
    }
    return 0;
}
