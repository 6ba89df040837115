// The e-book's package and navigation documents and its fonts: package.opf
// and nav.xhtml compared with texts written by hand, the cover, the page
// labels, the table of contents' filter, the fonts' rules, items and entries.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeImage.h"
#include "support/FakeToolkit.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "support/ZipFiles.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/xml/W3CXmlDocument.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/io/zrt/epub/AbsEPUB3Writer.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/util/Clock.h"
#include "zarto/sys/util/Uuid.h"

namespace zarto::io::zrt::epub {
namespace {

namespace fs = std::filesystem;
using doc::core::CoreBook;
using doc::core::CoreImage;
using doc::core::CorePage;
using doc::core::makeRef;
using doc::core::Ref;
using sys::actions::PackageBuilder;
using sys::central::AbsExtFont;
using sys::util::FileDesc;
using Report = test::TestLogger::Report;

// The declaration ends in a carriage return alone, as every line of the expected documents does.
// linesWith() splits entries at the same character, so a newline here would make the
// whole-document comparisons fail.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r";
// The constructor makes the identifier source return this text, and metadataEpub3() spells it out
// again after "urn:uuid:". The two copies have to change together.
const std::string kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

// The page writer's share for text (its faces join the used ones) and
// entries already taken, so that the package document has something to list.
template <class Flavour>
class PageWriterStandIn : public Flavour {
public:
    // The flag and the factor are fixed at false and 0.0f, the same values exportBook() passes.
    // The vectors come by value, so each writer owns its lists, and later changes to the format's
    // lists do not reach it.
    PageWriterStandIn(std::vector<std::string> faces, std::vector<std::string> takenEntries, CoreBook& book,
                      PackageBuilder& builder, const FileDesc& target, const FileDesc& source)
        : Flavour(book, builder, false, 0.0f, target, source),
          faces_(std::move(faces)),
          taken_(std::move(takenEntries)) {}
    // The real flavour runs first, and the faces and entries join only after its writeBook() has
    // returned. An entry placed here is therefore present before the navigation and package
    // documents are written, which lets a test make either of them collide. The "this->" is
    // required because the base class depends on the template parameter, and unqualified names
    // would not be looked up in it.
    void writeBook(CoreBook& book) override {
        Flavour::writeBook(book);
        for (const std::string& face : faces_) this->usedFonts().insert(face);
        for (const std::string& entry : taken_) this->addEntry(entry, "taken");
    }

private:
    std::vector<std::string> faces_;
    std::vector<std::string> taken_;
};

// Gives the builder writers that carry the test's faces and taken entries. The lists are read each
// time a writer is made, so a test may set them after the fixture has built its builder, as long
// as it does so before the export. They stay in force for later exports of the same test.
class StandInFormat : public ZrtFormat {
public:
    std::vector<std::string> faces;
    std::vector<std::string> takenEntries;
    std::unique_ptr<AbsEPUB3Writer> newEPUB3Writer(CoreBook& book, PackageBuilder& builder, bool, float,
                                                   const FileDesc& target, const FileDesc& source) override {
        return std::make_unique<PageWriterStandIn<EPUB3Writer>>(faces, takenEntries, book, builder, target, source);
    }
    std::unique_ptr<AbsEPUB3Writer> newMobiWriter(CoreBook& book, PackageBuilder& builder, bool, float,
                                                  const FileDesc& target, const FileDesc& source) override {
        return std::make_unique<PageWriterStandIn<MobiWriter>>(faces, takenEntries, book, builder, target, source);
    }
};

// Each test starts with one saved-nowhere book of one page, one registered font, a fixed clock and
// a fixed identifier. The usual path is to shape book(), write settings() if needed, call
// exportBook(), then read the result with entry() or entryNames(). Exports of one book and flavour
// share a file name, so a test reads each result before making the next.
class EbookPackageTest : public test::TempHomeTest {
public:
    EbookPackageTest() {
        dir = home.path() / "F";
        fs::create_directories(dir);
        // The builder has to exist before the font is registered, because fonts() reaches the font
        // manager through the builder's package.
        builder = PackageBuilder::newPackageBuilder(true, factory, format);
        tinos = fontFile("Tinos-Regular.ttf", "tinos bytes");
        // Tinos Regular is written even when format.faces is empty and the book has no pages, so
        // the expected manifests count on this registration and on its file being there.
        fonts().addFont("Tinos Regular", "Tinos-Regular.ttf", tinos, AbsExtFont::ZARTO_PACKAGED_FONT);
        // The moment and the identifier of the export's settings record.
        sys::util::Clock::setForTesting([] {
            // Midnight of the given day plus eight hours yields the "T08:00:00Z" that
            // metadataEpub3() expects in dcterms:modified.
            return sys::util::Clock::TimePoint(std::chrono::sys_days{std::chrono::year{2026} / 12 / 28}) +
                   std::chrono::hours{8};
        });
        sys::util::Uuid::setSourceForTesting([] { return kId; });
    }
    // The clock and the identifier source are set through static functions, so they would outlive
    // the fixture. Empty functions take the test's values out again before another test runs.
    ~EbookPackageTest() override {
        sys::util::Clock::setForTesting({});
        sys::util::Uuid::setSourceForTesting({});
    }
    std::string fontFile(const std::string& name, const std::string& bytes) const {
        const std::string path = (home.path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The cast is unchecked. It holds because the package was built with the fake toolkit factory,
    // and a builder made from another factory would break it. The manager is looked up through the
    // current builder on each call, so replacing the builder also changes where fonts are
    // registered.
    test::FakeFontManager& fonts() const {
        return static_cast<test::FakeFontManager&>(*builder->package()->fontManager());
    }
    // The book under test is the package's first child, fetched anew from the current builder. A
    // reference kept from before the builder is replaced belongs to the former package.
    CoreBook& book() const { return static_cast<CoreBook&>(*builder->package()->children().first()); }
    // The index starts at 0 while page numbers and entry names start at 1, so page(0) is written
    // as pages/page0001.xhtml.
    CorePage& page(int i = 0) const { return book().pageFrameAt(i); }
    // The given id replaces a generated one, so that expected texts can name the picture:
    // "image-a" becomes the entry images/image-a.png and the manifest id "Ximage-a".
    Ref<CoreImage> image(const std::string& id) const {
        auto image = CoreImage::brandNew(makeRef<test::FakeImage>(), 10, 10, 50, 40);
        image->uuid(id);
        return image;
    }
    // Writes the settings beside the saved package under the same base name, "p", and replaces
    // those of an earlier call. Both arguments go in as raw XML, so callers escape markup
    // characters themselves. With the default lists the contents and landmarks are empty, whereas
    // without any settings file the writer falls back to its own entries for page 1. The stream is
    // a temporary, closed and flushed at the end of the statement, before any export reads the
    // file.
    void settings(const std::string& common, const std::string& lists = "<zarto:toc/><zarto:landmarks/>") const {
        std::ofstream(dir / "p.epubExport", std::ios::binary)
            << "<r><zarto:commonExportAttributes>" + common + "</zarto:commonExportAttributes>" + lists + "</r>";
    }
    // Only blanks are replaced in the book's name. "Tom & Jerry" exported as EPUB3 is looked for
    // as "Tom_&_Jerry-0.0-EPUB3.epub", and its Kindle form ends in "-0.0-KF8.epub", so the two
    // flavours never overwrite each other.
    fs::path exported(bool mobi) const {
        std::string name = book().name();
        for (char& c : name)
            if (c == ' ') c = '_';
        return dir / (name + (mobi ? "-0.0-KF8.epub" : "-0.0-EPUB3.epub"));
    }
    // The package is saved first as "p" in dir, the base name under which settings() leaves its
    // file. A false result can come from that save as well as from the export itself, so tests
    // that expect a failure also check the log.
    bool exportBook(bool mobi = false) const {
        if (!builder->saveToFileZip(FileDesc(dir.string(), "p", "zrt"))) return false;
        return mobi ? PackageBuilder::saveCurrentBookAsMobi(book(), *builder, false, 0.0f)
                    : PackageBuilder::saveCurrentBookAsEpub(book(), *builder, false, 0.0f);
    }
    // An absent entry reads as "<missing>", so a comparison fails with a readable text and needs
    // no separate check that the entry exists.
    std::string entry(const std::string& name, bool mobi = false) const {
        return ZipReader(exported(mobi).string()).readEntry(name, ZipReader::maxXmlEntryBytes).value_or("<missing>");
    }
    // The names keep the order in which zipDirectory() gives them, so comparing the list also
    // checks the order of the entries.
    std::vector<std::string> entryNames(bool mobi = false) const {
        std::vector<std::string> names;
        for (const auto& e : test::zipDirectory(exported(mobi))) names.push_back(e.name);
        return names;
    }
    // The lines of the text that hold the marker, without the layout's blanks.
    static std::string linesWith(const std::string& text, const std::string& marker) {
        std::string out;
        // "next" has no initial value, but the body sets it before anything else, so the step
        // expression can use it even after "continue".
        for (size_t at = 0, next; at < text.size(); at = next + 1) {
            next = text.find('\r', at);
            // A last line without a carriage return runs to the end of the text. "at" then becomes
            // size + 1 and the loop ends.
            if (next == std::string::npos) next = text.size();
            std::string line = text.substr(at, next - at);
            if (line.find(marker) == std::string::npos) continue;
            // Only blanks at the two ends go, since those belong to the layout; blanks inside the
            // line stay and are compared. "    <spine/>  " becomes "<spine/>".
            line.erase(0, line.find_first_not_of(' '));
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + "\n";
        }
        return out;
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    StandInFormat format;
    test::ScopedTestLogger log;
    fs::path dir;
    std::string tinos;
    Ref<PackageBuilder> builder;
};

// The printer's layout: four blanks a level before a line, two a level
// before its carriage return.
std::string metadataEpub3(const std::string& cover) {
    // The package element is level 0 and has no added blanks. Metadata is level 1, with four
    // blanks before and two after, and each dc: line is level 2, with eight before and four after.
    // The cover is the manifest id of an image, or empty when the book has none. The text stops
    // after the metadata so that each test can add its own manifest and spine.
    return kHeader +
           "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
           "prefix=\"rendition: http://www.idpf.org/vocab/rendition/#\" unique-identifier=\"pub-id\">\r"
           "    <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">  \r"
           "        <dc:title>My Title</dc:title>    \r"
           "        <dc:identifier id=\"pub-id\">urn:uuid:0f8fad5b-d9cb-469f-a165-70867728950e</dc:identifier>    \r"
           "        <dc:identifier id=\"version\">1.00</dc:identifier>    \r"
           "        <dc:creator id=\"creator\">My Creator</dc:creator>    \r"
           "        <dc:subject>My Subject</dc:subject>    \r"
           "        <dc:language>en-US</dc:language>    \r"
           "        <dc:publisher>My Publisher</dc:publisher>    \r"
           "        <dc:format>epub</dc:format>    \r"
           "        <dc:rights>All rights reserved</dc:rights>    \r"
           "        <meta property=\"dcterms:modified\">2026-12-28T08:00:00Z</meta>    \r"
           "        <meta property=\"rendition:layout\">pre-paginated</meta>    \r"
           "        <meta name=\"cover\" content=\"" +
           cover +
           "\"/>    \r"
           "        <meta property=\"rendition:orientation\">portrait</meta>    \r"
           "    </metadata>  \r";
}

// Compares the whole package document, so a change of order, attribute or blank shows up. Three
// pages give the spreads right, left, right, and the manifest names each image just before the
// page it stands on.
TEST_F(EbookPackageTest, TheEpub3PackageListsEachPagesImagesThenThePageThenTheFontsByNameAndTheNavigationLast) {
    // The face is named in format.faces and also registered below with a file. The first makes the
    // writer use it, the second tells where its bytes are. In the manifest it comes before Tinos
    // Regular, by name.
    format.faces = {"Arimo Bold"};
    const std::string arimo = fontFile("Arimo-Bold.ttf", "arimo bytes");
    fonts().addFont("Arimo Bold", "Arimo-Bold.ttf", arimo, AbsExtFont::USER_SUPPLIED_FONT);
    page(0).add(image("image-a"));
    page(0).add(doc::core::RectPart::brandNew(0, 0, 5, 5));
    page(0).add(image("image-b"));
    CorePage& second = book().addNewPage();
    auto grouped = image("image-c");
    second.add(grouped);
    auto group = doc::core::Group::brandNew();
    // The image was put on the page before the group gathered it, and it is still expected once,
    // as one item and one entry. An image inside a group is stored like any other.
    group->gather({grouped, doc::core::RectPart::brandNew(0, 0, 5, 5)});
    second.add(group);
    book().addNewPage().add(image("image-d"));
    ASSERT_TRUE(exportBook());
    EXPECT_EQ(entry("package.opf"),
              metadataEpub3("Ximage-a") +
                  "    <manifest>  \r"
                  "        <item id=\"Ximage-a\" href=\"images/image-a.png\" media-type=\"image/png\"/>    \r"
                  "        <item id=\"Ximage-b\" href=\"images/image-b.png\" media-type=\"image/png\"/>    \r"
                  "        <item id=\"page0001.xhtml\" href=\"pages/page0001.xhtml\" "
                  "media-type=\"application/xhtml+xml\" properties=\"svg\"/>    \r"
                  "        <item id=\"Ximage-c\" href=\"images/image-c.png\" media-type=\"image/png\"/>    \r"
                  "        <item id=\"page0002.xhtml\" href=\"pages/page0002.xhtml\" "
                  "media-type=\"application/xhtml+xml\" properties=\"svg\"/>    \r"
                  "        <item id=\"Ximage-d\" href=\"images/image-d.png\" media-type=\"image/png\"/>    \r"
                  "        <item id=\"page0003.xhtml\" href=\"pages/page0003.xhtml\" "
                  "media-type=\"application/xhtml+xml\" properties=\"svg\"/>    \r"
                  "        <item id=\"Arimo_Bold\" href=\"fonts/Arimo-Bold.ttf\" "
                  "media-type=\"application/font-ttf\"/>    \r"
                  "        <item id=\"Tinos_Regular\" href=\"fonts/Tinos-Regular.ttf\" "
                  "media-type=\"application/font-ttf\"/>    \r"
                  "        <item id=\"toc\" href=\"nav.xhtml\" properties=\"nav\" "
                  "media-type=\"application/xhtml+xml\"/>    \r"
                  "    </manifest>  \r"
                  "    <spine>  \r"
                  "        <itemref idref=\"page0001.xhtml\" properties=\"page-spread-right\"/>    \r"
                  "        <itemref idref=\"page0002.xhtml\" properties=\"page-spread-left\"/>    \r"
                  "        <itemref idref=\"page0003.xhtml\" properties=\"page-spread-right\"/>    \r"
                  "    </spine>  \r"
                  "</package>\r");
    // The package document stands before the font files although its manifest already lists them.
    // The mimetype entry comes first, and "fonts/" is an entry of its own ahead of the files in
    // it.
    EXPECT_EQ(entryNames(),
              (std::vector<std::string>{"mimetype", "images/image-a.png", "images/image-b.png", "pages/page0001.xhtml",
                                        "images/image-c.png", "pages/page0002.xhtml", "images/image-d.png",
                                        "pages/page0003.xhtml", "META-INF/container.xml", "nav.xhtml", "package.opf",
                                        "fonts/", "fonts/Arimo-Bold.ttf", "fonts/Tinos-Regular.ttf"}));
}

// Without settings the page is 612 by 792 and the scale 20, which gives 12240x15840. The Kindle
// flavour shares the metadata up to the cover line, then differs: orientation is "auto" where
// EPUB3 says "portrait", and spread, fixed layout, resolution and magnification are added.
TEST_F(EbookPackageTest, TheKF8PackageAddsTheKindlesMetadataWithTheScaledPageSize) {
    const std::string kf8 =
        "        <meta name=\"cover\" content=\"\"/>    \r"
        "        <meta property=\"rendition:orientation\">auto</meta>    \r"
        "        <meta property=\"rendition:spread\">auto</meta>    \r"
        "        <meta name=\"fixed-layout\" content=\"true\"/>    \r"
        "        <meta name=\"original-resolution\" content=\"12240x15840\"/>    \r"
        "        <meta name=\"RegionMagnification\" content=\"true\"/>    \r"
        "    </metadata>  \r"
        "    <manifest>  \r"
        "        <item id=\"page0001.xhtml\" href=\"pages/page0001.xhtml\" "
        "media-type=\"application/xhtml+xml\" properties=\"svg\"/>    \r"
        "        <item id=\"Tinos_Regular\" href=\"fonts/Tinos-Regular.ttf\" media-type=\"application/font-ttf\"/>    "
        "\r"
        "        <item id=\"toc\" href=\"nav.xhtml\" properties=\"nav\" media-type=\"application/xhtml+xml\"/>    \r"
        "    </manifest>  \r"
        "    <spine>  \r"
        "        <itemref idref=\"page0001.xhtml\" properties=\"page-spread-right\"/>    \r"
        "    </spine>  \r"
        "</package>\r";
    ASSERT_TRUE(exportBook(true));
    const std::string epub3 = metadataEpub3("");
    // The shared text is cut just before the cover line, because from there on the two flavours
    // differ and kf8 takes over.
    EXPECT_EQ(entry("package.opf", true), epub3.substr(0, epub3.find("        <meta name=\"cover\"")) + kf8);

    // Orientation and spread of the settings change nothing; the size scales.
    struct Case {
        const char* settings;
        const char* resolution;
    };
    // The first case keeps the scale of 20: 600 and 800 become 12000 and 16000. The second sets
    // the scale to 3: 612.5 * 3 = 1837.5 is cut to 1837, not rounded up, and the height, left at
    // 792, becomes 2376.
    const Case cases[] = {
        {"<zarto:page-width>600</zarto:page-width><zarto:page-height>800</zarto:page-height>"
         "<zarto:orientation>landscape</zarto:orientation><zarto:spread>none</zarto:spread>",
         "<meta name=\"original-resolution\" content=\"12000x16000\"/>\n"},
        {"<zarto:page-width>612.5</zarto:page-width><zarto:global-scale>3</zarto:global-scale>",
         "<meta name=\"original-resolution\" content=\"1837x2376\"/>\n"},
    };
    for (const Case& c : cases) {
        settings(c.settings);
        ASSERT_TRUE(exportBook(true));
        const std::string opf = entry("package.opf", true);
        EXPECT_EQ(linesWith(opf, "original-resolution"), c.resolution) << c.settings;
        EXPECT_EQ(linesWith(opf, "rendition:orientation") + linesWith(opf, "rendition:spread"),
                  "<meta property=\"rendition:orientation\">auto</meta>\n"
                  "<meta property=\"rendition:spread\">auto</meta>\n");
        // The same settings are exported as EPUB3 too, where "landscape" has as little effect and
        // the orientation stays "portrait".
        ASSERT_TRUE(exportBook(false));
        EXPECT_EQ(linesWith(entry("package.opf"), "rendition:orientation"),
                  "<meta property=\"rendition:orientation\">portrait</meta>\n");
    }
}

// An image counts only when it stands directly on page 1. One inside a group or on a later page
// leaves the cover empty, and so does a first image without a picture: the search does not move on
// to the next image, which is why the last case expects "" and not "Xstored".
TEST_F(EbookPackageTest, TheCoverIsTheFirstImageStandingOnTheFirstPageItself) {
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas that capture nothing, so the fixture is
        // handed in as an argument.
        void (*build)(EbookPackageTest&);
        const char* cover;
    };
    const Case cases[] = {
        {"two images on page 1",
         [](EbookPackageTest& t) {
             t.page(0).add(doc::core::RectPart::brandNew(0, 0, 5, 5));
             t.page(0).add(t.image("first"));
             t.page(0).add(t.image("second"));
         },
         "Xfirst"},
        {"an image only in a group",
         [](EbookPackageTest& t) {
             auto inGroup = t.image("grouped");
             t.page(0).add(inGroup);
             auto group = doc::core::Group::brandNew();
             group->gather({inGroup, doc::core::RectPart::brandNew(0, 0, 5, 5)});
             t.page(0).add(group);
         },
         ""},
        {"an image only on page 2", [](EbookPackageTest& t) { t.book().addNewPage().add(t.image("later")); }, ""},
        // A cover that names no item would send a reading system nowhere.
        {"a first image whose picture is not stored",
         [](EbookPackageTest& t) {
             auto empty = t.image("empty");
             // Takes the picture away but leaves the image part on the page, so it is still the
             // first image there.
             empty->image(nullptr);
             t.page(0).add(empty);
             t.page(0).add(t.image("stored"));
         },
         ""},
    };
    for (const Case& c : cases) {
        // A fresh builder gives each case an empty one-page book. Otherwise the images of earlier
        // cases would still stand on page 1 and decide the cover.
        builder = PackageBuilder::newPackageBuilder(true, factory, format);
        c.build(*this);
        ASSERT_TRUE(exportBook()) << c.what;
        EXPECT_EQ(linesWith(entry("package.opf"), "name=\"cover\""),
                  std::string("<meta name=\"cover\" content=\"") + c.cover + "\"/>\n")
            << c.what;
    }
}

// An empty book is still a valid export. Everything that does not depend on pages is written, and
// the registered font stays in the manifest.
TEST_F(EbookPackageTest, ABookWithoutPagesHasNoCoverAndNoPageItemsAndTheRestIsWritten) {
    book().removePage(page(0));
    ASSERT_EQ(book().pageCount(), 0);
    ASSERT_TRUE(exportBook());
    EXPECT_EQ(entryNames(), (std::vector<std::string>{"mimetype", "META-INF/container.xml", "nav.xhtml", "package.opf",
                                                      "fonts/", "fonts/Tinos-Regular.ttf"}));
    const std::string opf = entry("package.opf");
    EXPECT_EQ(linesWith(opf, "name=\"cover\""), "<meta name=\"cover\" content=\"\"/>\n");
    // The marker "<item" also matches "<itemref", so this comparison proves at the same time that
    // the spine refers to no page.
    EXPECT_EQ(linesWith(opf, "<item"),
              "<item id=\"Tinos_Regular\" href=\"fonts/Tinos-Regular.ttf\" "
              "media-type=\"application/font-ttf\"/>\n"
              "<item id=\"toc\" href=\"nav.xhtml\" properties=\"nav\" "
              "media-type=\"application/xhtml+xml\"/>\n");
    EXPECT_NE(opf.find("    <spine/>  \r"), std::string::npos);
    // The default entries name page 1, which is not there.
    EXPECT_EQ(linesWith(entry("nav.xhtml"), "<li>"), "");
}

// With no settings file the landmarks and the contents hold one default entry each, both for page
// 1, while the page list names every page. Both flavours must give the same text. The book's name
// supplies the title, where its "&" has to come out escaped.
TEST_F(EbookPackageTest, TheNavigationDocumentHoldsLandmarksContentsAndEveryPagesLabel) {
    book().name("Tom & Jerry");
    book().addNewPage();
    book().addNewPage();
    for (bool mobi : {false, true}) {
        ASSERT_TRUE(exportBook(mobi));
        EXPECT_EQ(entry("nav.xhtml", mobi),
                  kHeader +
                      "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
                      "xml:lang=\"en\">\r"
                      "    <head>  \r"
                      "        <title>Tom &amp; Jerry</title>    \r"
                      "        <meta charset=\"utf-8\"/>    \r"
                      "    </head>  \r"
                      "    <body>  \r"
                      "        <nav epub:type=\"landmarks\">    \r"
                      "            <ol>      \r"
                      "                <li>        \r"
                      "                    <a href=\"pages/page0001.xhtml\" epub:type=\"bodymatter\">First "
                      "Page</a>          \r"
                      "                </li>        \r"
                      "            </ol>      \r"
                      "        </nav>    \r"
                      "        <nav epub:type=\"toc\" id=\"toc\">    \r"
                      "            <ol epub:type=\"list\">      \r"
                      "                <li>        \r"
                      "                    <a href=\"pages/page0001.xhtml\">Page 1</a>          \r"
                      "                </li>        \r"
                      "            </ol>      \r"
                      "        </nav>    \r"
                      "        <nav epub:type=\"page-list\" id=\"page-list\">    \r"
                      "            <ol epub:type=\"list\">      \r"
                      "                <li>        \r"
                      "                    <a href=\"pages/page0001.xhtml\">1</a>          \r"
                      "                </li>        \r"
                      "                <li>        \r"
                      "                    <a href=\"pages/page0002.xhtml\">2</a>          \r"
                      "                </li>        \r"
                      "                <li>        \r"
                      "                    <a href=\"pages/page0003.xhtml\">3</a>          \r"
                      "                </li>        \r"
                      "            </ol>      \r"
                      "        </nav>    \r"
                      "    </body>  \r"
                      "</html>\r")
            << mobi;
    }
}

// The book has three pages, so only the numbers 1 to 3 survive. Contents 3, 0, -1, 4, 1, 1 become
// Last, One, One again: written order kept and both entries for page 1 kept. Of the landmarks 4,
// 2, 0 only Body for page 2 remains. The page list still names every page.
TEST_F(EbookPackageTest, ContentsAndLandmarksKeepOnlyPagesOfTheBookUnsortedAndUnmerged) {
    book().addNewPage();
    book().addNewPage();
    // Builds one list entry. Without a type the attribute is left out altogether, as contents
    // entries have none. The text is not escaped here.
    auto item = [](int page, const char* text, const char* type = nullptr) {
        return std::string("<zarto:pageItem") + (type ? std::string(" zarto:type=\"") + type + "\"" : "") +
               "><zarto:pageNumber>" + std::to_string(page) + "</zarto:pageNumber><zarto:text>" + text +
               "</zarto:text></zarto:pageItem>";
    };
    settings("", "<zarto:toc>" + item(3, "Last") + item(0, "Zero") + item(-1, "Negative") + item(4, "After") +
                     item(1, "One") + item(1, "One again") + "</zarto:toc><zarto:landmarks>" +
                     item(4, "After", "index") + item(2, "Body", "bodymatter") + item(0, "Zero", "cover") +
                     "</zarto:landmarks>");
    ASSERT_TRUE(exportBook());
    EXPECT_EQ(linesWith(entry("nav.xhtml"), "<a "),
              "<a href=\"pages/page0002.xhtml\" epub:type=\"bodymatter\">Body</a>\n"
              "<a href=\"pages/page0003.xhtml\">Last</a>\n"
              "<a href=\"pages/page0001.xhtml\">One</a>\n"
              "<a href=\"pages/page0001.xhtml\">One again</a>\n"
              "<a href=\"pages/page0001.xhtml\">1</a>\n"
              "<a href=\"pages/page0002.xhtml\">2</a>\n"
              "<a href=\"pages/page0003.xhtml\">3</a>\n");
}

// For page n, anything before p is labelled "c", even when it lies at or past q. Otherwise pages
// from q on count n - q + 1 in digits, and those before q count n - p + 1 in Roman numerals. With
// p = 3 and q = 6, page 2 is "c", page 4 is "ii" and page 7 is "2". With p = 5 and q = 3, page 4
// is still "c" and page 5 starts at "3". With p = 0 the first page is already "ii".
TEST_F(EbookPackageTest, PageLabelsFollowPrePageOneAndPageOne) {
    struct Case {
        int p, q;
        std::vector<std::string> labels;  // pages 1 to 8
    };
    const Case cases[] = {
        {1, 1, {"1", "2", "3", "4", "5", "6", "7", "8"}},    {3, 6, {"c", "c", "i", "ii", "iii", "1", "2", "3"}},
        {1, 4, {"i", "ii", "iii", "1", "2", "3", "4", "5"}}, {5, 3, {"c", "c", "c", "c", "3", "4", "5", "6"}},
        {0, 3, {"ii", "iii", "1", "2", "3", "4", "5", "6"}},
    };
    const FileDesc source(dir.string(), "p", "zrt");
    for (const Case& c : cases) {
        settings("<zarto:pre-page-one>" + std::to_string(c.p) + "</zarto:pre-page-one><zarto:page-one>" +
                 std::to_string(c.q) + "</zarto:page-one>");
        // Each case needs its own writer, made after settings() has written that case's values.
        // The source names "p" in dir, which is how the writer finds the file. Nothing is exported
        // here.
        EPUB3Writer writer(book(), *builder, false, 0.0f, FileDesc(dir.string(), "e", "epub"), source);
        std::vector<std::string> labels;
        for (int n = 1; n <= 8; ++n) labels.push_back(writer.printedPageNumber(n));
        EXPECT_EQ(labels, c.labels) << c.p << " " << c.q;
    }
    // Beyond 3999 front-matter pages the numeral has no form.
    settings("<zarto:pre-page-one>1</zarto:pre-page-one><zarto:page-one>5000</zarto:page-one>");
    EPUB3Writer writer(book(), *builder, false, 0.0f, FileDesc(dir.string(), "e", "epub"), source);
    // With p = 1 the numeral equals the page number, so page 3999 takes the highest numeral and
    // page 4000 gets the error text as its label. Page 5000 is q itself and starts again at "1".
    EXPECT_EQ(writer.printedPageNumber(3999), "mmmcmxcix");
    EXPECT_EQ(writer.printedPageNumber(4000), "Invalid Roman Number Value");
    EXPECT_EQ(writer.printedPageNumber(5000), "1");
}

// Values outside 1 to 3999 give a fixed text instead of an exception, and page labels pass that
// text on unchanged. The cases cover the subtractive forms; 1999 combines them as m, cm, xc, ix.
TEST_F(EbookPackageTest, RomanNumeralsAreLowerCaseFromOneTo3999) {
    struct Case {
        int64_t n;
        const char* roman;
    };
    const Case cases[] = {{1, "i"},
                          {4, "iv"},
                          {9, "ix"},
                          {14, "xiv"},
                          {40, "xl"},
                          {90, "xc"},
                          {400, "cd"},
                          {1999, "mcmxcix"},
                          {3999, "mmmcmxcix"},
                          {0, "Invalid Roman Number Value"},
                          {-3, "Invalid Roman Number Value"},
                          {4000, "Invalid Roman Number Value"}};
    for (const Case& c : cases) EXPECT_EQ(AbsEPUB3Writer::IntegerToRomanNumeral(c.n), c.roman) << c.n;
}

// Covers one font of each kind. The first two file names gain the "fonts/" folder on the way into
// the book, while the embedded one already carries it and must not get it twice.
TEST_F(EbookPackageTest, FontsComeFromTheResourceFolderTheUsersFolderAndThePackageUnderTheirOwnNames) {
    const std::string arimo = fontFile("Arimo-Bold.ttf", "arimo bytes");
    fonts().addFont("Arimo Bold", "Arimo-Bold.ttf", arimo, AbsExtFont::USER_SUPPLIED_FONT);
    // The path of an embedded font is not a file on disk. Its bytes are handed to the font manager
    // in the next statement under the same entry name, and they are what the exported entry must
    // hold.
    fonts().addFont("Cousine (Mono)", "fonts/Cousine.ttf", "Zip Stream", AbsExtFont::EMBEDDED_FONT, true);
    fonts().keepEmbeddedFontBytes("fonts/Cousine.ttf", "cousine bytes");
    // Two faces of one file: one entry and one item.
    fonts().addFont("Tinos Italic", "Tinos-Regular.ttf", tinos, AbsExtFont::ZARTO_PACKAGED_FONT);
    format.faces = {"Arimo Bold", "Cousine (Mono)", "Tinos Italic"};
    book().addNewPage();
    ASSERT_TRUE(exportBook());
    EXPECT_EQ(entryNames(),
              (std::vector<std::string>{"mimetype", "pages/page0001.xhtml", "pages/page0002.xhtml",
                                        "META-INF/container.xml", "nav.xhtml", "package.opf", "fonts/",
                                        "fonts/Arimo-Bold.ttf", "fonts/Cousine.ttf", "fonts/Tinos-Regular.ttf"}));
    EXPECT_EQ(entry("fonts/Arimo-Bold.ttf"), "arimo bytes");
    EXPECT_EQ(entry("fonts/Cousine.ttf"), "cousine bytes");
    EXPECT_EQ(entry("fonts/Tinos-Regular.ttf"), "tinos bytes");
    // Tinos Italic and Tinos Regular share a file, so the manifest has one item for both, under
    // the name that sorts first. The id turns the parentheses of "Cousine (Mono)" into
    // underscores, whereas the family name in the page's style replaces only the blank.
    EXPECT_EQ(linesWith(entry("package.opf"), "font-ttf"),
              "<item id=\"Arimo_Bold\" href=\"fonts/Arimo-Bold.ttf\" media-type=\"application/font-ttf\"/>\n"
              "<item id=\"Cousine__Mono_\" href=\"fonts/Cousine.ttf\" media-type=\"application/font-ttf\"/>\n"
              "<item id=\"Tinos_Italic\" href=\"fonts/Tinos-Regular.ttf\" media-type=\"application/font-ttf\"/>\n");
    // Every page declares every face, each under its own family name.
    const std::string rules =
        "<style>@font-face {font-family:Arimo_Bold;src: url(../fonts/Arimo-Bold.ttf);}  "
        "@font-face {font-family:Cousine_(Mono);src: url(../fonts/Cousine.ttf);}  "
        "@font-face {font-family:Tinos_Italic;src: url(../fonts/Tinos-Regular.ttf);}  "
        "@font-face {font-family:Tinos_Regular;src: url(../fonts/Tinos-Regular.ttf);}  </style>\n";
    EXPECT_EQ(linesWith(entry("pages/page0001.xhtml"), "<style>"), rules);
    EXPECT_EQ(linesWith(entry("pages/page0002.xhtml"), "<style>"), rules);
}

// A font that cannot be had must not stop the export. The book has three pages, yet each export
// reports the loss once, with a code that depends on the font's kind, and neither the entries, the
// package document nor the last page may name the face.
TEST_F(EbookPackageTest, AFontWhoseFileCannotBeHadIsReportedOnceAndLeftOutEverywhere) {
    struct Case {
        const char* kind;
        const char* file;
        Report report;
    };
    const Case cases[] = {
        {AbsExtFont::USER_SUPPLIED_FONT, "Gone.ttf", {"E039", "Save ZRT file exception"}},
        {AbsExtFont::EMBEDDED_FONT, "fonts/Gone.ttf", {"E040", "Save font to ZRT file exception"}},
        // A name that would leave the font folder.
        {AbsExtFont::EMBEDDED_FONT, "fonts/../x.ttf", {"E040", "Save font to ZRT file exception"}},
    };
    format.faces = {"Gone Face"};
    book().addNewPage();
    book().addNewPage();
    for (const Case& c : cases) {
        // Registers the same face anew for each case. The kind is wrapped in a string so that its
        // text is compared and not the address of the characters.
        fonts().addFont("Gone Face", c.file, (home.path() / "missing.ttf").string(), c.kind,
                        std::string(c.kind) == AbsExtFont::EMBEDDED_FONT);
        // Cleared after the registration, so that only reports of the coming export are compared.
        log.clear();
        ASSERT_TRUE(exportBook()) << c.file;
        std::vector<Report> reports = log.reports();
        // No settings file is written in this test, so each export also warns about that. The
        // warning is removed to leave only the font's report.
        std::erase(reports, Report{"W117", "Warning: Brisvale Export settings file not found"});
        EXPECT_EQ(reports, std::vector<Report>{c.report}) << c.file;
        for (const std::string& name : entryNames()) EXPECT_EQ(name.find("Gone"), std::string::npos) << name;
        EXPECT_EQ(entry("package.opf").find("Gone"), std::string::npos);
        EXPECT_EQ(entry("pages/page0003.xhtml").find("Gone"), std::string::npos);
    }
}

// Each character that is not allowed becomes its own underscore and neighbours are not merged:
// ")#" turns into "__". The result is not unique, since "Open Sans" and "Open_Sans" give the same
// name. An empty identifier stays empty.
TEST_F(EbookPackageTest, IdentifiersKeepOnlyLettersDigitsDotsUnderscoresAndDashes) {
    struct Case {
        const char* identifier;
        const char* name;
    };
    const Case cases[] = {
        {"image-0f8f.ad_5B", "image-0f8f.ad_5B"},
        {"Open Sans", "Open_Sans"},
        {"a/b:c(d)#e", "a_b_c_d__e"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf___"},  // one "_" a character
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AbsEPUB3Writer::ebookName(c.identifier), c.name) << c.identifier;
}

// The same odd text is the book's name, which reaches the navigation title, and the settings'
// title, which reaches dc:title. Both must read back unchanged after parsing, so escaping that is
// missing or done twice would show.
TEST_F(EbookPackageTest, MetadataAndNamesWithMarkupCharactersReadBackFromEveryEntry) {
    const std::string odd = "<a & \"b\" caf\xC3\xA9 \xF0\x9F\x98\x80>";
    book().name(odd);
    // The title is escaped for the settings file, where only "<", "&" and ">" need it; once read,
    // it equals "odd".
    settings("<zarto:title>" + std::string("&lt;a &amp; \"b\" caf\xC3\xA9 \xF0\x9F\x98\x80&gt;") +
             "</zarto:title><zarto:identifier>isbn:978 3</zarto:identifier>");
    ASSERT_TRUE(exportBook());
    // Only the XML entries are parsed; mimetype and the fonts are passed over.
    for (const std::string& name : entryNames()) {
        if (name.find(".xhtml") == std::string::npos && name.find(".opf") == std::string::npos &&
            name.find(".xml") == std::string::npos)
            continue;
        xml::W3CXmlDocument parsed(entry(name));
        parsed.parse();
        EXPECT_TRUE(parsed.root().has_value()) << name;
    }
    xml::W3CXmlDocument nav(entry("nav.xhtml"));
    nav.parse();
    ASSERT_TRUE(nav.root().has_value());
    const auto title = nav.root()->getChild(xml::ZrtXmlNameSpace_Tag("title"));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->getTextContent(), odd);
    xml::W3CXmlDocument package(entry("package.opf"));
    package.parse();
    ASSERT_TRUE(package.root().has_value());
    const auto dcTitle = package.root()->getChild(xml::ZrtXmlNameSpace_Tag("dc:title"));
    ASSERT_TRUE(dcTitle.has_value());
    EXPECT_EQ(dcTitle->getTextContent(), odd);
    const std::string opf = entry("package.opf");
    // Pins the written form as well as the meaning: "<" and "&" are escaped, quotes and ">" stay
    // as they are, and characters beyond ASCII become lower-case hexadecimal references, one for
    // the whole code point.
    EXPECT_EQ(linesWith(opf, "<dc:title>"), "<dc:title>&lt;a &amp; \"b\" caf&#xe9; &#x1f600;></dc:title>\n");
    // A settings identifier stays as written.
    EXPECT_EQ(linesWith(opf, "<dc:identifier id=\"pub-id\">"),
              "<dc:identifier id=\"pub-id\">isbn:978 3</dc:identifier>\n");
}

TEST_F(EbookPackageTest, NavigationAndPackageEntriesThatCannotBeWrittenFailTheExport) {
    struct Case {
        const char* taken;
        Report report;
    };
    const Case cases[] = {{"nav.xhtml", {"E078", "EPUB3 nav exception"}},
                          {"package.opf", {"E079", "EPUB3 opf exception"}}};
    for (const Case& c : cases) {
        format.takenEntries = {c.taken};
        log.clear();
        EXPECT_FALSE(exportBook()) << c.taken;
        // Only the last report is compared, because others, such as the warning about the absent
        // settings file, may come before it.
        EXPECT_EQ(log.reports().back(), c.report);
        EXPECT_FALSE(fs::exists(exported(false)));
    }
}

}  // namespace
}  // namespace zarto::io::zrt::epub
