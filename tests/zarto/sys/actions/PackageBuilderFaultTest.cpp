// The fault trials of a save: every call to the file layer that a save
// makes, in turn, fails, is cut short or stops the program there. In every
// row the file on disk is the complete old or the complete new package, and
// a save that did not replace it says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/FakeToolkit.h"
#include "support/FaultyFileCalls.h"
#include "support/FileText.h"
#include "support/GeneratedPackages.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/op/core/OperationsManager.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::sys::actions {
namespace {

namespace fs = std::filesystem;
using doc::core::makeRef;
using doc::core::Ref;
using test::FaultyFileCalls;
using Fault = FaultyFileCalls::Fault;
using util::FileDesc;

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

const char* faultName(Fault f) {
    switch (f) {
        case Fault::none:
            return "none";
        case Fault::fail:
            return "fail";
        case Fault::shortWrite:
            return "short";
        case Fault::kill:
            return "kill";
    }
    return "?";
}

class PackageBuilderFaultTest : public test::TempHomeTest {
protected:
    PackageBuilderFaultTest() {
        dir = home.path() / "data";
        fs::create_directories(dir);
    }

    enum class Kind { save, saveAsOverAnother };

    // The package file a.zrt made from the shape (and, for Save As, another
    // file b.zrt that the save replaces), a user font on disk that the text
    // uses, then every row of the table.
    void runTrials(Kind kind, const test::PackageShape& shape) {
        ASSERT_TRUE(test::writeGeneratedPackage(dir / "a.zrt", test::generatedPackage(7, shape)));
        const std::string packageBytes = test::fileText(dir / "a.zrt");
        const std::string otherBytes = "another package, replaced without a question";
        const fs::path target = kind == Kind::save ? dir / "a.zrt" : dir / "b.zrt";
        const std::string oldTarget = kind == Kind::save ? packageBytes : otherBytes;
        writeFile(dir / "user.ttf", std::string("User Face\n") + std::string(100000, 'u'));

        auto restore = [&](bool userFont = true) {
            for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
            writeFile(dir / "a.zrt", packageBytes);
            if (userFont) writeFile(dir / "user.ttf", std::string("User Face\n") + std::string(100000, 'u'));
            if (kind == Kind::saveAsOverAnother) writeFile(dir / "b.zrt", otherBytes);
        };
        // One row: open a.zrt, change it, save under the fault.
        struct Outcome {
            bool answered = false;  // the save returned
            bool saved = false;     // and said it replaced the file
            bool reported = false;  // an error entry was reported
            bool descriptionKept = false;
        };
        auto row = [&](FaultyFileCalls* faults) {
            Outcome outcome;
            test::ScopedTestLogger log;
            auto builder = makeRef<PackageBuilder>(FileDesc::newDesc((dir / "a.zrt").string()), factory);
            builder->buildPackageFromZRT();
            EXPECT_NE(builder->package(), nullptr);
            if (builder->package() == nullptr) return outcome;
            auto& fonts = static_cast<test::FakeFontManager&>(*builder->package()->fontManager());
            fonts.addFont("Tinos", "user.ttf", (dir / "user.ttf").string(),
                          sys::central::AbsExtFont::USER_SUPPLIED_FONT);
            op::core::OperationsManager history;
            builder->operationsManager(&history);
            try {
                if (faults != nullptr) faults->calls.clear();
                outcome.saved = kind == Kind::save ? builder->saveCurrentToFileZip()
                                                   : builder->saveToFileZip(*FileDesc::newDesc(target.string()));
                outcome.answered = true;
            } catch (const FaultyFileCalls::Killed&) {
            }
            for (const auto& r : log.reports()) outcome.reported |= !r.code.empty() && r.code[0] == 'E';
            const std::string expected = outcome.saved ? target.string() : (dir / "a.zrt").string();
            outcome.descriptionKept = builder->fileDesc().fullPath() == expected;
            builder->operationsManager(nullptr);
            return outcome;
        };

        // The reference: a save without faults, its calls and its entries.
        restore();
        std::vector<std::string> calls;
        {
            FaultyFileCalls counting;
            const Outcome ok = row(&counting);
            ASSERT_TRUE(ok.saved);
            ASSERT_FALSE(ok.reported);
            calls = counting.calls;
        }
        const auto newEntries = test::zipEntries(target);
        ASSERT_FALSE(newEntries.empty());
        ASSERT_GT(calls.size(), 8u);
        // A font file on disk that cannot be opened is left out and the save
        // goes on ("E039"): that new package lacks it.
        restore(false);
        {
            const Outcome ok = row(nullptr);
            ASSERT_TRUE(ok.saved);
            ASSERT_TRUE(ok.reported);
        }
        const auto withoutUserFont = test::zipEntries(target);
        ASSERT_NE(withoutUserFont, newEntries);

        size_t rows = 0, savedRows = 0, shortRows = 0;
        for (size_t at = 0; at < calls.size(); ++at) {
            for (Fault fault : {Fault::fail, Fault::shortWrite, Fault::kill}) {
                // Only reads and writes can be cut short.
                if (fault == Fault::shortWrite && calls[at] != "read" && calls[at] != "write") continue;
                SCOPED_TRACE(std::string(faultName(fault)) + " at call " + std::to_string(at) + " (" + calls[at] + ")");
                restore();
                Outcome outcome;
                {
                    FaultyFileCalls faults;
                    faults.fault = fault;
                    faults.at = at;
                    outcome = row(&faults);
                }
                ++rows;
                if (fault == Fault::shortWrite) ++shortRows;
                const std::string onDisk = test::fileText(target);
                const bool isOld = onDisk == oldTarget;
                const auto entries = isOld ? newEntries : test::zipEntries(target);
                const bool isNew =
                    !isOld && (entries == newEntries || (outcome.reported && entries == withoutUserFont));
                EXPECT_TRUE(isOld || isNew) << "the file is neither the old nor the new package";
                // The package's own file is never touched by a Save As.
                if (kind == Kind::saveAsOverAnother) {
                    EXPECT_EQ(test::fileText(dir / "a.zrt"), packageBytes);
                }
                if (!outcome.answered) {
                    EXPECT_EQ(fault, Fault::kill);
                    continue;  // a crash may leave its temporary file beside the target
                }
                EXPECT_TRUE(outcome.descriptionKept);
                if (outcome.saved) {
                    ++savedRows;
                    EXPECT_TRUE(isNew) << "a save that said it succeeded left the old file";
                } else {
                    EXPECT_TRUE(isOld) << "a save that said it failed replaced the file";
                    EXPECT_TRUE(outcome.reported) << "a failed save said nothing";
                }
                // No temporary file stays after a save that returned.
                std::set<std::string> expected = {"a.zrt", "user.ttf"};
                if (kind == Kind::saveAsOverAnother) expected.insert("b.zrt");
                EXPECT_EQ(filesIn(dir), expected);
            }
        }
        // Short reads and writes are continued: those rows save.
        EXPECT_GE(savedRows, shortRows);
        EXPECT_GE(rows, calls.size() * 2);
    }

    std::shared_ptr<test::FakeToolkitFactory> factory = std::make_shared<test::FakeToolkitFactory>();
    fs::path dir;
};

TEST_F(PackageBuilderFaultTest, SaveIsSafeAtEveryCall) {
    test::PackageShape shape;
    shape.fontBytes = 3000;
    shape.pictureBytes = 500;
    runTrials(Kind::save, shape);
}

TEST_F(PackageBuilderFaultTest, SaveAsOverAnotherFileIsSafeAtEveryCall) {
    test::PackageShape shape;
    shape.fontBytes = 3000;
    runTrials(Kind::saveAsOverAnother, shape);
}

TEST_F(PackageBuilderFaultTest, SavingATwoMegabytePackageIsSafeAtEveryCall) {
    // Most of it an embedded font that does not deflate: the file is
    // written in several pieces.
    test::PackageShape shape;
    shape.pages = 20;
    shape.fontBytes = size_t{2} << 20;
    runTrials(Kind::save, shape);
}

}  // namespace
}  // namespace zarto::sys::actions
