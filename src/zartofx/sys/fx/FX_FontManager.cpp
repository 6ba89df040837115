#include "zartofx/sys/fx/FX_FontManager.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

#include "zarto/doc/core/text/VisibleToken.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/FunctionRef.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/ZrtFileSystem.h"

namespace zartofx::sys::fx {

namespace fs = std::filesystem;
using zarto::sys::central::AbsExtFont;
using zarto::sys::util::AbsLogger;
using zarto::sys::util::LogEntry;
using zarto::sys::util::ZrtFileSystem;

namespace {

// Walks deeper than this are taken for a loop the links check missed.
constexpr int kMaxFolderDepth = 64;

void logE047() { AbsLogger::logUserAndFile(LogEntry("E047", "Load fonts from ZRT file exception")); }
void logE049() { AbsLogger::logUserAndFile(LogEntry("E049", "Load font from ZRT file exception")); }

// The faces known by full name, and which of them the program loaded from
// a file. A name looked up and found to be no face is kept as none until
// the next face is registered. Every registration starts a new generation:
// the metrics kept per name are then measured again.
struct FaceRegistry {
    std::unordered_map<std::string, std::optional<FX_FontManager::Face>> faces;
    std::unordered_set<std::string> loaded;
    std::size_t noFaces = 0;  // names kept as none
    uint64_t generation = 0;
};

FaceRegistry& registry() {
    static auto* r = new FaceRegistry;
    return *r;
}

void registerFace(const std::string& name, const FX_FontManager::Face& face, bool fromFile) {
    auto& r = registry();
    // A loaded file's face is the one drawn; the system's copy of it only
    // where the program loaded none.
    auto it = r.faces.find(name);
    if (fromFile || it == r.faces.end() || !it->second) r.faces[name] = face;
    if (fromFile) r.loaded.insert(name);
    if (r.noFaces > 0) {
        for (auto i = r.faces.begin(); i != r.faces.end();) i = i->second ? std::next(i) : r.faces.erase(i);
        r.noFaces = 0;
    }
    ++r.generation;
    zarto::sys::central::AbsFontManager::facesChanged();
    zarto::doc::core::VisibleToken::measuresMayHaveChanged();
}

// The face the toolkit's database holds as `family` and `style`; none when
// it has no such style.
std::optional<FX_FontManager::Face> databaseFace(const QString& family, const QString& style) {
    if (family.isEmpty() || !QFontDatabase::styles(family).contains(style)) return std::nullopt;
    const int weight = QFontDatabase::weight(family, style);
    return FX_FontManager::Face{family, style, weight > 0 ? weight : 400, QFontDatabase::italic(family, style)};
}

uint32_t be16(const unsigned char* p) { return static_cast<uint32_t>(p[0] << 8 | p[1]); }
uint32_t be32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// Where a TrueType or OpenType file's name table lies (offset and length),
// from the table directory at the start of `b`.
std::optional<std::pair<uint32_t, uint32_t>> nameTableEntry(const unsigned char* b, std::size_t size) {
    if (size < 6) return std::nullopt;
    const uint32_t tables = be16(b + 4);
    for (uint32_t i = 0; i < tables; ++i) {
        const std::size_t rec = 12 + 16 * static_cast<std::size_t>(i);
        if (rec + 16 > size) return std::nullopt;
        if (std::equal(b + rec, b + rec + 4, "name")) return std::make_pair(be32(b + rec + 8), be32(b + rec + 12));
    }
    return std::nullopt;
}

// One name of a name table (`t`, `size` bytes from the table's start on):
// the Windows English entry (UTF-16, big-endian) if there is one, else the
// Macintosh Roman one. Read directly, so that loading a font parses it once,
// in the registration.
std::optional<QString> sfntName(const unsigned char* t, std::size_t size, uint16_t nameId) {
    auto u16 = [&](std::size_t at) -> std::optional<uint32_t> {
        if (at + 2 > size) return std::nullopt;
        return be16(t + at);
    };
    const auto count = u16(2), strings = u16(4);
    if (!count || !strings) return std::nullopt;
    std::optional<QString> mac;
    for (uint32_t i = 0; i < *count; ++i) {
        const std::size_t rec = 6 + 12 * static_cast<std::size_t>(i);
        const auto platform = u16(rec), encoding = u16(rec + 2), language = u16(rec + 4), id = u16(rec + 6),
                   length = u16(rec + 8), offset = u16(rec + 10);
        if (!offset) return std::nullopt;
        if (*id != nameId) continue;
        const std::size_t at = *strings + *offset;
        if (at + *length > size) continue;
        if (*platform == 3 && (*encoding == 1 || *encoding == 0) && *language == 0x409) {
            QString text;
            for (std::size_t k = 0; k + 1 < *length; k += 2)
                text += QChar(static_cast<char16_t>(t[at + k] << 8 | t[at + k + 1]));
            return text;
        }
        if (*platform == 1 && *encoding == 0 && !mac)
            mac = QString::fromLatin1(reinterpret_cast<const char*>(t + at), static_cast<qsizetype>(*length));
    }
    return mac;
}

struct FaceNames {
    std::optional<QString> family, style;
};

FaceNames namesInTable(const QByteArray& table) {
    const auto* t = reinterpret_cast<const unsigned char*>(table.constData());
    const auto size = static_cast<std::size_t>(table.size());
    return {sfntName(t, size, 1), sfntName(t, size, 2)};
}

// The family and style of a whole font file held in memory.
FaceNames namesInData(const QByteArray& data) {
    const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<std::size_t>(data.size());
    const auto entry = nameTableEntry(b, size);
    if (!entry || entry->first >= size) return {};
    return {sfntName(b + entry->first, size - entry->first, 1), sfntName(b + entry->first, size - entry->first, 2)};
}

// The family and style of an open font file, reading its directory and name
// table only.
FaceNames namesInFile(QFile& f) {
    const QByteArray head = f.read(12);
    if (head.size() < 12) return {};
    const uint32_t tables = be16(reinterpret_cast<const unsigned char*>(head.constData()) + 4);
    const QByteArray directory = head + f.read(16 * static_cast<qint64>(tables));
    const auto entry = nameTableEntry(reinterpret_cast<const unsigned char*>(directory.constData()), directory.size());
    if (!entry || !f.seek(entry->first)) return {};
    return namesInTable(f.read(entry->second));
}

// The face a loaded font was registered as where the toolkit lists it under
// other names than its name table's: what the toolkit's own parser reads.
std::optional<FX_FontManager::Face> parsedFace(const QRawFont& parsed) {
    if (!parsed.isValid()) return std::nullopt;
    if (auto face = databaseFace(parsed.familyName(), parsed.styleName())) return face;
    return FX_FontManager::Face{parsed.familyName(), parsed.styleName(), parsed.weight(),
                                parsed.style() != QFont::StyleNormal};
}

// The name the font loader reports: the full face name, family and style
// ("Tinos Regular"). The whole file goes to the full parser only when the
// short reader does not know its layout or the toolkit lists the face under
// other names; nothing when it cannot name it either (the registration is
// then taken back). The face is registered for drawing under that name.
std::optional<std::string> fontName(FaceNames names, zarto::sys::util::FunctionRef<QByteArray()> wholeFile, int id) {
    QRawFont parsed;
    if (!names.family || names.family->isEmpty()) {
        parsed = QRawFont(wholeFile(), 10.0);
        if (!parsed.isValid() || parsed.familyName().isEmpty()) {
            QFontDatabase::removeApplicationFont(id);
            return std::nullopt;
        }
        names.family = parsed.familyName();
        names.style = parsed.styleName();
    }
    const std::string name = FX_FontManager::fullFaceName(*names.family, names.style.value_or(QString()));
    auto face = databaseFace(*names.family, names.style.value_or(QString()));
    if (!face) {
        if (!parsed.isValid()) parsed = QRawFont(wholeFile(), 10.0);
        face = parsedFace(parsed);
    }
    if (face) registerFace(name, *face, true);
    return name;
}

// Registered so that text drawn or measured under the name uses it; a file
// the toolkit cannot read is refused here.
std::optional<std::string> loadedFontName(const QByteArray& data) {
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0) return std::nullopt;
    return fontName(
        namesInData(data), [&] { return data; }, id);
}

// A font file on disk is registered by its path: the toolkit then maps the
// file instead of holding a copy, and only the name table is read here.
std::optional<std::string> loadedFontName(QFile& f) {
    const int id = QFontDatabase::addApplicationFont(f.fileName());
    if (id < 0) return std::nullopt;
    return fontName(
        namesInFile(f), [&] { return f.seek(0) ? f.readAll() : QByteArray(); }, id);
}

FX_FontManager::DirLister& dirLister() {
    static FX_FontManager::DirLister lister;
    return lister;
}

std::vector<fs::directory_entry> listDir(const fs::path& dir, std::error_code& ec) {
    if (dirLister()) return dirLister()(dir, ec);
    std::vector<fs::directory_entry> entries;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) entries.push_back(*it);
    return entries;
}

