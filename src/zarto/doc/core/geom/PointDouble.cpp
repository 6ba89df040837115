/*
 * Turns points and number lists into text and gives PointDouble its clone steps. numberDirective
 * picks a directive by a value's size, a point joins two of them into a format, and formatNumbers
 * walks that format once, taking values in order. Format and value list are built separately, so
 * their order must agree.
 */
#include "zarto/doc/core/geom/PointDouble.h"

#include "zarto/sys/util/Errors.h"
#include "zarto/sys/util/NumberText.h"

namespace zarto::doc::core {

using zarto::sys::util::NumberText;

std::string_view numberDirective(double v) { return v > 1e10 ? "%3.2e" : "%3.20f"; }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the digits at `pos` as a number (0 when there are none).
int readNumber(std::string_view s, size_t& pos) {
    // Leaves pos at the first character that is no digit: "12f" gives 12 with pos at 'f'.
    int n = 0;
    while (pos < s.size() && isDigit(s[pos])) n = n * 10 + (s[pos++] - '0');
    return n;
}

}  // namespace

std::string formatNumbers(std::string_view format, std::initializer_list<double> values) {
    std::string out;
    auto next = values.begin();
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        size_t pos = i + 1;
        const int width = readNumber(format, pos);
        // Six is printf's default; a dot without digits gives 0 instead.
        int precision = 6;
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            precision = readNumber(format, pos);
        }
        const bool known = pos < format.size() && (format[pos] == 'f' || format[pos] == 'e');
        if (!known || next == values.end()) {
            // Not a directive this formatter knows (or no value left): kept as text.
            out.append(format.substr(i, pos - i));
            // For "%5d" only "%5" has been copied, and the next pass copies 'd' as plain text. pos
            // is at least i + 1, so the loop moves on.
            i = pos;
            continue;
        }
        const double v = *next++;
        out += format[pos] == 'f' ? NumberText::printfFixed(v, width, precision)
                                  : NumberText::printfExp(v, width, precision);
        i = pos + 1;
    }
    return out;
}

std::string AbsPoint::stringFormat() const {
    std::string f(numberDirective(x()));
    f += ' ';
    f += numberDirective(y());
    return f;
}

std::string AbsPoint::pointString() const { return formatNumbers(stringFormat(), {x(), y()}); }

Ref<CoreComponent> PointDouble::newClone() const { return makeRef<PointDouble>(); }

void PointDouble::setCloneValues(const CoreComponent& source) {
    auto* p = dynamic_cast<const PointDouble*>(&source);
    // Thrown before any write, so the receiver keeps its values.
    if (!p) throw zarto::sys::util::TypeError("PointDouble::setCloneValues");
    x_ = p->x_;
    y_ = p->y_;
}

}  // namespace zarto::doc::core
