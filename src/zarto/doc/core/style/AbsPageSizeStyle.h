#pragma once
// Size and orientation of every page of a book. Two kinds share one table:
// the six standard styles (three paper sizes, portrait and landscape), which
// turn with their orientation, and custom sizes, used as stored.
#include <optional>
#include <string>
#include <string_view>

#include "zarto/doc/core/style/Style.h"

namespace zarto::doc::core {

class AbsPageSizeStyle : public Style {
public:
    static constexpr std::string_view LETTER = "Letter";
    static constexpr std::string_view LEGAL = "Legal";
    static constexpr std::string_view TABLOID = "Tabloid";
    static constexpr std::string_view CUSTOM = "Custom";
    static constexpr int32_t LANDSCAPE = 1;
    static constexpr int32_t PORTRAIT = 2;
    static constexpr int32_t NOT_APPLICABLE = 3;

    // The interned style for these values: a standard preset for a standard
    // name in portrait or landscape (registered the first time it is handed
    // out), otherwise the registered custom style equal to them.
    static Ref<const AbsPageSizeStyle> newPageSizeStyle(const std::string& sizeName, const std::string& sizeText,
                                                        int32_t orientation, double width, double height);
    // The candidate: the matching preset, whatever text and measures were
    // given, or a new custom style holding exactly the given values.
    static Ref<const AbsPageSizeStyle> newPageSizeStylePrivate(const std::string& sizeName, const std::string& sizeText,
                                                               int32_t orientation, double width, double height);
    // The portrait "Letter" preset, the page size of every new book; handed
    // out through newPageSizeStyle so that the writers' flag reset reaches it.
    static Ref<const AbsPageSizeStyle> letterPortrait();

    // "landscape" 1, "portrait" 2, "NA" 3; anything else (or no text) -1.
    static int32_t orientationFromZRT(const std::optional<std::string>& text);
    // The document text of an orientation code; nothing for other codes.
    static std::optional<std::string> orientationToZRT(int32_t orientation);

    static InternTable<AbsPageSizeStyle>& existingStyles() { return immortalTable<AbsPageSizeStyle>(); }
    static void initWriteFlag();

    AbsPageSizeStyle& operator=(const AbsPageSizeStyle&) = delete;
    ~AbsPageSizeStyle() override { unregister(*this); }

    // Absent only in an empty clone.
    const std::optional<std::string>& sizeName() const { return sizeName_; }
    const std::optional<std::string>& sizeText() const { return sizeText_; }
    // The stored measures; the page's own come from pWidth and pHeight.
    double width() const { return width_; }
    double height() const { return height_; }
    int32_t orientation() const { return orientation_; }

    // "Letter - 8.5 X 11".
    std::string displayString() const;

    // Whether the other style is the same choice in the page setup dialog
    // (a standard size by name, a custom size by its measures).
    virtual bool sameChoice(const AbsPageSizeStyle& other) const = 0;
    virtual bool isCustom() const = 0;
    // The page's measures in points.
    virtual double pHeight() const = 0;
    virtual double pWidth() const = 0;

    // Name, orientation and stored measures; the size text and kind do not count.
    bool equals(const Style& other) const override;
    int32_t hashCode() const override;
    // Page size styles are not re-interned after a copy: no style.
    Ref<const Style> getExistingStyle() const override { return nullptr; }
    // Copies the five values from another page size style.
    void setCloneValues(const CoreComponent& source) override;

protected:
    AbsPageSizeStyle() = default;
    AbsPageSizeStyle(std::string sizeName, std::string sizeText, int32_t orientation, double width, double height)
        : sizeName_(std::move(sizeName)),
          sizeText_(std::move(sizeText)),
          width_(width),
          height_(height),
          orientation_(orientation) {}
    AbsPageSizeStyle(const AbsPageSizeStyle&) = default;

private:
    struct Presets;
    static const Presets& presets();

    std::optional<std::string> sizeName_;
    std::optional<std::string> sizeText_;
    double width_ = 0.0;
    double height_ = 0.0;
    int32_t orientation_ = 0;
};

}  // namespace zarto::doc::core
