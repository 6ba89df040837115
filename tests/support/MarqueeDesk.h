#pragma once
// A package of blank pages written by the program's own writer and opened
// through the facade (the fake toolkit: at 12 points every character is 6
// wide), shown two pages side by side at zoom 1, with helpers to put parts
// on its pages, select them in a marquee made current on the tool, and
// save the package and open the file again.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "support/PanelFakes.h"
#include "support/TextFixture.h"
#include "zarto/doc/core/part/Cell.h"
#include "zarto/doc/core/part/RectPart.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/actions/UserActions.h"
#include "zarto/tool/sel/Marquee.h"
#include "zarto/tool/tip/Tool.h"

namespace zarto::test {

struct MarqueeDesk {
    explicit MarqueeDesk(int pages = 2) {
        auto builder = sys::actions::PackageBuilder::newPackageBuilder(true, std::make_shared<FakeToolkitFactory>());
        doc::core::CorePackage& package = *builder->package();
        package.children().removeAll();
        auto b = doc::core::CoreBook::brandNew();
        b->name("Frames");
        for (int p = 0; p < pages; ++p) b->addNewPage();
        package.add(b);
        builder->saveToFileZip(sys::util::FileDesc(d.home.path().string(), "start", "zrt"));
        ua.openFileAction((d.home.path() / "start.zrt").string());
        ua.twoPageModeAction();
        ua.zoomAction(1.0);
    }

    doc::core::CoreBook& book() const { return *ua.activeBook(); }
    doc::core::CorePage& page(int32_t n) const { return book().pageFrameAt(n); }
    op::core::OperationsManager& ops() const { return *d.root.activeFake()->manager; }
    tool::tip::Tool& tool() const { return *ua.tool(); }

    // A frame ten characters wide and two lines high, without an outline,
    // holding the text laid out.
    doc::core::Cell& frame(int32_t pageNumber, double x, double y, std::u16string_view text = u"") {
        auto made = doc::core::Cell::brandNew(x, y, x + 60, y + 10);
        doc::core::Cell& c = *made;
        page(pageNumber).add(made);
        c.graphStyle(doc::core::GraphStyle::newGraphStyle(std::nullopt, std::nullopt, 0.0, 1.0));
        if (!text.empty()) TextFixture::setText(c, text);
        c.shift33(nullptr);
        c.boundary().y2(y + 2 * TextFixture::firstLine(c).boundary().h() + 0.5);
        c.shift33(nullptr);
        return c;
    }
    doc::core::RectPart& rect(int32_t pageNumber, double x, double y, double x2, double y2) {
        auto made = doc::core::RectPart::brandNew(x, y, x2, y2);
        doc::core::RectPart& r = *made;
        page(pageNumber).add(made);
        return r;
    }
    // A marquee of the parts, the given one active (else the first), made
    // the tool's current tip.
    tool::sel::Marquee& select(std::initializer_list<doc::core::Part*> parts, doc::core::Part* active = nullptr) {
        marquee = doc::core::makeRef<tool::sel::Marquee>();
        marquee->ownTool(&tool());
        marquee->init();
        for (doc::core::Part* p : parts) marquee->addPart(p);
        if (active) marquee->activeSel(marquee->selectionFor(active));
        tool().replaceWith(*marquee);
        return *marquee;
    }
    // Saved under the name and a copy of the file opened (the saved file
    // is the open package's own): the copy's book, shown now.
    doc::core::CoreBook& saveAndReopen(const std::string& name) {
        d.root.activeFake()->packageBuilder->saveToFileZip(sys::util::FileDesc(d.home.path().string(), name, "zrt"));
        const std::filesystem::path saved = d.home.path() / (name + ".zrt");
        const std::filesystem::path copy = d.home.path() / (name + "-copy.zrt");
        std::filesystem::copy_file(saved, copy);
        ua.openFileAction(copy.string());
        return book();
    }

    Desk d;
    sys::actions::UserActions ua{d.root.window};  // the program's own reader
    doc::core::Ref<tool::sel::Marquee> marquee;
};

}  // namespace zarto::test
