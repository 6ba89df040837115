#pragma once
// Cuts the tokens of one text line into the spans the document writer
// writes: the longest runs that their first token accepts (text and white
// space of one fragment style), each expression field on its own.
#include <string>

#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/text/TokenPacket.h"

namespace zarto::io::zrt {

class TokenSpanParag : public doc::core::ZrtObj {
public:
    // From the start token up to, not including, the stop token (the first
    // visible token after the line; none at the end of the text).
    TokenSpanParag(doc::core::VisibleToken* start, doc::core::VisibleToken* stop)
        : start_(start), stop_(stop), cursor_(start) {}

    // The next span of the line. A token that joins no span, not even with
    // itself (a separator, a paragraph token inside the line), is stepped
    // past and an empty span is answered: it has nothing to write, and
    // staying on it would never end the line.
    doc::core::TokenSpan nextSpan();
    // The same cut without collecting the tokens: the next span runs from
    // first up to, not including, end; first is none for a stepped-past token.
    struct Run {
        doc::core::VisibleToken* first = nullptr;
        doc::core::VisibleToken* end = nullptr;
    };
    // With units, the characters of a run that is no field are appended to
    // them on the way (a field's text is its value, which the caller asks).
    Run nextRun(std::u16string* units = nullptr);
    // Whether spans are left: the cursor is neither none nor the stop token.
    bool hasMore() const { return cursor_ != nullptr && cursor_ != stop_; }

    doc::core::VisibleToken* start() const { return start_; }
    doc::core::VisibleToken* stop() const { return stop_; }
    doc::core::VisibleToken* cursor() const { return cursor_; }
    std::string_view shortName() const override { return "TokenSpan"; }

private:
    doc::core::VisibleToken* start_;   // not owned
    doc::core::VisibleToken* stop_;    // not owned
    doc::core::VisibleToken* cursor_;  // not owned
};

}  // namespace zarto::io::zrt
