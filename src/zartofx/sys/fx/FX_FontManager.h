#pragma once
// The fonts a document may name, from four sources, and the text metrics of
// the text model. Three sources are shared and loaded once at start-up (the
// program's resource fonts, the table of system faces, the user's font
// folder); the fourth, a package's embedded fonts, belongs to each manager.
#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/central/AbsFontManager.h"

class QPaintDevice;

namespace zartofx::sys::fx {

// One known font, keyed by its font name.
class FX_ExtFont : public zarto::sys::central::AbsExtFont {
public:
    FX_ExtFont(std::string file, std::string path, std::string name, std::string kind, bool isEmbedded);
    std::string_view shortName() const override { return "FX_ExtFont"; }
};

// The built-in table of system faces: face name and TrueType file name.
struct ZrtFontSpec {
    std::string faceName;
    std::string fileName;
};

class FX_WindowsFont {
public:
    static const std::vector<ZrtFontSpec>& allWindowsFontSpecList();
};

class FX_FontManager : public zarto::sys::central::AbsFontManager {
public:
    using FontMap = std::unordered_map<std::string, std::shared_ptr<const FX_ExtFont>>;

    // How a face known by its full name ("Arimo Bold") is asked of the
    // toolkit: a font named so selects no bold, its family, style, weight
    // and posture do.
    struct Face {
        QString family;
        QString style;
        int weight = 400;
        bool italic = false;
    };
    // The face of a full name: one the program loaded or the system has; none
    // for a name that is no face (a bare family name, an unknown name).
    static std::optional<Face> faceOf(const std::string& name);
    // The full name of a face: its family and its style.
    static std::string fullFaceName(const QString& family, const QString& style);

    // Start-up loaders; each does nothing once its map exists.
    static void loadZartoPackagedFonts();
    // The system's faces as the toolkit's font database (fontconfig) lists
    // them, by full name, but for those the program loaded itself; and the
    // rows of the built-in table whose file is there. Never embedded.
    static void validateAndLoadFontSpecList();
    static void loadUserFonts();

    // The folder walk: to any depth, links to folders not followed, folders
    // that cannot be listed skipped.
    static void loadUserFontsFromDir(const std::filesystem::path& entry, FontMap& map, std::string_view kind);
    static void loadUserFontsFromFile(const std::filesystem::path& file, FontMap& map, std::string_view kind);
    static void loadTrueType(const std::filesystem::path& file, FontMap& map, std::string_view kind);

    // One "fonts/*.ttf" or "fonts/*.TTF" entry of a package file.
    bool loadEmbeddedFont(const std::string& entry, std::string_view bytes) override;

    const zarto::sys::central::AbsExtFont* getExtFont(std::string_view name) const override;
    // A name no source holds is answered as a user's font, like an embedded one.
    std::string getExtFontSource(std::string_view name) const override;

    std::vector<std::string> getEmbeddedFontNames() const { return namesOf(embeddedFontMap_); }
    static std::vector<std::string> getNativeOSFontNames() { return namesOf(nativeOSFontMap()); }
    static std::vector<std::string> getZartoPackagedFontNames() { return namesOf(packagedFontMap()); }
    static std::vector<std::string> getUserSuppliedFontNames() { return namesOf(userFontMap()); }
    std::vector<std::string> fontNames(NameSource source) const override;

    // The core's metrics (kept in its width table) over the toolkit's.
    using AbsFontManager::ascentMetrics;
    using AbsFontManager::heightMetrics;
    using AbsFontManager::widthMetrics;
    using AbsFontManager::widthMetricsTRUE;
    // Text metrics in a font of `size` points (as pixels of the measuring device).
    static double ascentMetrics(const std::string& name, std::u16string_view text, double size);
    static double heightMetrics(const std::string& name, std::u16string_view text, double size);
    static double widthMetrics(const std::string& name, std::u16string_view text, double size);
    static double widthMetricsTRUE(const std::string& name, std::u16string_view text, double size) {
        return widthMetrics(name, text, size);
    }

    // A Qt font of `pixels` pixels on the device (the measuring device when none).
    static QFont pixelFont(const std::string& name, double pixels, const QPaintDevice* device = nullptr);
    // Metrics of a font, kept per name and size.
    static const QFontMetricsF& metrics(const std::string& name, double pixels);
    // The glyphs of a font of `pixels` pixels, kept per name and size.
    static const QRawFont& rawFont(const std::string& name, double pixels);
    // The natural left edge of each character of `text`, scaled so that the
    // last equals `width`; a text measured 0 wide (or not finite) keeps its
    // natural edges. A position inside a surrogate pair repeats the pair's.
    static std::vector<double> fittedPositions(const std::string& name, double pixels, std::u16string_view text,
                                               double width);

    // Every shared map dropped, for tests of start-up.
    static void resetForTesting();
    // Replaces the folder listing (tests inject a listing that fails).
    using DirLister =
        std::function<std::vector<std::filesystem::directory_entry>(const std::filesystem::path&, std::error_code&)>;
    static void setDirListerForTesting(DirLister lister);

    std::string_view shortName() const override { return "FX_FontManager"; }

protected:
    double measureWidth(const std::string& name, std::u16string_view text, double size) override {
        return widthMetrics(name, text, size);
    }
    double measureHeight(const std::string& name, std::u16string_view text, double size) override {
        return heightMetrics(name, text, size);
    }
    double measureAscent(const std::string& name, std::u16string_view text, double size) override {
        return ascentMetrics(name, text, size);
    }

private:
    static std::vector<std::string> namesOf(const std::optional<FontMap>& map);
    static std::vector<std::string> namesOf(const FontMap& map);
    static std::optional<FontMap>& packagedFontMap();
    static std::optional<FontMap>& nativeOSFontMap();
    static std::optional<FontMap>& userFontMap();
    static void walk(const std::filesystem::path& dir, FontMap& map, std::string_view kind, int depth);

    FontMap embeddedFontMap_;
};

}  // namespace zartofx::sys::fx
