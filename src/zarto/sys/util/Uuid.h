#pragma once
// Random (version 4) UUIDs in their 36-character lower-case text form.
#include <functional>
#include <string>

namespace zarto::sys::util {

struct Uuid {
    static std::string random();
    // Tests install a deterministic source; an empty function restores the real one.
    static void setSourceForTesting(std::function<std::string()> source);
};

}  // namespace zarto::sys::util