QFont makeFont(const std::string& name, double pixels, double dpi) {
    QFont f;
    if (const auto face = FX_FontManager::faceOf(name)) {
        f.setFamilies({face->family});
        f.setStyleName(face->style);
        f.setWeight(static_cast<QFont::Weight>(face->weight));
        f.setItalic(face->italic);
    } else {
        // A family name, or a name the toolkit falls back from.
        f.setFamilies({QString::fromStdString(name)});
    }
    if (std::isfinite(pixels) && pixels > 0.0) f.setPointSizeF(pixels * 72.0 / dpi);
    return f;
}

// The device every measurement is made on: 96 dots per inch, so a point
// size of p·72/96 is p pixels.
constexpr double kMeasureDpi = 96.0;
const QImage& measureDevice() {
    static const QImage* image = [] {
        auto* img = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dpm = static_cast<int>(std::lround(kMeasureDpi / 0.0254));
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return *image;
}

double advance(const QFontMetricsF& fm, std::u16string_view text) {
    return fm.horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

FX_ExtFont::FX_ExtFont(std::string file, std::string path, std::string name, std::string kind, bool isEmbedded) {
    fileName = std::move(file);
    fullPath = std::move(path);
    fontName = std::move(name);
    source = std::move(kind);
    embedded = isEmbedded;
}

const std::vector<ZrtFontSpec>& FX_WindowsFont::allWindowsFontSpecList() {
    static const std::vector<ZrtFontSpec> specs{
        {"Arial", "arial.ttf"},
        {"Arial Bold", "arialbd.ttf"},
        {"Arial Bold Italic", "arialbi.ttf"},
        {"Arial Italic", "ariali.ttf"},
        {"Arial Black", "ariblk.ttf"},
        {"Calibri", "calibri.ttf"},
        {"Calibri Bold", "calibrib.ttf"},
        {"Calibri Italic", "calibrii.ttf"},
        {"Calibri Light", "calibril.ttf"},
        {"Calibri Light Italic", "calibrili.ttf"},
        {"Calibri Bold Italic", "calibriz.ttf"},
        {"Cambria Bold", "cambriab.ttf"},
        {"Cambria Italic", "cambriai.ttf"},
        {"Cambria Bold Italic", "cambriaz.ttf"},
        {"Candara", "Candara.ttf"},
        {"Candara Bold", "Candarab.ttf"},
        {"Candara Italic", "Candarai.ttf"},
        {"Candara Light", "Candaral.ttf"},
        {"Candara Light Italic", "Candarali.ttf"},
        {"Candara Bold Italic", "Candaraz.ttf"},
        {"Comic Sans MS", "comic.ttf"},
        {"Comic Sans MS Bold", "comicbd.ttf"},
        {"Comic Sans MS Italic", "comici.ttf"},
        {"Comic Sans MS Bold Italic", "comicz.ttf"},
        {"Consolas", "consola.ttf"},
        {"Consolas Bold", "consolab.ttf"},
        {"Consolas Italic", "consolai.ttf"},
        {"Consolas Bold Italic", "consolaz.ttf"},
        {"Constantia", "constan.ttf"},
        {"Constantia Bold", "constanb.ttf"},
        {"Constantia Italic", "constani.ttf"},
        {"Constantia Bold Italic", "constanz.ttf"},
        {"Corbel", "corbel.ttf"},
        {"Corbel Bold", "corbelb.ttf"},
        {"Corbel Italic", "corbeli.ttf"},
        {"Corbel Light", "corbell.ttf"},
        {"Corbel Light Italic", "corbelli.ttf"},
        {"Corbel Bold Italic", "corbelz.ttf"},
        {"Courier New", "cour.ttf"},
        {"Courier New Bold", "courbd.ttf"},
        {"Courier New Bold Italic", "courbi.ttf"},
        {"Courier New Italic", "couri.ttf"},
        {"DejaVu Sans Bold", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Bold Oblique", "DejaVuSans-BoldOblique.ttf"},
        {"DejaVu Sans ExtraLight", "DejaVuSans-ExtraLight.ttf"},
        {"DejaVu Sans Oblique", "DejaVuSans-Oblique.ttf"},
        {"DejaVu Sans", "DejaVuSans.ttf"},
        {"DejaVu Sans Condensed Bold", "DejaVuSansCondensed-Bold.ttf"},
        {"DejaVu Sans Condensed Bold Oblique", "DejaVuSansCondensed-BoldOblique.ttf"},
        {"DejaVu Sans Condensed Oblique", "DejaVuSansCondensed-Oblique.ttf"},
        {"DejaVu Sans Condensed", "DejaVuSansCondensed.ttf"},
        {"DejaVu Sans Mono Bold", "DejaVuSansMono-Bold.ttf"},
        {"DejaVu Sans Mono Bold Oblique", "DejaVuSansMono-BoldOblique.ttf"},
        {"DejaVu Sans Mono Oblique", "DejaVuSansMono-Oblique.ttf"},
        {"DejaVu Sans Mono", "DejaVuSansMono.ttf"},
        {"DejaVu Serif Bold", "DejaVuSerif-Bold.ttf"},
        {"DejaVu Serif Bold Italic", "DejaVuSerif-BoldItalic.ttf"},
        {"DejaVu Serif Italic", "DejaVuSerif-Italic.ttf"},
        {"DejaVu Serif", "DejaVuSerif.ttf"},
        {"DejaVu Serif Condensed Bold", "DejaVuSerifCondensed-Bold.ttf"},
        {"DejaVu Serif Condensed Bold Italic", "DejaVuSerifCondensed-BoldItalic.ttf"},
        {"DejaVu Serif Condensed Italic", "DejaVuSerifCondensed-Italic.ttf"},
        {"DejaVu Serif Condensed", "DejaVuSerifCondensed.ttf"},
        {"Franklin Gothic Medium", "framd.ttf"},
        {"Franklin Gothic Medium Italic", "framdit.ttf"},
        {"Gabriola", "Gabriola.ttf"},
        {"Georgia", "georgia.ttf"},
        {"Georgia Bold", "georgiab.ttf"},
        {"Georgia Italic", "georgiai.ttf"},
        {"Georgia Bold Italic", "georgiaz.ttf"},
        {"Impact", "impact.ttf"},
        {"Lucida Console", "lucon.ttf"},
        {"Lucida Sans Unicode", "l_10646.ttf"},
        {"Microsoft Sans Serif", "micross.ttf"},
        {"Palatino Linotype", "pala.ttf"},
        {"Palatino Linotype Bold", "palab.ttf"},
        {"Palatino Linotype Bold Italic", "palabi.ttf"},
        {"Palatino Linotype Italic", "palai.ttf"},
        {"Segoe MDL2 Assets", "segmdl2.ttf"},
        {"Segoe Print", "segoepr.ttf"},
        {"Segoe Print Bold", "segoeprb.ttf"},
        {"Segoe Script", "segoesc.ttf"},
        {"Segoe Script Bold", "segoescb.ttf"},
        {"Segoe UI", "segoeui.ttf"},
        {"Segoe UI Bold", "segoeuib.ttf"},
        {"Segoe UI Italic", "segoeuii.ttf"},
        {"Segoe UI Light", "segoeuil.ttf"},
        {"Segoe UI Semilight", "segoeuisl.ttf"},
        {"Segoe UI Bold Italic", "segoeuiz.ttf"},
        {"Segoe UI Black", "seguibl.ttf"},
        {"Segoe UI Black Italic", "seguibli.ttf"},
        {"Segoe UI Emoji", "seguiemj.ttf"},
        {"Segoe UI Historic", "seguihis.ttf"},
        {"Segoe UI Light Italic", "seguili.ttf"},
        {"Segoe UI Semibold", "seguisb.ttf"},
        {"Segoe UI Semibold Italic", "seguisbi.ttf"},
        {"Segoe UI Semilight Italic", "seguisli.ttf"},
        {"Segoe UI Symbol", "seguisym.ttf"},
        {"Tahoma", "tahoma.ttf"},
        {"Tahoma Bold", "tahomabd.ttf"},
        {"Times New Roman", "times.ttf"},
        {"Times New Roman Bold", "timesbd.ttf"},
        {"Times New Roman Bold Italic", "timesbi.ttf"},
        {"Times New Roman Italic", "timesi.ttf"},
        {"Trebuchet MS", "trebuc.ttf"},
        {"Trebuchet MS Bold", "trebucbd.ttf"},
        {"Trebuchet MS Bold Italic", "trebucbi.ttf"},
        {"Trebuchet MS Italic", "trebucit.ttf"},
        {"Verdana", "verdana.ttf"},
        {"Verdana Bold", "verdanab.ttf"},
        {"Verdana Italic", "verdanai.ttf"},
        {"Verdana Bold Italic", "verdanaz.ttf"},
    };
    return specs;
}

std::string FX_FontManager::fullFaceName(const QString& family, const QString& style) {
    return (style.isEmpty() ? family : family + QLatin1Char(' ') + style).toStdString();
}

std::optional<FX_FontManager::Face> FX_FontManager::faceOf(const std::string& name) {
    auto& r = registry();
    if (auto it = r.faces.find(name); it != r.faces.end()) return it->second;
    // A full name of a face the toolkit has that no loader registered: the
    // family is the longest part before a blank whose rest is its style.
    std::optional<Face> face;
    const QString full = QString::fromStdString(name);
    for (qsizetype blank = full.lastIndexOf(QLatin1Char(' ')); blank > 0 && !face;
         blank = full.lastIndexOf(QLatin1Char(' '), blank - 1))
        face = databaseFace(full.left(blank), full.mid(blank + 1));
    r.faces.emplace(name, face);
    if (!face) ++r.noFaces;
    return face;
}

std::optional<FX_FontManager::FontMap>& FX_FontManager::packagedFontMap() {
    static std::optional<FontMap> map;
    return map;
}
std::optional<FX_FontManager::FontMap>& FX_FontManager::nativeOSFontMap() {
    static std::optional<FontMap> map;
    return map;
}
std::optional<FX_FontManager::FontMap>& FX_FontManager::userFontMap() {
    static std::optional<FontMap> map;
    return map;
}

void FX_FontManager::resetForTesting() {
    packagedFontMap().reset();
    nativeOSFontMap().reset();
    userFontMap().reset();
}

void FX_FontManager::setDirListerForTesting(DirLister lister) { dirLister() = std::move(lister); }

void FX_FontManager::loadZartoPackagedFonts() {
    auto& map = packagedFontMap();
    if (map) return;
    map.emplace();
    const fs::path dir = ZrtFileSystem::buildPath(ZrtFileSystem::resourcesDir(), ZrtFileSystem::fontsFolderName);
    std::error_code ec;
    if (fs::is_directory(dir, ec)) loadUserFontsFromDir(dir, *map, AbsExtFont::ZARTO_PACKAGED_FONT);
}

void FX_FontManager::loadUserFonts() {
    auto& map = userFontMap();
    if (map) return;
    map.emplace();
    const fs::path dir = ZrtFileSystem::userFontsFolder();
    std::error_code ec;
    if (fs::is_directory(dir, ec)) loadUserFontsFromDir(dir, *map, AbsExtFont::USER_SUPPLIED_FONT);
}

namespace {

// A family of the toolkit's database that names faces of its own, not one
// of the generic names ("Serif", "Monospace") it resolves to another family.
// Those have faces without style names, which the database lists as
// "Normal": only then is the family resolved, which loads a face.
bool namesItsOwnFaces(const QString& family, const QStringList& styles) {
    if (QFontDatabase::isPrivateFamily(family)) return false;
    if (!styles.contains(QLatin1String("Normal"))) return true;
    QFont f;
    f.setFamilies({family});
    return QFontInfo(f).family() == family;
}

}  // namespace

void FX_FontManager::validateAndLoadFontSpecList() {
    auto& map = nativeOSFontMap();
    if (map) return;
    map.emplace();
    const auto& loaded = registry().loaded;
    for (const QString& family : QFontDatabase::families()) {
        const QStringList styles = QFontDatabase::styles(family);
        if (!namesItsOwnFaces(family, styles)) continue;
        for (const QString& style : styles) {
            const std::string name = fullFaceName(family, style);
            // The program's own fonts are in the database too; they stay in their own list.
            if (loaded.count(name)) continue;
            const auto face = databaseFace(family, style);
            if (!face) continue;
            registerFace(name, *face, false);
            // The database names no file: a system face is drawn by its name only.
            auto record = std::make_shared<FX_ExtFont>("", "", name, AbsExtFont::OS_NATIVE_FONT, false);
            record->fileName.reset();
            record->fullPath.reset();
            (*map)[name] = std::move(record);
        }
    }
    // The built-in table names another system's files: a row counts only
    // where its file is there.
    const auto dir = ZrtFileSystem::systemFontsDir();
    if (!dir) return;
    for (const auto& spec : FX_WindowsFont::allWindowsFontSpecList()) {
        const std::string path = ZrtFileSystem::buildPath(*dir, spec.fileName);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) continue;
        (*map)[spec.faceName] =
            std::make_shared<FX_ExtFont>(spec.fileName, path, spec.faceName, AbsExtFont::OS_NATIVE_FONT, false);
    }
}

void FX_FontManager::loadUserFontsFromDir(const fs::path& entry, FontMap& map, std::string_view kind) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(entry, ec)))
        walk(entry, map, kind, 0);
    else if (!fs::is_symlink(fs::symlink_status(entry, ec)) || !fs::is_directory(entry, ec))
        loadUserFontsFromFile(entry, map, kind);
}

