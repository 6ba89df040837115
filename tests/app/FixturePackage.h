#pragma once
// The frame of the programs that write a package for a drive of the real
// program: the command line (one package path), the toolkit's application
// object (measuring text needs it, not a display), a package of one book of
// two pages that `fill` furnishes, written through the program's own writer.
// Answers the exit status.
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"

namespace zarto::test {

template <class Fill>
int writeFixturePackage(int argc, char** argv, const char* program, const char* bookName, Fill fill) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <package.zrt>\n", program);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication toolkit(argc, argv);
    auto builder =
        sys::actions::PackageBuilder::newPackageBuilder(true, std::make_shared<zartofx::sys::fx::ZrtFxFactory>());
    doc::core::CorePackage& package = *builder->package();
    package.children().removeAll();
    auto book = doc::core::CoreBook::brandNew();
    book->name(bookName);
    book->addNewPage();
    book->addNewPage();
    package.add(book);
    fill(*book);
    if (!builder->saveToFileZip(sys::util::FileDesc(file.parent_path().string(), file.stem().string(), "zrt"))) {
        std::fputs("the package could not be written\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace zarto::test
