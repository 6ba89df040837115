/*
 * Lets a test drive package building through one format object whose public fields both choose the
 * outcome and collect what happened. The readers and writers it hands out keep a reference to it,
 * so it has to outlive them; in return their records can still be read after they are gone. A
 * reader builds its package in memory from the page and cell settings. A package writer goes
 * through open, visits, fonts and close, and each of these steps looks at the failure setting when
 * it runs, while the e-book writers note their progress in a run entry.
 */
#pragma once
// Stand-ins for the readers and writers that package building runs: a
// writer that puts known bytes into its target file and can fail at any
// step, e-book writers that record what they were asked, and a reader that
// answers a package, nothing, or throws.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/Chain.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/text/TextCanvas.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZrtFormat.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::test {

// The settings are read at the moment of use, so changing one also affects readers and writers
// already handed out. The path lists, visit events, e-book runs and read count add up over the
// object's life; only the list of made pages is restarted, when a package is built from page
// counts.
class FakeZrtFormat : public io::zrt::ZrtFormat {
public:
    // The open, saveFonts and close failures come back as a false return value. A visit returns
    // nothing, so its failure is flagged on the writer through markFailed() instead.
    enum class FailAt { nothing, open, visit, saveFonts, close };
    enum class ReaderAnswer { package, nothing, throws };

    FailAt failAt = FailAt::nothing;
    ReaderAnswer readerAnswer = ReaderAnswer::package;
    // The books of the package the reader answers, by their page counts,
    // named "Book 1", "Book 2" ...; empty: a new package (one book, one page).
    std::vector<int> bookPages;
    // Cells placed on every page of such a package, 30 points apart.
    int cellsPerPage = 0;
    // The first cells of a book's pages chained in page order, the chain's
    // text beginning in the first page's.
    bool chainPages = false;
    // A check box named "box<k>" on the k-th page made (counting from 0),
    // registered as the reader registers named values.
    bool namedBoxes = false;
    // Counts every attempt, including those that answer null or throw, because it goes up before
    // the answer is chosen.
    int reads = 0;
    // The pages of the last package made from `bookPages`, in book order.
    mutable std::vector<doc::core::CorePage*> madePages;
    // What the writer puts into its target file.
    std::string bytes = "new package bytes";

    // Full paths of every writer's source and target, and the visit events.
    std::vector<std::string> sources;
    std::vector<std::string> targets;
    // Shared by all package writers in call order; e-book writers fill the list in their own run
    // instead.
    std::vector<std::string> visited;
    // An entry is added when the writer is constructed, so one with opened still false belongs to
    // a writer that was made but not opened.
    struct EbookRun {
        bool mobi = false;
        std::string target;
        std::string source;
        // Copied from the writer when it opens; until then it stays false whatever the writer
        // holds.
        bool embedFonts = false;
        bool opened = false;
        bool closed = false;
        std::vector<std::string> visited;
    };
    std::vector<EbookRun> ebooks;

    std::unique_ptr<io::zrt::ZrtVersionReader> newVersionReader(sys::actions::PackageBuilder& builder) override {
        return std::make_unique<Reader>(builder, *this);
    }
    // The same index in both lists belongs to the same writer. Making a writer does not touch the
    // disk; the target file appears on opening.
    std::unique_ptr<io::zrt::AbsZrtWriter> newWriter(sys::actions::PackageBuilder&, const sys::util::FileDesc& source,
                                                     const sys::util::FileDesc& target, bool, float) override {
        sources.push_back(source.fullPath());
        targets.push_back(target.fullPath());
        return std::make_unique<Writer>(*this, target.fullPath());
    }
    // Target comes before source here, the reverse of newWriter; both are file descriptions, so a
    // swap would still compile.
    std::unique_ptr<io::zrt::epub::AbsEPUB3Writer> newEPUB3Writer(doc::core::CoreBook& book,
                                                                  sys::actions::PackageBuilder& builder, bool jpeg,
                                                                  float quality, const sys::util::FileDesc& target,
                                                                  const sys::util::FileDesc& source) override {
        return std::make_unique<Ebook>(*this, false, book, builder, jpeg, quality, target, source);
    }
    std::unique_ptr<io::zrt::epub::AbsEPUB3Writer> newMobiWriter(doc::core::CoreBook& book,
                                                                 sys::actions::PackageBuilder& builder, bool jpeg,
                                                                 float quality, const sys::util::FileDesc& target,
                                                                 const sys::util::FileDesc& source) override {
        return std::make_unique<Ebook>(*this, true, book, builder, jpeg, quality, target, source);
    }

