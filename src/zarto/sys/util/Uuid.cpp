#include "zarto/sys/util/Uuid.h"

#include <uuid/uuid.h>

namespace zarto::sys::util {

namespace {
std::function<std::string()>& source() {
    static std::function<std::string()> s;
    return s;
}
}  // namespace

std::string Uuid::random() {
    if (auto& s = source()) return s();
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string(text, 36);
}

void Uuid::setSourceForTesting(std::function<std::string()> s) { source() = std::move(s); }

}  // namespace zarto::sys::util
