#pragma once
// A writer visitor that records what it is asked to write, in order.
#include <string>
#include <vector>

#include "zarto/io/zrt/AbsZrtWriter.h"

namespace zarto::test {

class RecordingWriter : public io::zrt::AbsZrtWriter {
public:
    std::vector<std::string> events;
    void note(std::string e) { events.push_back(std::move(e)); }
    void writeBookStart(doc::core::CoreBook&) override { events.push_back("bookStart"); }
    void writeBook(doc::core::CoreBook&) override { events.push_back("book"); }
    void writeBookEnd(doc::core::CoreBook&) override { events.push_back("bookEnd"); }
    void writePage(doc::core::CorePage&) override { events.push_back("page"); }
    void writePageEnd(doc::core::CorePage&) override { events.push_back("pageEnd"); }
    void writeCell(doc::core::Cell&) override { events.push_back("cell"); }
    void writeTextCanvas(doc::core::TextCanvas&) override { events.push_back("canvas"); }
    void writeRectPart(doc::core::RectPart&) override { events.push_back("rect"); }
    void writeEllipse(doc::core::EllipsePart&) override { events.push_back("ellipse"); }
    void writeLine(doc::core::LinePart&) override { events.push_back("line"); }
    void writeCheckBox(doc::core::CheckBox&) override { events.push_back("check"); }
    void writeGroup(doc::core::RealGroup&, std::string_view kind) override {
        events.push_back("group " + std::string(kind));
    }
    void endGroup() override { events.push_back("endGroup"); }
    void writeImage(doc::core::CoreImage&) override { events.push_back("image"); }
    void writePath(doc::core::Path&) override { events.push_back("path"); }
    void writeMoveSegment(doc::core::MoveSegment&) override { events.push_back("M"); }
    void writeLineSegment(doc::core::LineSegment&) override { events.push_back("L"); }
    void writeQuadSegment(doc::core::QuadSegment&) override { events.push_back("Q"); }
    void writeCubicSegment(doc::core::CubicSegment&) override { events.push_back("C"); }
    void writeCloseSegment(doc::core::CloseSegment&) override { events.push_back("Z"); }
};

}  // namespace zarto::test
