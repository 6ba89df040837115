#pragma once
// A new package of one book for the part operations, on the fake toolkit
// (at 12 points every character is 6 wide), a tip to make the operations
// with, and the package saved, opened again and saved once more.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/AppStandIns.h"
#include "support/FakeToolkit.h"
#include "support/PackageFiles.h"
#include "support/TempHome.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/io/zrt/ZipReader.h"
#include "zarto/sys/actions/PackageBuilder.h"

namespace zarto::test {

struct PartOperationFixture {
    TempHome home;
    std::shared_ptr<FakeToolkitFactory> factory = std::make_shared<FakeToolkitFactory>();
    doc::core::Ref<sys::actions::PackageBuilder> builder =
        sys::actions::PackageBuilder::newPackageBuilder(true, factory);
    doc::core::CorePackage& package = *builder->package();
    doc::core::CoreBook& book = static_cast<doc::core::CoreBook&>(*package.children().first());
    doc::core::Ref<RecordingTip> tip = doc::core::makeRef<RecordingTip>();

    // The page at the index, pages added up to it.
    doc::core::CorePage& page(int32_t index = 0) {
        while (book.pageCount() <= index) book.addNewPage();
        return book.pageFrameAt(index);
    }
    template <class T>
    T& put(doc::core::CompPart& parent, doc::core::Ref<T> part) {
        T& p = *part;
        parent.add(doc::core::Ref<doc::core::DocComposite>(std::move(part)));
        return p;
    }
    // A named cell with one line of text, its names registered.
    doc::core::Cell& cell(doc::core::CorePage& on, double x, double y, double x2, double y2, const std::string& name,
                          std::u16string_view text) {
        doc::core::Cell& c = put(on, doc::core::Cell::brandNew(x, y, x2, y2));
        c.name(name);
        if (!text.empty()) TextFixture::setText(c, text);
        c.addYourExp(package);
        c.shift33(nullptr);
        return c;
    }
    // The identifiers of the parts of a page or group, in list order.
    static std::vector<std::string> idsOf(const doc::core::DocComposite& parent) {
        std::vector<std::string> ids;
        parent.forEachChild([&ids](doc::core::DocComposite& c) {
            if (doc::core::Part* p = c.asPart()) ids.emplace_back(p->uuid());
        });
        return ids;
    }

    // content.xml as saved, the package read from that file, and content.xml
    // as that package saves it.
    struct RoundTrip {
        std::string saved;
        Opened opened;
        std::string savedAgain;
    };
    RoundTrip saveAndReopen() {
        RoundTrip r;
        r.saved = save(*builder, "first");
        r.opened = openPackage(home.path() / "first.zrt", factory);
        r.savedAgain = r.opened.package() ? save(*r.opened.builder, "again") : "<not read>";
        return r;
    }

private:
    std::string save(sys::actions::PackageBuilder& b, const std::string& name) {
        if (!b.saveToFileZip(sys::util::FileDesc(home.path().string(), name, "zrt"))) return "<not saved>";
        return io::zrt::ZipReader((home.path() / (name + ".zrt")).string())
            .readEntry("content.xml", io::zrt::ZipReader::maxXmlEntryBytes)
            .value_or("<missing>");
    }
};

}  // namespace zarto::test
