#pragma once
// The writer visitor: one write operation per kind of element. The document
// writer and the e-book writers implement it; each element writes itself and
// then has its children write themselves in order.
//
// It also owns the zip output of a save: the target zip, the pictures and the
// font files. The fonts embedded in the package's file are stored again from
// the bytes its font manager took when the package was opened: a save never
// reads the old file. libzip writes entry data only when the
// archive is closed, so every entry is filled into a buffer of its own at its
// step: a failure is reported by the step that caused it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "zarto/Forward.h"
#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/io/zrt/AbsZRT.h"
#include "zarto/sys/util/FileDesc.h"
#include "zarto/sys/util/FunctionRef.h"

namespace zarto::io::zrt {

class AbsZrtWriter : public AbsZRT {
public:
    // Entries are deflated at this level (zlib's default) unless the writer
    // sets its own.
    static constexpr int deflateLevel = 6;

    // A visitor that writes no file: the zip steps succeed and do nothing.
    AbsZrtWriter();
    // A writer of the target zip for the builder's package. `previous` is
    // the package's current file (the writer never opens it).
    AbsZrtWriter(sys::actions::PackageBuilder& builder, const sys::util::FileDesc& previous,
                 const sys::util::FileDesc& target, bool jpegImages, float jpegQuality);
    ~AbsZrtWriter() override;
    AbsZrtWriter(const AbsZrtWriter&) = delete;
    AbsZrtWriter& operator=(const AbsZrtWriter&) = delete;

    virtual void writeBookStart(doc::core::CoreBook& book) = 0;
    virtual void writeBook(doc::core::CoreBook& book) = 0;
    virtual void writeBookEnd(doc::core::CoreBook& book) = 0;
    virtual void writePage(doc::core::CorePage& page) = 0;
    virtual void writePageEnd(doc::core::CorePage& page) = 0;
    // A cell (its canvas follows as its child) and a text canvas with its lines and tokens.
    virtual void writeCell(doc::core::Cell& cell) = 0;
    virtual void writeTextCanvas(doc::core::TextCanvas& canvas) = 0;
    virtual void writeRectPart(doc::core::RectPart& part) = 0;
    virtual void writeEllipse(doc::core::EllipsePart& part) = 0;
    virtual void writeLine(doc::core::LinePart& part) = 0;
    // A part whose kind has no write operation yet. Dropping it would save
    // a file that silently lacks it, so the save fails instead ("E030").
    virtual void writeUnwritablePart(doc::core::Part& part);
    // Called for each used font that was stored (or needs no file).
    virtual void addToManifestFont(const std::string& faceName, AbsZrtWriter& writer) {}
    // The scale of a picture in JPEG mode; the flag tells whether its page is
    // the first or the last of its book.
    virtual double imageScale(bool firstOrLastPage) { return 1.0; }
    // The kinds below fail the save like any part without a write
    // operation until a writer writes them; a segment is only reached from
    // the writer's own walk of a path, a group's end only after its start.
    virtual void writeCheckBox(doc::core::CheckBox& box);
    // Opens a group ("group" or "radio"); its members follow, then endGroup.
    virtual void writeGroup(doc::core::RealGroup& group, std::string_view kind);
    virtual void endGroup() {}
    // The image element; the picture goes into the package under the part's file name.
    virtual void writeImage(doc::core::CoreImage& image);
    // The path element; the writer walks its figures and has each segment
    // add itself to the path data.
    virtual void writePath(doc::core::Path& path);
    virtual void writeMoveSegment(doc::core::MoveSegment& segment) {}
    virtual void writeLineSegment(doc::core::LineSegment& segment) {}
    virtual void writeQuadSegment(doc::core::QuadSegment& segment) {}
    virtual void writeCubicSegment(doc::core::CubicSegment& segment) {}
    virtual void writeCloseSegment(doc::core::CloseSegment& segment) {}

    // The steps around the visit, in order: open, visit, save the entries,
    // close. Each reports its own failure through the log and answers false;
    // close is called after every open, failed or not, to let go of the files.
    virtual bool openZipFile();
    // Set before the open: the zip's bytes are appended to `out` at the
    // close instead of being written to the target file.
    void writeInto(std::string& out) { into_ = &out; }
    // The "fonts/" entry and the used fonts' files.
    virtual bool saveFontsToZipFile();
    virtual bool closeZipFile();
    // Whether a step failed (it reported that itself): the file would be
    // incomplete and must not replace anything.
    bool failed() const { return failed_; }