    // With page counts {2, 1} this makes "Book 1" with two pages and "Book 2" with one, and lists
    // three pages. The list holds plain pointers, which do not keep the pages alive.
    doc::core::Ref<doc::core::CorePackage> package(sys::central::AbsToolkitFactory& factory) const {
        // Returns before the page list is cleared, so that list still describes the last package
        // built from page counts.
        if (bookPages.empty()) return doc::core::CorePackage::newPackage(factory);
        auto package = doc::core::CorePackage::brandNew(factory);
        madePages.clear();
        int n = 0;
        for (int pages : bookPages) {
            auto book = doc::core::CoreBook::brandNew();
            book->name("Book " + std::to_string(++n));
            // Starts at null for each book, so a chain does not run from one book into the next.
            doc::core::Cell* previous = nullptr;
            for (int i = 0; i < pages; ++i) {
                doc::core::CorePage& page = book->addNewPage();
                for (int c = 0; c < cellsPerPage; ++c) {
                    // Cell 0 gets 10 and 35 as its second and fourth values, cell 1 gets 40 and
                    // 65.
                    auto cell = doc::core::Cell::brandNew(10, 10 + 30 * c, 200, 35 + 30 * c);
                    if (chainPages && c == 0) {
                        if (previous) {
                            cell->textCanvas(doc::core::TextCanvas::newInstance());
                            // The link hangs on the earlier cell and names the later one only by
                            // its uuid. Three pages give two links: first to second, second to
                            // third.
                            auto link = doc::core::makeRef<doc::core::Chain>();
                            link->from = previous;
                            link->fromId = previous->uuid();
                            link->toId = cell->uuid();
                            previous->chainOut(link);
                        }
                        // Has to follow the linking above, or a cell would be chained to itself.
                        previous = cell.get();
                    }
                    page.add(cell);
                }
                if (namedBoxes) {
                    auto box = doc::core::CheckBox::brandNew(10, 10, 30, 30);
                    // The page is listed only after its box is named, so the size is the page's
                    // index from 0. Numbering runs on across books: with {2, 1} the second book's
                    // page gets "box2".
                    box->name("box" + std::to_string(madePages.size()));
                    page.add(box);
                }
                madePages.push_back(&page);
            }
            // Runs once the book's last page is in, when both ends of each link have been added.
            if (chainPages) book->buildChainsClone();
            package->add(book);
        }
        package->addYourExp(*package);
        return package;
    }

private:
    static void report(const char* code, const char* message) {
        sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry(code, message));
    }

    class Reader : public io::zrt::ZrtVersionReader {
    public:
        Reader(sys::actions::PackageBuilder& builder, FakeZrtFormat& format)
            : ZrtVersionReader(builder), format_(format) {}
        doc::core::Ref<doc::core::CorePackage> buildPackage(sys::central::AbsToolkitFactory& factory) override {
            ++format_.reads;
            switch (format_.readerAnswer) {
                case ReaderAnswer::package:
                    return format_.package(factory);
                case ReaderAnswer::nothing:
                    // The null answer comes with a reported failure, whereas the throwing case
                    // leaves any reporting to whoever catches it.
                    reportFailure();
                    return nullptr;
                case ReaderAnswer::throws:
                    throw std::runtime_error("unreadable");
            }
            return nullptr;
        }

    private:
        FakeZrtFormat& format_;
    };

    // Creates its file when opened, as a zip writer that streams would, so a
    // failure after opening leaves a file someone must remove.
    class Writer : public io::zrt::AbsZrtWriter {
    public:
        Writer(FakeZrtFormat& format, std::string path) : format_(format), path_(std::move(path)) {}
        void writeBookStart(doc::core::CoreBook&) override { visit("bookStart"); }
        void writeBook(doc::core::CoreBook&) override { visit("book"); }
        void writeBookEnd(doc::core::CoreBook&) override { visit("bookEnd"); }
        void writePage(doc::core::CorePage&) override { visit("page"); }
        void writePageEnd(doc::core::CorePage&) override { visit("pageEnd"); }
        void writeRectPart(doc::core::RectPart&) override { visit("rect"); }
        void writeEllipse(doc::core::EllipsePart&) override { visit("ellipse"); }
        void writeLine(doc::core::LinePart&) override { visit("line"); }
        void writeCheckBox(doc::core::CheckBox&) override { visit("check"); }
        void writeGroup(doc::core::RealGroup&, std::string_view kind) override {
            visit(kind == "radio" ? "radio" : "group");
        }
        void endGroup() override { visit("endGroup"); }
        void writeImage(doc::core::CoreImage&) override { visit("image"); }
        void writePath(doc::core::Path&) override { visit("path"); }
        // Segments leave no event and cannot trigger the visit failure, so a path shows up as a
        // single "path" however many segments it has.
        void writeMoveSegment(doc::core::MoveSegment&) override {}
        void writeLineSegment(doc::core::LineSegment&) override {}
        void writeQuadSegment(doc::core::QuadSegment&) override {}
        void writeCubicSegment(doc::core::CubicSegment&) override {}
        void writeCloseSegment(doc::core::CloseSegment&) override {}
        void writeCell(doc::core::Cell&) override { visit("cell"); }
        void writeTextCanvas(doc::core::TextCanvas&) override { visit("canvas"); }

        bool openZipFile() override {
            // Written before the failure check, so a failed open leaves a two-byte file. The
            // temporary stream closes at the end of the statement, which gets the bytes to disk
            // before the next step appends.
            std::ofstream(path_, std::ios::binary).write("PK", 2);
            if (format_.failAt == FailAt::open) return fail("E042", "Open ZRT file exception");
            return true;
        }
        bool saveFontsToZipFile() override {
            std::ofstream out(path_, std::ios::binary | std::ios::app);
            // The halves are split by integer division: the default 17 bytes go out as 8 and then
            // 9. A failure between them leaves a 10-byte file, "PK" included.
            out.write(format_.bytes.data(), static_cast<std::streamsize>(format_.bytes.size() / 2));
            if (format_.failAt == FailAt::saveFonts) return fail("E044", "Save fonts ZRT file exception");
            out.write(format_.bytes.data() + format_.bytes.size() / 2,
                      static_cast<std::streamsize>(format_.bytes.size() - format_.bytes.size() / 2));
            return true;
        }
        bool closeZipFile() override {
            // Checked before the rewrite, so a failed close leaves "PK" followed by the full
            // bytes, 19 with the default, rather than the finished content.
            if (format_.failAt == FailAt::close) return fail("E043", "Close ZRT file exception");
            // The finished file holds exactly the bytes asked for.
            std::ofstream(path_, std::ios::binary | std::ios::trunc)
                .write(format_.bytes.data(), static_cast<std::streamsize>(format_.bytes.size()));
            return true;
        }

    private:
        // The event is recorded before the failure, and later visits are still recorded. The
        // failed() test keeps it to one report per writer.
        void visit(const char* what) {
            format_.visited.emplace_back(what);
            if (format_.failAt == FailAt::visit && !failed()) {
                report("E030", "Output UTF8 exception");
                markFailed();
            }
        }
        bool fail(const char* code, const char* message) {
            report(code, message);
            return false;
        }
        FakeZrtFormat& format_;
        std::string path_;
    };

    // Does not consult failAt: opening and closing succeed whatever it is set to.
    class Ebook : public io::zrt::epub::AbsEPUB3Writer {
    public:
        Ebook(FakeZrtFormat& format, bool mobi, doc::core::CoreBook& book, sys::actions::PackageBuilder& builder,
              bool jpeg, float quality, const sys::util::FileDesc& target, const sys::util::FileDesc& source)
            : AbsEPUB3Writer(book, builder, jpeg, quality, target, source), format_(format) {
            EbookRun run;
            run.mobi = mobi;
            run.target = target.fullPath();
            run.source = source.fullPath();
            format_.ebooks.push_back(std::move(run));
        }
        void writeBookStart(doc::core::CoreBook&) override { run().visited.emplace_back("bookStart"); }
        void writeBook(doc::core::CoreBook&) override { run().visited.emplace_back("book"); }
        void writeBookEnd(doc::core::CoreBook&) override { run().visited.emplace_back("bookEnd"); }
        void writePage(doc::core::CorePage&) override { run().visited.emplace_back("page"); }
        void writePageEnd(doc::core::CorePage&) override { run().visited.emplace_back("pageEnd"); }
        bool openZipFile() override {
            // Read here rather than in the constructor, so a value set on the writer in between is
            // the one recorded.
            run().embedFonts = embedFonts;
            run().opened = true;
            return true;
        }
        // Writes its file when closed, as the export's temporary file.
        bool closeZipFile() override {
            run().closed = true;
            std::ofstream(run().target, std::ios::binary).write("ebook", 5);
            return true;
        }

    private:
        // Finds the newest run, so one e-book writer has to be finished before the next is made,
        // and the list must not be cleared while a writer is in use. Looking it up each time
        // avoids holding a reference that a growing vector would invalidate.
        EbookRun& run() { return format_.ebooks.back(); }
        FakeZrtFormat& format_;
    };
};

}  // namespace zarto::test
