/*
 * Appends a short word to one list for each write call, so a test can compare the order in which a
 * document is written. The elements passed in are not read, so two pages leave equal entries.
 */
#pragma once
// A writer visitor that records what it is asked to write, in order.
#include <string>
#include <vector>

#include "zarto/io/zrt/AbsZrtWriter.h"

namespace zarto::test {

class RecordingWriter : public io::zrt::AbsZrtWriter {
public:
    std::vector<std::string> events;
    // Puts a test's own text into the same list, in its place among the write calls.
    void note(std::string e) { events.push_back(std::move(e)); }
    void writeBookStart(doc::core::CoreBook&) override { events.push_back("bookStart"); }
    void writeBook(doc::core::CoreBook&) override { events.push_back("book"); }
    void writeBookEnd(doc::core::CoreBook&) override { events.push_back("bookEnd"); }
    void writePage(doc::core::CorePage&) override { events.push_back("page"); }
    void writePageEnd(doc::core::CorePage&) override { events.push_back("pageEnd"); }
    void writeCell(doc::core::Cell&) override { events.push_back("cell"); }
    // The entries are shorter than the method names, here "canvas" for writeTextCanvas, and
    // comparisons need exactly these words.
    void writeTextCanvas(doc::core::TextCanvas&) override { events.push_back("canvas"); }
    void writeRectPart(doc::core::RectPart&) override { events.push_back("rect"); }
    void writeEllipse(doc::core::EllipsePart&) override { events.push_back("ellipse"); }
    void writeLine(doc::core::LinePart&) override { events.push_back("line"); }
};

}  // namespace zarto::test
