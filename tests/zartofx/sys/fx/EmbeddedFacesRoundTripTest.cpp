// A package whose texts use the shipped faces carries them in its file and
// draws them again when it is opened, through a save and an open in the
// running program.
#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "support/TextFixture.h"
#include "zarto/app/core/BookAdapter.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/text/VisibleLine.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/FileDesc.h"
#include "zartofx/app/core/FX_AppBookPanel.h"
#include "zartofx/support/FxFakes.h"
#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/FX_ZrtCanvas.h"
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/uiBuild/BrisVale/FX_ZartoFX.h"
#include "zartofx/uiBuild/BrisVale/ZartoFX.h"

namespace zartofx::sys::fx {
namespace {

namespace fs = std::filesystem;
using zarto::doc::core::Cell;
using zarto::doc::core::CoreBook;
using zarto::doc::core::FragmentStyle;
using zarto::doc::core::Ref;
using zarto::sys::actions::PackageBuilder;
using zarto::sys::central::AbsToolkitFactory;
using zarto::sys::util::FileDesc;

// What a command prints on its standard output.
std::string outputOf(const std::string& command) {
    std::string out;
    // The deleter is pclose, so the pipe is closed and the child waited for on the way out. A null
    // pipe skips the deleter and gives an empty string, which the callers' searches then report as
    // a missing entry.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    return out;
}

// The fixture writes packages below the temporary home, opens them in one running program and
// hands back what its canvas shows. The program has no main window until openAndShow first runs.
class EmbeddedFacesTest : public zarto::test::TempHomeTest {
protected:
    void SetUp() override {
        test::ensureQtApp();
        if (!fs::exists("/usr/share/fonts/truetype/croscore/Arimo-Bold.ttf"))
            GTEST_SKIP() << "fonts-croscore is not installed";
        // From here newFactory gives the Qt toolkit, which the later cast to FX_FontManager relies
        // on. The shipped faces are loaded next so that their names resolve.
        ZrtFxFactory::install();
        FX_FontManager::loadZartoPackagedFonts();
    }
    void TearDown() override {
        // A test that ends before its first open has no main window, and top is deleted here. Once
        // the program has started with top, just the caret thread is stopped.
        if (app.mainWindow())
            app.mainWindow()->stopCaretThread();
        else
            delete top;
    }

    // A one-page package: a word in each face, 24 points.
    bool writePackage(const std::string& name, const std::string& serif, const std::string& sans) {
        auto builder = PackageBuilder::newPackageBuilder(true, AbsToolkitFactory::newFactory());
        auto& book = static_cast<CoreBook&>(*builder->package()->children().first());
        auto& page = book.pageFrameAt(0);
        // The rows hold pointers to the caller's strings and the top of each cell: the cells reach
        // from 40 to 100 and from 120 to 180, so they do not overlap.
        const std::pair<const std::string*, double> rows[] = {{&serif, 40.0}, {&sans, 120.0}};
        for (const auto& [face, y] : rows) {
            auto cell = Cell::brandNew(40, y, 440, y + 60);
            // The reference is taken before the move: afterwards cell no longer holds the object,
            // while the page keeps it at the same address.
            Cell& c = *cell;
            page.add(std::move(cell));
            zarto::test::TextFixture::setText(c, u"");
            zarto::test::TextFixture::addText(
                zarto::test::TextFixture::firstLine(c), u"Hamburgefonstiv",
                FragmentStyle::newFragmentStyle(*face, std::nullopt, 77, 24.0, 87.0, 88.0));
        }
        book.setMetricsAndCachePropagate();
        return builder->saveToFileZip(FileDesc(home.path().string(), name, "zrt"));
    }

    // The active package's canvas as it shows once the open has been painted.
    QImage openAndShow(const fs::path& file) {
        // The program starts at the first open alone; later files open in the window it already
        // has.
        if (!app.mainWindow()) app.start(top);
        app.mainWindow()->ua().openFileAction(file.string());
        QCoreApplication::processEvents();
        auto* panel = dynamic_cast<app::core::FX_AppBookPanel*>(app.mainWindow()->rootPanel()->activeBookPanel());
        // The null image returned here is what the test's isNull assertion catches.
        if (panel == nullptr) return {};
        // A deep copy keeps this picture as it was when a later open paints again, so two opens
        // can be compared.
        return panel->canvas()->backingImage().copy();
    }

    // The open package whose book panel is active.
    PackageBuilder* activeBuilder() const {
        auto* root = app.mainWindow()->rootPanel();
        // The package is found by the identity of the active book panel; no match gives null.
        for (auto* p : root->packagePanels())
            if (p->activeBookPanel() == root->activeBookPanel()) return p->builder();
        return nullptr;
    }

    QWidget* const top = new QWidget;
    uiBuild::BrisVale::ZartoFX app;
};

TEST_F(EmbeddedFacesTest, BothFacesAreStoredWithTheirItemsAndDrawnTheSameAfterTheOpen) {
    ASSERT_TRUE(writePackage("faces", "Tinos Regular", "Arimo Bold"));
    const fs::path first = home.path() / "faces.zrt";
    const std::string listing = outputOf("unzip -l " + first.string());
    // The leading space and the closing newline pin the whole name at the end of a listing line,
    // so the same name inside a longer path does not count.
    for (const char* entry : {" fonts/\n", " fonts/Arimo-Bold.ttf\n", " fonts/Tinos-Regular.ttf\n"})
        EXPECT_NE(listing.find(entry), std::string::npos) << entry << listing;
    const std::string manifest = outputOf("unzip -p " + first.string() + " manifest.xml");
    for (const char* item : {"font-name=\"Tinos Regular\"", "font-name=\"Arimo Bold\""})
        EXPECT_NE(manifest.find(item), std::string::npos) << item << manifest;

    const QImage opened = openAndShow(first);
    ASSERT_FALSE(opened.isNull());
    PackageBuilder* builder = activeBuilder();
    ASSERT_NE(builder, nullptr);
    auto* fonts = dynamic_cast<FX_FontManager*>(builder->package()->fontManager());
    ASSERT_NE(fonts, nullptr);
    // The comparison takes in the order too: Arimo comes first although the page sets Tinos above
    // it.
    EXPECT_EQ(fonts->getEmbeddedFontNames(), (std::vector<std::string>{"Arimo Bold", "Tinos Regular"}));

    // Saved again from the opened package: the faces come from its old file.
    ASSERT_TRUE(builder->saveToFileZip(FileDesc(home.path().string(), "again", "zrt")));
    const fs::path second = home.path() / "again.zrt";
    const std::string again = outputOf("unzip -l " + second.string());
    for (const char* entry : {" fonts/Arimo-Bold.ttf\n", " fonts/Tinos-Regular.ttf\n"})
        EXPECT_NE(again.find(entry), std::string::npos) << entry << again;
    const QImage reopened = openAndShow(second);
    ASSERT_EQ(reopened.size(), opened.size());
    EXPECT_TRUE(reopened == opened);

    // The faces show in the pixels: the same page in a face no one has differs.
    ASSERT_TRUE(writePackage("fallback", "No Such Face", "No Such Face"));
    const QImage fallback = openAndShow(home.path() / "fallback.zrt");
    // Images of different sizes compare unequal whatever they show, so the sizes are matched
    // first. The difference then proves that the earlier match was not two pages both drawn in the
    // fallback face.
    ASSERT_EQ(fallback.size(), opened.size());
    EXPECT_FALSE(fallback == opened);
}

}  // namespace
}  // namespace zartofx::sys::fx