void FX_FontManager::walk(const fs::path& dir, FontMap& map, std::string_view kind, int depth) {
    if (depth > kMaxFolderDepth) return;
    std::error_code ec;
    const auto entries = listDir(dir, ec);
    if (ec) return;  // a folder that cannot be listed holds no fonts we can read
    for (const auto& e : entries) {
        std::error_code sec;
        const auto st = e.symlink_status(sec);
        if (sec) continue;
        if (fs::is_directory(st)) {
            walk(e.path(), map, kind, depth + 1);
        } else if (fs::is_symlink(st)) {
            // A link to a folder is not followed: it may lead back up.
            if (!fs::is_directory(e.path(), sec)) loadUserFontsFromFile(e.path(), map, kind);
        } else {
            loadUserFontsFromFile(e.path(), map, kind);
        }
    }
}

void FX_FontManager::loadUserFontsFromFile(const fs::path& file, FontMap& map, std::string_view kind) {
    const std::string name = file.filename().string();
    if (name.size() < 5) return;
    std::string tail = name.substr(name.size() - 3);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    if (tail != "ttf") return;
    loadTrueType(file, map, kind);
}

void FX_FontManager::loadTrueType(const fs::path& file, FontMap& map, std::string_view kind) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    QFile f(QString::fromStdString(absolute.string()));
    // Unbuffered: three small reads (the header, the table directory, the name
    // table) rather than a buffer filled at each.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        logE049();
        return;
    }
    const auto name = loadedFontName(f);
    f.close();
    if (!name) {
        logE049();
        return;
    }
    map[*name] =
        std::make_shared<FX_ExtFont>(file.filename().string(), absolute.string(), *name, std::string(kind), false);
}

