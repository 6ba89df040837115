/*
 * Exercises a text value that keeps up to 47 bytes inside itself and longer ones on the heap. The
 * same lengths, chosen around that limit, run through construction, copy, move and reassignment,
 * so a text changes storage in both directions. Further tests assign a text from a view of itself
 * and hold comparison and hashing to the results of std::string.
 */
#include "zarto/sys/util/InlineText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zarto::sys::util {
namespace {

// Lengths around the inside capacity, where the storage changes.
const std::vector<size_t> kLengths = {0, 1, 15, 16, 36, 45, 46, 47, 48, 49, 64, 200};

// Bytes repeat every 26 places. Starting from 'k' they leave the letters and pass 127 at i = 21
// (107 + 21 = 128), so the longer texts also hold bytes outside ASCII.
std::string textOf(size_t n, char first = 'a') {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
    return s;
}

TEST(InlineText, HoldsEveryLengthInPlaceUpTo47BytesAndOnTheHeapBeyond) {
    for (size_t n : kLengths) {
        const std::string expected = textOf(n);
        const InlineText t(expected);
        EXPECT_EQ(t.view(), expected) << n;
        EXPECT_EQ(t.size(), n);
        EXPECT_EQ(t.empty(), n == 0);
        EXPECT_EQ(t.isInline(), n <= 47) << n;
        EXPECT_EQ(t.str(), expected);
        // The text is held, not the caller's bytes.
        EXPECT_NE(t.data(), expected.data());
    }
    // The object is one byte larger than the longest text held in place; a field that enlarges it
    // fails here.
    EXPECT_EQ(sizeof(InlineText), 48u);
    EXPECT_TRUE(InlineText().empty());
}

TEST(InlineText, CopiesMovesAndReassignmentsKeepTheText) {
    for (size_t from : kLengths)
        for (size_t to : kLengths) {
            // Different first letters keep a and b distinct when both lengths are equal, except at
            // 0, where both are empty.
            const std::string a = textOf(from, 'a');
            const std::string b = textOf(to, 'k');
            InlineText t(a);
            InlineText copy(t);
            EXPECT_EQ(copy.view(), a);
            copy = InlineText(b);  // move assignment
            EXPECT_EQ(copy.view(), b) << from << " -> " << to;
            EXPECT_EQ(t.view(), a);
            InlineText other(b);
            t = other;  // copy assignment
            EXPECT_EQ(t.view(), b);
            EXPECT_EQ(other.view(), b);
            InlineText moved(std::move(t));
            EXPECT_EQ(moved.view(), b);
            EXPECT_TRUE(t.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
            t = a;                   // usable again
            EXPECT_EQ(t.view(), a);
            t = std::move(moved);
            EXPECT_EQ(t.view(), b);
            EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
        }
}

TEST(InlineText, TakesAPartOfItsOwnTextWhetherHeldInPlaceOrOnTheHeap) {
    // {length, start, count}: shrinking in place, heap to place, heap to heap.
    const std::vector<std::tuple<size_t, size_t, size_t>> cases = {
        {40, 5, 30}, {47, 0, 47}, {47, 1, 46}, {100, 10, 40}, {100, 0, 47}, {100, 3, 60}, {100, 0, 100},
    };
    for (const auto& [n, start, count] : cases) {
        const std::string source = textOf(n);
        InlineText t(source);
        // The argument points into t's own storage, so its bytes must be read before they are
        // overwritten or freed. With {47, 1, 46} source and target overlap, shifted by one byte;
        // with {100, 10, 40} the text leaves the heap block it is read from.
        t.assign(t.view().substr(start, count));
        EXPECT_EQ(t.view(), source.substr(start, count)) << n << " " << start << " " << count;
        EXPECT_EQ(t.isInline(), count <= 47);
        t = t;  // NOLINT(misc-redundant-expression): a copy onto itself keeps the text
        EXPECT_EQ(t.view(), source.substr(start, count));
    }
}

TEST(InlineText, ComparesOrdersAndHashesAsItsText) {
    // textOf(47) is a prefix of textOf(48), yet one is held in place and the other on the heap, so
    // the shorter must still sort first across the two kinds of storage.
    const std::vector<std::string> texts = {"", "a", "ab", "b", textOf(47), textOf(48), textOf(47, 'b'), "rect-1"};
    for (const auto& x : texts)
        for (const auto& y : texts) {
            const InlineText a(x);
            const InlineText b(y);
            EXPECT_EQ(a == b, x == y) << x << " / " << y;
            EXPECT_EQ(a == std::string_view(y), x == y);
            EXPECT_EQ(a < b, x < y) << x << " / " << y;
            EXPECT_EQ(a > std::string_view(y), x > y);
        }
    for (const auto& x : texts) EXPECT_EQ(std::hash<InlineText>{}(InlineText(x)), std::hash<std::string>{}(x));
}

}  // namespace
}  // namespace zarto::sys::util
