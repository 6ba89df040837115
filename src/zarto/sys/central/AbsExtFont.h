#pragma once
// The record of a loaded font face: where it came from and which file it was read from.
#include <optional>
#include <string>

#include "zarto/doc/core/object/ZrtObj.h"

namespace zarto::sys::central {

class AbsExtFont : public doc::core::ZrtObj {
public:
    // Sources of a face; compared exactly.
    static constexpr const char* OS_NATIVE_FONT = "OS_NATIVE_FONT";
    static constexpr const char* ZARTO_PACKAGED_FONT = "ZARTO_PACKAGED_FONT";
    static constexpr const char* USER_SUPPLIED_FONT = "USER_SUPPLIED_Font";
    static constexpr const char* EMBEDDED_FONT = "EMBEDDED_FONT";

    std::optional<std::string> fileName;
    std::optional<std::string> fullPath;
    std::optional<std::string> fontName;
    std::optional<std::string> source;
    bool embedded = false;

    // Five labelled lines, each ended by a carriage return.
    void printLine(sys::util::TabbedStream& s) const override;

protected:
    AbsExtFont() = default;
};

}  // namespace zarto::sys::central