bool FX_FontManager::loadEmbeddedFont(const std::string& entry, std::string_view bytes) {
    // The package reader has checked the entry's name and size.
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const auto name = loadedFontName(data);
    if (!name) {
        logE047();
        return false;
    }
    embeddedFontMap_[*name] = std::make_shared<FX_ExtFont>(entry, "Zip Stream", *name, AbsExtFont::EMBEDDED_FONT, true);
    return true;
}

const AbsExtFont* FX_FontManager::getExtFont(std::string_view name) const {
    const std::string key(name);
    if (auto it = embeddedFontMap_.find(key); it != embeddedFontMap_.end()) return it->second.get();
    for (const auto* map : {&userFontMap(), &packagedFontMap()}) {
        if (!*map) continue;
        if (auto it = (*map)->find(key); it != (*map)->end()) return it->second.get();
    }
    return nullptr;
}

std::string FX_FontManager::getExtFontSource(std::string_view name) const {
    const std::string key(name);
    for (const auto* map : {&userFontMap(), &packagedFontMap(), &nativeOSFontMap()}) {
        if (!*map) continue;
        if (auto it = (*map)->find(key); it != (*map)->end()) return it->second->source.value_or("");
    }
    return AbsExtFont::USER_SUPPLIED_FONT;
}

std::vector<std::string> FX_FontManager::namesOf(const FontMap& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& [name, font] : map) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FX_FontManager::namesOf(const std::optional<FontMap>& map) {
    return map ? namesOf(*map) : std::vector<std::string>{};
}

