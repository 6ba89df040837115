#pragma once
// One line per thing a clipboard entry carries, to compare what went in with
// what came back: a book's name and pages, each part's kind, corners, z-order
// key and identifier kind, a frame's text, a picture's size and bytes, a
// run's tokens.
#include <string>

#include "zarto/doc/core/text/TokenPacket.h"
#include "zarto/doc/core/tree/CoreBook.h"
#include "zarto/doc/core/tree/CorePage.h"
#include "zarto/doc/core/tree/Part.h"

namespace zarto::test {

std::string partSummary(const doc::core::Part& part);
std::string pageSummary(const doc::core::CorePage& page);
std::string bookSummary(const doc::core::CoreBook& book);
// "[kind text]" per token, "[kind]" for a paragraph token.
std::string packetSummary(const doc::core::TokenPacket& packet);

}  // namespace zarto::test
