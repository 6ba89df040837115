#pragma once
// How the pages of a book are laid out for viewing: scroll direction, page
// gap, columns of pages in the book view and the preferred view mode.
#include <optional>
#include <string>

#include "zarto/doc/core/style/Style.h"

namespace zarto::doc::core {

class BookStyle final : public Style {
public:
    // The interned style with these values. The views divide by the column
    // count and every book needs a direction, so fewer than one column or no
    // direction raises InvalidArgument.
    static Ref<const BookStyle> newBookStyle(int32_t numOfColumns,
                                             const std::optional<std::string>& pageScrollDirection,
                                             int32_t preferredView, double pageGap);

    // One column, "horz", the whole book (5), gap 18.0: every new book.
    static const Ref<const BookStyle>& defaultStyle();

    static InternTable<BookStyle>& existingStyles() { return immortalTable<BookStyle>(); }
    static void initWriteFlag();

    // An empty style (no direction, zeros), as newClone makes.
    BookStyle() : pageGap_(0.0), numOfColumns_(0), preferredView_(0) {}
    // A style outside the table (a copy rebuilt from serialised data).
    BookStyle(int32_t numOfColumns, std::optional<std::string> pageScrollDirection, int32_t preferredView,
              double pageGap)
        : pageScrollDirection_(std::move(pageScrollDirection)),
          pageGap_(pageGap),
          numOfColumns_(numOfColumns),
          preferredView_(preferredView) {}
    BookStyle(const BookStyle&) = default;
    BookStyle(BookStyle&&) noexcept = default;
    BookStyle& operator=(const BookStyle&) = delete;
    ~BookStyle() override { unregister(*this); }

    // "horz" or "vert"; absent only in an empty clone.
    const std::optional<std::string>& pageScrollDirection() const { return pageScrollDirection_; }
    double pageGap() const { return pageGap_; }
    int32_t numOfColumns() const { return numOfColumns_; }
    // 1 one page, 2 two, 3 four, 4 eight, 5 the whole book; -1 none of these.
    int32_t preferredView() const { return preferredView_; }

    // "vert" for "horz" and back; nothing for any other direction.
    std::optional<std::string> otherPageScrollDirection() const;

    bool equals(const Style& other) const override;
    int32_t hashCode() const override;
    // "cols = 1 horz".
    std::string toString() const override;
    using Style::toString;
    Ref<const Style> getExistingStyle() const override;
    std::string_view shortName() const override { return "BookStyle"; }
    Ref<CoreComponent> newClone() const override { return makeRef<BookStyle>(); }

private:
    struct Presets;
    static const Presets& presets();

    std::optional<std::string> pageScrollDirection_;
    double pageGap_;
    int32_t numOfColumns_;
    int32_t preferredView_;
};

}  // namespace zarto::doc::core