QFont FX_FontManager::pixelFont(const std::string& name, double pixels, const QPaintDevice* device) {
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : kMeasureDpi;
    return makeFont(name, pixels, dpi);
}

const QFontMetricsF& FX_FontManager::metrics(const std::string& name, double pixels) {
    // UI thread only, like all painting and measuring.
    static std::map<std::pair<std::string, double>, std::unique_ptr<QFontMetricsF>> cache;
    static uint64_t generation = 0;
    if (generation != registry().generation) {
        cache.clear();
        generation = registry().generation;
    }
    auto key = std::make_pair(name, pixels);
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() > 4096) cache.clear();
        it = cache
                 .emplace(std::move(key),
                          std::make_unique<QFontMetricsF>(makeFont(name, pixels, kMeasureDpi), &measureDevice()))
                 .first;
    }
    return *it->second;
}

const QRawFont& FX_FontManager::rawFont(const std::string& name, double pixels) {
    static std::map<std::pair<std::string, double>, std::unique_ptr<QRawFont>> cache;
    static uint64_t generation = 0;
    if (generation != registry().generation) {
        cache.clear();
        generation = registry().generation;
    }
    auto key = std::make_pair(name, pixels);
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() > 4096) cache.clear();
        auto raw = std::make_unique<QRawFont>(QRawFont::fromFont(makeFont(name, pixels, kMeasureDpi)));
        if (raw->isValid() && std::isfinite(pixels) && pixels > 0.0) raw->setPixelSize(pixels);
        it = cache.emplace(std::move(key), std::move(raw)).first;
    }
    return *it->second;
}

