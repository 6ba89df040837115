#pragma once
// A toolkit factory and font manager for core tests: no toolkit behind them.
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "support/FakeImage.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/central/AbsToolkitFactory.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/LogEntry.h"

namespace zarto::test {

// A font record as a test describes it.
class FakeFont : public sys::central::AbsExtFont {
public:
    FakeFont(std::string file, std::string path, std::string face, std::string kind, bool isEmbedded) {
        fileName = std::move(file);
        fullPath = std::move(path);
        fontName = std::move(face);
        source = std::move(kind);
        embedded = isEmbedded;
    }
};

// Fixed metrics: at 12 points every UTF-16 unit is 6 wide, every text 12 high
// with an ascent of 10; all three scale with the size.
class FakeFontManager : public sys::central::AbsFontManager {
public:
    static constexpr double kAscent = 10.0;
    static constexpr double kHeight = 12.0;
    static constexpr double kCharWidth = 6.0;

    // The records getExtFont answers, by face name.
    std::map<std::string, FakeFont, std::less<>> fonts;
    // The source kinds of installed faces that getExtFontSource answers.
    std::map<std::string, std::string, std::less<>> installed;

    FakeFont& addFont(const std::string& face, std::string fileName, std::string fullPath, std::string kind,
                      bool embedded = false) {
        fonts.erase(face);
        return fonts.emplace(face, FakeFont(std::move(fileName), std::move(fullPath), face, std::move(kind), embedded))
            .first->second;
    }
    const sys::central::AbsExtFont* getExtFont(std::string_view face) const override {
        auto it = fonts.find(face);
        return it == fonts.end() ? nullptr : &it->second;
    }
    // An embedded font's face is its bytes' first line ("Face Name\n..."):
    // bytes without a line break are no font (E047, as the toolkit reports it).
    bool loadEmbeddedFont(const std::string& entry, std::string_view bytes) override {
        const size_t end = bytes.find('\n');
        if (end == std::string_view::npos || end == 0) {
            sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry("E047", "Load fonts from ZRT file exception"));
            return false;
        }
        addFont(std::string(bytes.substr(0, end)), entry, "Zip Stream", sys::central::AbsExtFont::EMBEDDED_FONT, true);
        return true;
    }
    std::string getExtFontSource(std::string_view face) const override {
        auto it = installed.find(face);
        return it == installed.end() ? sys::central::AbsExtFont::USER_SUPPLIED_FONT : it->second;
    }

    static constexpr double kReferenceSize = 12.0;

    // Measurements that reached the toolkit side (not answered from the table).
    int widthsMeasured = 0;

    // The width the fake gives a text of n units at a size.
    static double widthOf(double units, double size) { return units * kCharWidth * size / kReferenceSize; }

protected:
    double measureWidth(const std::string&, std::u16string_view text, double size) override {
        ++widthsMeasured;
        return widthOf(static_cast<double>(text.size()), size);
    }
    double measureHeight(const std::string&, std::u16string_view, double size) override {
        return kHeight * size / kReferenceSize;
    }
    double measureAscent(const std::string&, std::u16string_view, double size) override {
        return kAscent * size / kReferenceSize;
    }
};

class FakeToolkitFactory : public sys::central::AbsToolkitFactory {
public:
    int fontManagersMade = 0;
    std::unique_ptr<sys::central::AbsFontManager> newFontManager() override {
        ++fontManagersMade;
        if (realFonts) return realFonts();
        return std::make_unique<FakeFontManager>();
    }
    // While set, every fake toolkit hands out the font manager this makes
    // (the toolkit tests' real one, which measures the shipped fonts)
    // instead of the fake one.
    static inline std::unique_ptr<sys::central::AbsFontManager> (*realFonts)() = nullptr;
    // Bytes that begin with "PNG" decode (as the fake picture writes
    // itself), 4 by 3; so does a real PNG file, at the size its header
    // gives, and writes itself as it was read. Any others are no picture.
    doc::core::Ref<doc::core::AbsToolkitImage> newImage(std::span<const uint8_t> encoded) override {
        static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        doc::core::Ref<FakeImage> image;
        if (encoded.size() >= 24 && std::equal(std::begin(kSignature), std::end(kSignature), encoded.begin())) {
            // The header chunk's width and height follow its length and type, big-endian.
            auto at = [&encoded](size_t i) {
                return static_cast<int32_t>(uint32_t(encoded[i]) << 24 | uint32_t(encoded[i + 1]) << 16 |
                                            uint32_t(encoded[i + 2]) << 8 | uint32_t(encoded[i + 3]));
            };
            image = doc::core::makeRef<FakeImage>(at(16), at(20));
        } else if (encoded.size() >= 3 && encoded[0] == 'P' && encoded[1] == 'N' && encoded[2] == 'G') {
            image = doc::core::makeRef<FakeImage>();
        } else {
            return nullptr;
        }
        image->png.assign(reinterpret_cast<const char*>(encoded.data()), encoded.size());
        return image;
    }
};

}  // namespace zarto::test