    // Stores the picture as PNG under the entry name, once per name and save.
    // Answers false when the step failed ("E046", or the encoder's "E051").
    bool saveImageToZip(doc::core::AbsToolkitImage& image, const std::string& entryName, double scale);
    // Copies each used font into the zip in the order of the face names and
    // has it entered in the manifest. A font file whose source cannot be
    // opened gets no entry and no item, and the save goes on; one that fails
    // while it is read, is larger than a reader takes, or an embedded font
    // whose bytes are not at hand fails the save.
    void saveExtFonts();
    // Copies the file at the path into the entry folder + fileName. Answers
    // whether the entry is there; the failure is reported ("E039").
    bool saveFileToZip(const std::string& path, const std::string& fileName, std::string_view folder);
    // "X" and the part's identifier; the empty text for none.
    static std::string imageManifestID(const doc::core::Part* image);
    // Clears the written flag of every style of every style class.
    static void initWriteFlag();
    // Span text for an element: every character below 32 becomes a blank.
    static std::string clean(std::string_view text);
    // A name that stays one entry in the zip's folder: not empty, not "." or
    // "..", no "/" or "\", no control character.
    static bool isSafeFileName(std::string_view name);

    // The face names the document's text styles use.
    std::set<std::string>& usedFonts() { return usedFonts_; }
    // Whether the last saveImageToZip stored a picture.
    bool imageWritten() const { return imageWritten_; }
    bool jpegImages() const { return jpegImages_; }
    float jpegQuality() const { return jpegQuality_; }
    // Null for a visitor that writes no file.
    sys::actions::PackageBuilder* builder() const { return builder_; }
    const sys::util::FileDesc* previousFile() const { return previous_.get(); }
    const sys::util::FileDesc* targetFile() const { return target_.get(); }

    // Pictures are stored only while set.
    bool imagesFlag = false;
    // When clear, the document writer drops the attributes in the document
    // and XML namespaces other than "type".
    bool documentAttributesFlag = false;

protected:
    void markFailed() { failed_ = true; }
    // Reports the entry and marks the save failed.
    void fail(const char* code, const char* message);
    // Reports the entry; the save goes on.
    static void report(const char* code, const char* message);
    // Whether the target zip is open for entries.
    bool zipOpen() const;
    // A deflated entry holding the bytes; false when the zip refused it
    // (nothing reported: the caller knows its step's code).
    bool addEntry(const std::string& name, std::string bytes);
    // The same, stored as it is (an e-book's "mimetype" must be).
    bool addStoredEntry(const std::string& name, std::string bytes);
    // The same over bytes the zip shares until it is closed.
    bool addStoredEntry(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> bytes);
    // From now on pictures go in as finished PNG files, stored without
    // deflating them again: a picture read from a file that shows as the
    // program draws it goes in as that file, without encoding; the others
    // are encoded on helper threads while the walk goes on.
    void keepPictureFiles() { pictureFiles_ = true; }
    // The level of the entries added from now on.
    void setDeflateLevel(int level) { deflateLevel_ = level; }
    int entryDeflateLevel() const { return deflateLevel_; }
    // The same for a large text, which print hands over piece by piece:
    // deflated as it comes, at the caller's step, and stored by the zip as it
    // is. A text longer than maxTextBytes is refused.
    bool addDeflatedEntry(const std::string& name,
                          sys::util::FunctionRef<void(sys::util::FunctionRef<void(std::string_view)>)> print,
                          size_t maxTextBytes = SIZE_MAX);
    // The same over several steps: a text deflated as it comes (from the
    // walk itself), added later under its name or dropped. Null when no zip
    // is open or the deflater cannot start. The zip owns the entry; adding
    // finishes it, dropping lets go of it. Either way, and at the latest
    // when the zip is closed, its helper thread is joined.
    struct DeflatingEntry;
    DeflatingEntry* startDeflatedEntry();
    void feedDeflatedEntry(DeflatingEntry& entry, std::string_view piece);
    bool addDeflatedEntry(const std::string& name, DeflatingEntry& entry, size_t maxTextBytes = SIZE_MAX);
    void dropDeflatedEntry(DeflatingEntry& entry);
    bool addFolderEntry(const std::string& name);
    // Whether an entry of that name was added during this save.
    bool hasEntry(const std::string& name) const;

private:
    struct Zip;
    // Adds the finished entry to the zip.
    bool storeDeflatedEntry(const std::string& name, DeflatingEntry& entry, size_t maxTextBytes);
    // A stored entry over bytes that live until the zip is closed.
    bool addStoredBytes(const std::string& name, const void* bytes, size_t size);
    // A stored picture entry whose PNG the job makes on a helper thread.
    bool addPendingPicture(const std::string& name, doc::core::AbsToolkitImage::PngJob job);
    // Waits for the pictures' jobs and gives their entries the bytes; a
    // picture that could not be encoded fails the save ("E046").
    void finishPictures();
    bool copyEmbeddedFont(const sys::central::AbsFontManager& fonts, const sys::central::AbsExtFont& font);

    sys::actions::PackageBuilder* builder_ = nullptr;
    doc::core::Ref<sys::util::FileDesc> previous_;
    doc::core::Ref<sys::util::FileDesc> target_;
    std::unique_ptr<Zip> zip_;
    std::string* into_ = nullptr;
    std::set<std::string> usedFonts_;
    float jpegQuality_ = 0.0f;
    int deflateLevel_ = deflateLevel;
    bool jpegImages_ = false;
    bool pictureFiles_ = false;
    bool imageWritten_ = false;
    bool failed_ = false;
};

}  // namespace zarto::io::zrt