double FX_FontManager::ascentMetrics(const std::string& name, std::u16string_view, double size) {
    return metrics(name, size).ascent();
}

double FX_FontManager::heightMetrics(const std::string& name, std::u16string_view, double size) {
    return metrics(name, size).height();
}

double FX_FontManager::widthMetrics(const std::string& name, std::u16string_view text, double size) {
    return advance(metrics(name, size), text);
}

namespace {

// The natural left edge of each character and the full width last, kept
// per font, size and text: words repeat, and a repaint asks again for every
// word it draws.
const std::vector<double>& naturalEdges(const std::string& name, double pixels, std::u16string_view text) {
    static std::unordered_map<std::string, std::vector<double>> cache;
    static uint64_t generation = 0;
    if (generation != registry().generation) {
        cache.clear();
        generation = registry().generation;
    }
    std::string key = name;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
    key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() > 200000) cache.clear();
    const QFontMetricsF& fm = FX_FontManager::metrics(name, pixels);
    std::vector<double> edges(text.size() + 1, 0.0);
    for (size_t i = 1; i < text.size(); ++i) {
        // Inside a surrogate pair: the pair is one character.
        if (QChar::isLowSurrogate(text[i]) && QChar::isHighSurrogate(text[i - 1]))
            edges[i] = edges[i - 1];
        else
            edges[i] = advance(fm, text.substr(0, i));
    }
    edges[text.size()] = advance(fm, text);
    return cache.emplace(std::move(key), std::move(edges)).first->second;
}

}  // namespace

std::vector<double> FX_FontManager::fittedPositions(const std::string& name, double pixels, std::u16string_view text,
                                                    double width) {
    std::vector<double> positions(text.size() + 1, 0.0);
    if (text.empty()) return positions;
    const std::vector<double>& edges = naturalEdges(name, pixels, text);
    const double full = edges.back();
    double scale = width / full;
    if (!std::isfinite(scale) || !(full > 0.0)) scale = 1.0;
    for (size_t i = 1; i < text.size(); ++i) positions[i] = edges[i] * scale;
    positions[text.size()] = width;
    return positions;
}

std::vector<std::string> FX_FontManager::fontNames(NameSource source) const {
    switch (source) {
        case NameSource::Embedded:
            return getEmbeddedFontNames();
        case NameSource::UserSupplied:
            return getUserSuppliedFontNames();
        case NameSource::Packaged:
            return getZartoPackagedFontNames();
        case NameSource::NativeOS:
            return getNativeOSFontNames();
    }
    return {};
}

}  // namespace zartofx::sys::fx
