/*
 * Turns icon file names into pictures read from the icons folder and keeps each listed one in a
 * process-wide registry after its first read. A request goes to the stored entries first, then to
 * the table of known names, and only then to the disk: the name becomes a file URI under the
 * registry's resources folder, the URI is turned back into a path, and the file is decoded. Both
 * init overloads must come before any picture is asked for, since the folder is empty until then
 * and an entry read from the wrong place stays stored until the next init.
 */
#include "zartofx/app/fx/FX_Icons.h"

#include <QUrl>
#include <algorithm>
#include <map>

#include "zarto/sys/util/ZrtFileSystem.h"

namespace zartofx::app::fx {

namespace {

using zarto::sys::util::ZrtFileSystem;

// The state that all the static methods share. The folder decides what every later read finds, so
// the logo and the entries belong to the folder that was set when they were read; init replaces
// all three together.
struct Registry {
    // Empty until init has run. It is read anew for each URI that is built, so changing it affects
    // later reads but not the URIs already held by views.
    std::string resourcesDir;
    // Kept apart from the entries because its file name is not in the table: asking imageView for
    // the logo's name gives the empty icon.
    QImage logo;
    // The transparent comparison lets find take a string_view without building a string for each
    // lookup. A map also never moves its nodes when others are added, which is what lets imageView
    // hand out references; a vector or a flat map would break them.
    std::map<std::string, FX_ImageView, std::less<>> entries;
};

// The registry is made on the first call, so code that runs during static initialisation can use
// it in any order. Only that construction is guarded by the language; later reads and changes are
// not locked, so calls from different threads must not overlap.
Registry& registry() {
    static Registry r;
    return r;
}

// Decoded at once, at the file's own size; a missing or broken file is an
// empty picture, not an error.
QImage readUri(const std::string& uri) {
    // Starts as a null image, and stays one if nothing below loads it. Callers therefore get a
    // value they can test with isNull() and no exception or message.
    QImage image;
    // The text is expected in the encoded form that uriOf makes. Parsing it as a URL, instead of
    // cutting off the scheme by hand, is what brings escaped characters back.
    const QUrl url(QString::fromStdString(uri));
    // Only a URL with the file scheme is read, so an empty text or a web address gives the null
    // image without touching the disk. toLocalFile undoes the escapes: a name ending in
    // "EyeHelper17%202.gif" is opened as "EyeHelper17 2.gif".
    if (url.isLocalFile()) image.load(url.toLocalFile());
    return image;
}

}  // namespace

// The closed list of names that imageView accepts. Each one serves both as the key of its entry
// and as the file name on disk, so a change of spelling, case or spacing here must go with the
// same change to the file and to the callers. buildImage and buildImageView do not consult the
// list.
const std::array<std::string_view, 190>& FX_Icons::names() {
    // The views point at string literals and the array is static, so the reference stays good for
    // the whole run. The length is part of the type and is repeated in the header: one name too
    // many does not compile, while one too few would leave an empty name at the end, which a
    // request for an empty name would then match.
    static constexpr std::array<std::string_view, 190> kNames{"New16.gif",
                                                              "New24.gif",
                                                              "Open16.gif",
                                                              "Open24.gif",
                                                              "Save16.gif",
                                                              "Save24.gif",
                                                              "SaveAs16.gif",
                                                              "SaveAs24.gif",
                                                              "Print16.gif",
                                                              "Print24.gif",
                                                              "PDFprint25.gif",
                                                              "Kf8Export25.gif",
                                                              "EpubExportBolder25.gif",
                                                              "CloseWindow16.gif",
                                                              "MicroUndo17.gif",
                                                              "MicroRedo17.gif",
                                                              "Undo16.gif",
                                                              "Redo16.gif",
                                                              "Undo24.gif",
                                                              "Redo24.gif",
                                                              "MacroUndo17.gif",
                                                              "UndoMacro24.gif",
                                                              "MacroRedo17.gif",
                                                              "RedoMacro24.gif",
                                                              "Cut16.gif",
                                                              "Cut24.gif",
                                                              "Copy16.gif",
                                                              "Copy24.gif",
                                                              "Paste16.gif",
                                                              "Paste24.gif",
                                                              "Delete16.gif",
                                                              "Delete24.gif",
                                                              "Exp.gif",
                                                              "JoinText.gif",
                                                              "BreakText.gif",
                                                              "FiveSpaces.gif",
                                                              "Selection.gif",
                                                              "Selection25.gif",
                                                              "Selection72.gif",
                                                              "Text.gif",
                                                              "Text25.gif",
                                                              "Polygon.gif",
                                                              "Polyline.gif",
                                                              "Rectangle.gif",
                                                              "Rectangle25.gif",
                                                              "Line17.gif",
                                                              "Line25.gif",
                                                              "Ecllipse.gif",
                                                              "Ellipse25.gif",
                                                              "PathOpen17.gif",
                                                              "PathClose17.gif",
                                                              "PathBezier17.gif",
                                                              "PathCubicAliased17.gif",
                                                              "PathCubicAliased25.gif",
                                                              "PathLine17.gif",
                                                              "PathLine25.gif",
                                                              "Chain17.gif",
                                                              "Chain25.gif",
                                                              "Unchain17.gif",
                                                              "Unchain25.gif",
                                                              "ParagMarker17.gif",
                                                              "ParagMarker25.gif",
                                                              "Outline17_2.gif",
                                                              "ChainPaint2_17.gif",
                                                              "ChainPaint25.gif",
                                                              "PartGuide17.gif",
                                                              "SeparatorVert05.gif",
                                                              "SeparatorVert06.gif",
                                                              "SeparatorVert07.gif",
                                                              "BackDouble17.gif",
                                                              "LeftDouble25.gif",
                                                              "Back17.gif",
                                                              "Left25.gif",
                                                              "LeftMin25.gif",
                                                              "PageMinRight17.gif",
                                                              "RightMin25.gif",
                                                              "Forward17.gif",
                                                              "Right25.gif",
                                                              "ForwardDouble17.gif",
                                                              "RightDouble25.gif",
                                                              "UpDouble17.gif",
                                                              "UpDouble25.gif",
                                                              "Up17.gif",
                                                              "Up25.gif",
                                                              "PageMinUpFAT17.gif",
                                                              "UpMin25.gif",
                                                              "PageMinDownFAT17.gif",
                                                              "DownMin25.gif",
                                                              "Down17.gif",
                                                              "Down25.gif",
                                                              "DownDouble17.gif",
                                                              "DownDouble25.gif",
                                                              "PageScrollVert17.gif",
                                                              "PageScrollHorz17.gif",
                                                              "PageScrollVert25.gif",
                                                              "PageScrollHorz25.gif",
                                                              "PageAdd16.gif",
                                                              "Add24.gif",
                                                              "PageDelete16.gif",
                                                              "PageHorz16.gif",
                                                              "PageVert16.gif",
                                                              "PageGrid16.gif",
                                                              "ZoomIn16.gif",
                                                              "ZoomIn24.gif",
                                                              "ZoomOut16.gif",
                                                              "ZoomOut24.gif",
                                                              "fitSelection.gif",
                                                              "fitSelection25.gif",
                                                              "fitPage.gif",
                                                              "fitTwoPages.gif",
                                                              "fitFourPages.gif",
                                                              "fitBook.gif",
                                                              "fitBook25.gif",
                                                              "Outline25.gif",
                                                              "PartGuide25.gif",
                                                              "PageOne.gif",
                                                              "PageOne25.gif",
                                                              "PageTwo.gif",
                                                              "PageTwo25.gif",
                                                              "PageFour.gif",
                                                              "PageFour25.gif",
                                                              "PageEight.gif",
                                                              "PageEight25.gif",
                                                              "PageEighteen25.gif",
                                                              "Book.gif",
                                                              "Book25.gif",
                                                              "ToString18.gif",
                                                              "DoubleBuffer18.gif",
                                                              "Assert18.gif",
                                                              "Logger18.gif",
                                                              "PageMinLeft17.gif",
                                                              "UpFolder_RightTab_17_2.gif",
                                                              "UpFolder_LeftTab_17.gif",
                                                              "Bold16.gif",
                                                              "Italic16.gif",
                                                              "Underline16.gif",
                                                              "FontName17.gif",
                                                              "FontColor.gif",
                                                              "FontColorSolid.gif",
                                                              "FontSize17.gif",
                                                              "LineSpace.gif",
                                                              "WordSpace.gif",
                                                              "CharSpace17.gif",
                                                              "ChainHorz17.gif",
                                                              "ChainVert17.gif",
                                                              "AlignLeft16.gif",
                                                              "AlignCenter16.gif",
                                                              "AlignRight16.gif",
                                                              "AlignJustify16.gif",
                                                              "AlignCellTextVertTop16.gif",
                                                              "AlignCellTextVertCenter16.gif",
                                                              "AlignCellTextVertBottom16.gif",
                                                              "Inherit.gif",
                                                              "Undefined17.gif",
                                                              "LineColor17.gif",
                                                              "LineWidth17.gif",
                                                              "BlankIcon17.gif",
                                                              "BlankIcon16.gif",
                                                              "Opacity17.gif",
                                                              "EyeHelper17 2.gif",
                                                              "EyeHelper25.gif",
                                                              "Preserve17.gif",
                                                              "AlignLeft17.gif",
                                                              "AlignHorzCenter17.gif",
                                                              "AlignLeftAndRight16.gif",
                                                              "AlignRight17.gif",
                                                              "AlignTop17.gif",
                                                              "AlignBottom17.gif",
                                                              "AlignTopAndBottom16.gif",
                                                              "AlignVertCenter17.gif",
                                                              "CinchX_17.gif",
                                                              "CinchX2_17.gif",
                                                              "CinchY_17.gif",
                                                              "CinchY2_17.gif",
                                                              "Stack17.gif",
                                                              "StackLeft17.gif",
                                                              "StackRight17.gif",
                                                              "StackTop17.gif",
                                                              "StackBottom17.gif",
                                                              "Tile17.gif",
                                                              "EqualWidth17.gif",
                                                              "EqualHeight17.gif",
                                                              "Group.gif",
                                                              "Ungroup.gif",
                                                              "BringToFront.gif",
                                                              "SendToBack.gif",
                                                              "Radio.gif",
                                                              "LineColor17_2.gif",
                                                              "PartFillColor17.gif",
                                                              "PageFillColor17.gif"};
    return kNames;
}

// Builds the URI from the folder as it is now. It checks neither that the file exists nor that the
// name is in the table, so the logo and other files of the folder can go through it too.
std::string FX_Icons::uriOf(const std::string& fileName) {
    const std::string path =
        ZrtFileSystem::buildPath(registry().resourcesDir, ZrtFileSystem::iconsFolderName, fileName);
    // Full encoding leaves plain ASCII, so the text passes through std::string unchanged and can
    // be parsed again without doubt: a space becomes %20, and a # in a folder name becomes %23
    // instead of starting a fragment that would cut the path short.
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString();
}

// Reads the file on every call and stores nothing. init uses it for the logo, which has no entry
// of its own.
QImage FX_Icons::buildImage(const std::string& fileName) { return readUri(uriOf(fileName)); }

// Like buildImage, this reads from disk each time, but it keeps the URI with the picture so that
// Duplicate can read the same file later. imageView is the one that stores the result.
FX_ImageView FX_Icons::buildImageView(const std::string& fileName) {
    std::string uri = uriOf(fileName);
    QImage image = readUri(uri);
    // The view counts as filled even when the image is null: for an unreadable file isEmpty() is
    // false, pixmap() is null, and uri() still tells which file was meant.
    return FX_ImageView(std::move(image), std::move(uri));
}

// Reads the file again from the source's own URI instead of copying its pixels. The result thus
// shows what the file holds now, and it does not depend on the registry's folder, even after init
// has chosen another one.
FX_ImageView FX_ImageView::Duplicate(const FX_ImageView& source) {
    // Only a view made without a picture stops here. One whose file could not be read is not empty
    // in this sense, so its file is tried again and may succeed this time.
    if (source.isEmpty()) return {};
    return FX_ImageView(readUri(source.uri()), source.uri());
}

// The folder is asked for on each call, not remembered from an earlier one.
void FX_Icons::init() { init(ZrtFileSystem::resourcesDir()); }

// Can be called again to change folders. Doing so ends every reference that imageView gave out
// from the entries before, so controls must fetch their icons anew or hold copies.
void FX_Icons::init(const std::string& resourcesDir) {
    Registry& r = registry();
    // Must be set before the logo is read below, because buildImage finds the folder through the
    // registry and not through an argument.
    r.resourcesDir = resourcesDir;
    // Entries from the former folder would otherwise still be found by name and hide the files of
    // the new one. This also drops the names whose files were unreadable, so they get another try.
    r.entries.clear();
    // Assigned even when the read fails, so a folder without a logo gives a null image and not the
    // logo of the folder before.
    r.logo = buildImage(std::string(logoName));
}

// After init, the first request for "Cut16.gif" misses the entries, is found in the table, is
// decoded and stored; the second returns the same object without reading the disk. A name outside
// the table, such as "cut16.gif", gives the empty icon each time.
const FX_ImageView& FX_Icons::imageView(std::string_view fileName) {
    // Static because a reference is returned, which a local object would not outlive. It lies
    // outside the registry, so it stays valid across init as well.
    static const FX_ImageView empty;
    auto& entries = registry().entries;
    // Looked up before the table, so that a repeated request costs a few string comparisons and
    // neither a scan nor an allocation.
    if (const auto it = entries.find(fileName); it != entries.end()) return it->second;
    // An entry is decoded when a control first asks for it: start-up then
    // reads the pictures it shows, not all of them. Entries stay put, so the
    // reference answered lives as long as the registry is not filled anew.
    const auto& table = names();
    // A scan of the whole table at worst, reached only on the first request for a listed name or
    // on a request for an unlisted one. Unlisted names are not stored, which keeps the entries
    // from growing beyond the table.
    if (std::find(table.begin(), table.end(), fileName) == table.end()) return empty;
    // The map needs a key that it owns, since the caller's text may be gone after this call.
    std::string name(fileName);
    // Built in a statement of its own, before the name is moved into the map; within one call the
    // order of the two would not be fixed.
    FX_ImageView view = buildImageView(name);
    // The name is known to be absent, so this always inserts, and first points to the new entry. A
    // file that could not be read is stored too: it is not tried again at each request, only after
    // the next init.
    return entries.emplace(std::move(name), std::move(view)).first->second;
}

// A null image before init or when the file could not be read. Unlike the references from
// imageView, this one survives another init, which assigns to the same object, and then shows the
// new logo.
const QImage& FX_Icons::logoImage() { return registry().logo; }

}  // namespace zartofx::app::fx
