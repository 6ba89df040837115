#include "zarto/io/zrt/AbsZrtWriter.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <list>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/doc/core/part/CheckBox.h"
#include "zarto/doc/core/part/CoreImage.h"
#include "zarto/doc/core/part/Group.h"
#include "zarto/doc/core/part/Path.h"
#include "zarto/doc/core/style/AbsPageSizeStyle.h"
#include "zarto/doc/core/style/BookStyle.h"
#include "zarto/doc/core/style/CellStyle.h"
#include "zarto/doc/core/style/FillStyle.h"
#include "zarto/doc/core/style/FragmentStyle.h"
#include "zarto/doc/core/style/GraphStyle.h"
#include "zarto/doc/core/style/ParagStyle.h"
#include "zarto/doc/core/tree/CorePackage.h"
#include "zarto/doc/core/tree/Part.h"
#include "zarto/io/xml/AbsOutputStream.h"
#include "zarto/io/zrt/ZrtLimits.h"
#include "zarto/sys/actions/PackageBuilder.h"
#include "zarto/sys/central/AbsExtFont.h"
#include "zarto/sys/central/AbsFontManager.h"
#include "zarto/sys/util/AbsLogger.h"
#include "zarto/sys/util/Crc32.h"
#include "zarto/sys/util/FileCalls.h"
#include "zarto/sys/util/LogEntry.h"
#include "zarto/sys/util/OutputStream.h"

namespace zarto::io::zrt {

using sys::central::AbsExtFont;

namespace {

constexpr std::string_view kFontFolder = "fonts/";

bool isOneOf(const std::optional<std::string>& text, const char* a, const char* b) { return text == a || text == b; }

// An entry's data deflated ahead of the close, with what the zip needs to
// store it without deflating it again: its size and CRC before deflating.
struct Deflated {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    size_t at = 0;  // read position
    uint64_t textSize = 0;
    uint32_t crc = 0;
    time_t mtime = 0;
    zip_error_t error{};

    // Deflating as the text comes, piece by piece.
    z_stream zs{};
    bool started = false;
    bool failed = false;
    size_t capacity = 0;

    ~Deflated() {
        if (started) deflateEnd(&zs);
    }

    bool begin(int level, size_t expected) {
        if (deflateInit2(&zs, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
        started = true;
        grow(std::max<size_t>(expected, size_t{64} << 10));
        mtime = std::time(nullptr);
        zip_error_init(&error);
        return true;
    }
    void grow(size_t to) {
        auto bigger = std::make_unique_for_overwrite<char[]>(to);
        if (size > 0) std::memcpy(bigger.get(), bytes.get(), size);
        bytes = std::move(bigger);
        capacity = to;
    }
    bool run(int flush) {
        for (;;) {
            if (size == capacity) grow(capacity * 2);
            zs.next_out = reinterpret_cast<Bytef*>(bytes.get() + size);
            zs.avail_out = static_cast<uInt>(std::min<size_t>(capacity - size, UINT32_MAX));
            const uInt before = zs.avail_out;
            const int r = deflate(&zs, flush);
            size += before - zs.avail_out;
            if (r == Z_STREAM_END) return true;
            if (r != Z_OK && r != Z_BUF_ERROR) return false;
            // Done with this piece once zlib has taken it all and room was left.
            if (flush == Z_NO_FLUSH && zs.avail_in == 0 && zs.avail_out > 0) return true;
        }
    }
    // The size and CRC of the text, on the caller's side.
    void account(std::string_view text) {
        textSize += text.size();
        crc = sys::util::Crc32::update(crc, text.data(), text.size());
    }
    // The deflating, which may run on another thread (it touches only the
    // stream, the output and the failed flag).
    void compress(std::string_view text) {
        if (failed || text.empty()) return;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        zs.avail_in = static_cast<uInt>(text.size());
        if (!run(Z_NO_FLUSH)) failed = true;
    }
    bool finish() {
        if (failed) return false;
        zs.next_in = nullptr;
        zs.avail_in = 0;
        const bool ok = run(Z_FINISH);
        deflateEnd(&zs);  // the deflater's tables are not needed until the close
        started = false;
        return ok;
    }

    static zip_int64_t source(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        auto& d = *static_cast<Deflated*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                d.at = 0;
                return 0;
            case ZIP_SOURCE_READ: {
                const size_t n = std::min<size_t>(static_cast<size_t>(length), d.size - d.at);
                if (n > 0) std::memcpy(data, d.bytes.get() + d.at, n);
                d.at += n;
                return static_cast<zip_int64_t>(n);
            }
            case ZIP_SOURCE_CLOSE:
                return 0;
            case ZIP_SOURCE_STAT: {
                auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &d.error);
                if (st == nullptr) return -1;
                zip_stat_init(st);
                st->size = d.textSize;
                st->comp_size = d.size;
                st->comp_method = ZIP_CM_DEFLATE;
                st->crc = d.crc;
                st->mtime = d.mtime;
                st->encryption_method = ZIP_EM_NONE;
                st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME |
                            ZIP_STAT_ENCRYPTION_METHOD;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&d.error, data, length);
            case ZIP_SOURCE_FREE:
                return 0;  // the writer owns it
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&d.error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }
};

// Hands the pieces of one entry's text to a helper thread that deflates
// them in the order they came, with the same calls as on the caller, while
// the caller prints the next ones. The helper touches nothing but the
// deflater and its own copies of the pieces. A text of one piece is deflated
// on the caller and starts no thread; a thread that cannot be started leaves
// the work on the caller too. The thread is always joined before the object
// is gone, also when the printing throws.
class PieceDeflater {
public:
    explicit PieceDeflater(Deflated& out) : out_(out) {}
    ~PieceDeflater() {
        if (!worker_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            abandoned_ = true;  // nothing more will be read from the entry
            closing_ = true;
        }
        ready_.notify_one();
        worker_.join();
    }
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;

    void feed(std::string_view piece) {
        if (piece.empty()) return;
        out_.account(piece);
        if (inline_) {
            out_.compress(piece);
            return;
        }
        std::string copy;
        {
            std::unique_lock lock(mutex_);
            room_.wait(lock, [this] { return queue_.size() < kInFlight; });
            if (!spare_.empty()) {
                copy = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        copy.assign(piece);
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(copy));
        }
        if (worker_.joinable()) {
            ready_.notify_one();
        } else if (queue_.size() >= 2) {
            start();
        }
    }

    // After the last piece: the text is deflated to its end; false when the
    // deflater failed.
    bool finish() {
        if (worker_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                closing_ = true;
            }
            ready_.notify_one();
            worker_.join();
            if (thrown_) std::rethrow_exception(thrown_);
        }
        for (const std::string& piece : queue_) out_.compress(piece);  // a single piece never handed over
        queue_.clear();
        return out_.finish();
    }

private:
    // Pieces waiting or being deflated at once (about 4 MiB): enough to keep
    // the helper busy while a loaded machine keeps the caller waiting for a
    // turn; a bound so that the copies stay a small part of the text.
    static constexpr size_t kInFlight = 16;

    void start() {
        try {
            worker_ = std::thread([this] { work(); });
        } catch (const std::system_error&) {
            // No thread to be had: deflate here what is waiting, and the rest as it comes.
            inline_ = true;
            for (const std::string& piece : queue_) out_.compress(piece);
            queue_.clear();
        }
    }
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [this] { return !queue_.empty() || closing_; });
            if (abandoned_ || queue_.empty()) return;
            std::string piece = std::move(queue_.front());
            lock.unlock();
            try {
                out_.compress(piece);
            } catch (...) {
                // Carried to the caller, which sees it as if it had deflated the piece itself.
                out_.failed = true;
                thrown_ = std::current_exception();
            }
            lock.lock();
            queue_.pop_front();
            spare_.push_back(std::move(piece));
            room_.notify_one();
        }
    }

    Deflated& out_;
    std::mutex mutex_;
    std::condition_variable ready_;  // a piece waits, or the text is done
    std::condition_variable room_;   // a piece was deflated
    std::deque<std::string> queue_;  // the front one is being deflated while the helper has it
    std::vector<std::string> spare_;
    std::thread worker_;
    std::exception_ptr thrown_;  // set by the helper, read after the join
    bool closing_ = false;
    bool abandoned_ = false;
    bool inline_ = false;
};

// A picture entry whose PNG a job makes while the walk goes on; the zip
// reads its bytes at the close, after every job is done.
struct PendingPicture {
    doc::core::AbsToolkitImage::PngJob job;
    std::shared_ptr<const std::vector<uint8_t>> bytes;  // null until done, or when the job failed
    zip_uint64_t index = 0;
};

// Runs the picture jobs on a few helper threads, oldest first. A job touches
// only its own picture; a result is handed over under the lock and read
// after the join. Jobs no thread could be started for run in finish().
class PictureEncoders {
public:
    PictureEncoders() = default;
    // Pictures not begun are dropped (a failed save writes none of them).
    ~PictureEncoders() {
        {
            std::lock_guard lock(mutex_);
            queue_.clear();
        }
        finish();
    }
    PictureEncoders(const PictureEncoders&) = delete;
    PictureEncoders& operator=(const PictureEncoders&) = delete;

    void add(PendingPicture& picture) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(&picture);
        }
        if (threads_.size() < kThreads && !noThreads_) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                noThreads_ = true;
            }
        }
        ready_.notify_one();
    }
    // Every job done.
    void finish() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
        for (PendingPicture* picture : queue_) run(*picture);
        queue_.clear();
    }

private:
    // Beside the walk, which keeps the UI thread busy.
    static inline const size_t kThreads = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 5) - 1;

    static std::shared_ptr<const std::vector<uint8_t>> encode(PendingPicture& picture) {
        try {
            return picture.job();
        } catch (...) {
            return nullptr;  // counts as a picture that could not be encoded
        }
    }
    static void run(PendingPicture& picture) { picture.bytes = encode(picture); }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [this] { return !queue_.empty() || closing_; });
            if (queue_.empty()) return;
            PendingPicture* picture = queue_.front();
            queue_.pop_front();
            lock.unlock();
            std::shared_ptr<const std::vector<uint8_t>> bytes = encode(*picture);
            lock.lock();
            picture->bytes = std::move(bytes);
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<PendingPicture*> queue_;
    std::vector<std::thread> threads_;
    bool closing_ = false;
    bool noThreads_ = false;
};

}  // namespace

// An entry's deflated text with the helper that deflates it; the helper goes
// first (it is joined before the text is gone).
struct AbsZrtWriter::DeflatingEntry {
    Deflated out;
    std::optional<PieceDeflater> pieces;
};

// The open target: the file, the archive built in memory over it, the
// buffers of the entries (alive until the archive is written) and the
// previous file.
struct AbsZrtWriter::Zip {
    std::unique_ptr<xml::FileOutputStream> file;  // none while writing into bytes
    std::string* into = nullptr;
    zip_source_t* bytes = nullptr;  // the archive's bytes, copied into the file at the close
    zip_t* archive = nullptr;
    std::list<std::string> buffers;
    std::list<std::shared_ptr<const std::vector<uint8_t>>> shared;
    std::list<PendingPicture> pictures;
    PictureEncoders encoders;  // after the pictures: its helpers are joined first
    std::list<DeflatingEntry> deflated;
    std::set<std::string> names;

    ~Zip() {
        if (archive != nullptr) zip_discard(archive);
        if (bytes != nullptr) zip_source_free(bytes);
    }

    // Writes the archive and copies its bytes into the file.
    bool finish() {
        const int closed = zip_close(archive);
        if (closed != 0) return false;
        archive = nullptr;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(bytes, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) return false;
        if (zip_source_open(bytes) != 0) return false;
        std::vector<char> block(size_t{1} << 20);
        zip_uint64_t left = st.size;
        bool ok = true;
        while (ok && left > 0) {
            const zip_int64_t n = zip_source_read(bytes, block.data(), block.size());
            if (n <= 0) {
                ok = false;
                break;
            }
            const std::string_view piece(block.data(), static_cast<size_t>(n));
            if (into != nullptr)
                into->append(piece);
            else
                ok = file->write(piece);
            left -= std::min<zip_uint64_t>(left, static_cast<zip_uint64_t>(n));
        }
        zip_source_close(bytes);
        return ok;
    }
};

AbsZrtWriter::AbsZrtWriter() = default;

AbsZrtWriter::AbsZrtWriter(sys::actions::PackageBuilder& builder, const sys::util::FileDesc& previous,
                           const sys::util::FileDesc& target, bool jpegImages, float jpegQuality)
    : builder_(&builder),
      previous_(doc::core::makeRef<sys::util::FileDesc>(previous.dir(), previous.name(), previous.ext())),
      target_(doc::core::makeRef<sys::util::FileDesc>(target.dir(), target.name(), target.ext())),
      jpegQuality_(jpegQuality),
      jpegImages_(jpegImages) {
    initWriteFlag();
}

AbsZrtWriter::~AbsZrtWriter() = default;

void AbsZrtWriter::report(const char* code, const char* message) {
    sys::util::AbsLogger::logUserAndFile(sys::util::LogEntry(code, message));
}

void AbsZrtWriter::fail(const char* code, const char* message) {
    report(code, message);
    markFailed();
}

void AbsZrtWriter::writeUnwritablePart(doc::core::Part&) {
    if (failed()) return;  // one report is enough
    fail("E030", "Output UTF8 exception");
}

void AbsZrtWriter::writeCheckBox(doc::core::CheckBox& box) { writeUnwritablePart(box); }
void AbsZrtWriter::writeGroup(doc::core::RealGroup& group, std::string_view) { writeUnwritablePart(group); }
void AbsZrtWriter::writeImage(doc::core::CoreImage& image) { writeUnwritablePart(image); }
void AbsZrtWriter::writePath(doc::core::Path& path) { writeUnwritablePart(path); }

bool AbsZrtWriter::zipOpen() const { return zip_ && zip_->archive != nullptr; }

bool AbsZrtWriter::hasEntry(const std::string& name) const { return zip_ && zip_->names.count(name) != 0; }

bool AbsZrtWriter::openZipFile() {
    if (!target_) return true;  // a visitor that writes no file
    zip_ = std::make_unique<Zip>();
    zip_->into = into_;
    if (into_ == nullptr)
        zip_->file =
            std::make_unique<xml::FileOutputStream>(target_->dirAndSlashString() + target_->fileNameAndExtString());
    zip_error_t error;
    zip_error_init(&error);
    if (into_ != nullptr || zip_->file->isOpen()) zip_->bytes = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (zip_->bytes != nullptr) {
        zip_->archive = zip_open_from_source(zip_->bytes, ZIP_TRUNCATE, &error);
        if (zip_->archive != nullptr) zip_source_keep(zip_->bytes);  // read back after the close
    }
    zip_error_fini(&error);
    if (zip_->archive == nullptr) {
        fail("E042", "Open ZRT file exception");
        return false;
    }
    return true;
}

bool AbsZrtWriter::closeZipFile() {
    if (!zip_) return !failed();
    // After a failed open there is nothing to close; after a failed step the
    // archive is dropped unwritten: the file is incomplete either way.
    const bool wasOpen = zip_->archive != nullptr;
    bool ok = true;
    if (wasOpen && !failed()) finishPictures();
    if (wasOpen && !failed()) ok = zip_->finish();
    if (wasOpen && zip_->file && !zip_->file->close()) ok = false;
    zip_.reset();
    if (!ok) fail("E043", "Close ZRT file exception");
    return ok && !failed();
}

bool AbsZrtWriter::addPendingPicture(const std::string& name, doc::core::AbsToolkitImage::PngJob job) {
    if (!zipOpen()) return false;
    // The entry takes its place now and its bytes at the close.
    zip_source_t* source = zip_source_buffer(zip_->archive, nullptr, 0, 0);
    if (source == nullptr) return false;
    const zip_int64_t index = zip_file_add(zip_->archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    zip_->names.insert(name);
    PendingPicture& picture = zip_->pictures.emplace_back();
    picture.job = std::move(job);
    picture.index = static_cast<zip_uint64_t>(index);
    zip_->encoders.add(picture);
    return true;
}

void AbsZrtWriter::finishPictures() {
    zip_->encoders.finish();
    for (const PendingPicture& picture : zip_->pictures) {
        const std::vector<uint8_t>* bytes = picture.bytes.get();
        zip_source_t* source = nullptr;
        // A picture larger than a reader takes would make the file unopenable.
        if (bytes != nullptr && bytes->size() <= ZrtLimits::pictureBytes)
            source = zip_source_buffer(zip_->archive, bytes->data(), bytes->size(), 0);
        if (source != nullptr && zip_file_replace(zip_->archive, picture.index, source, ZIP_FL_ENC_UTF_8) != 0) {
            zip_source_free(source);
            source = nullptr;
        }
        if (source == nullptr || zip_set_file_compression(zip_->archive, picture.index, ZIP_CM_STORE, 0) != 0) {
            fail("E046", "Save image exception");
            return;
        }
    }
}

bool AbsZrtWriter::addEntry(const std::string& name, std::string bytes) {
    if (!zipOpen()) return false;
    std::string& kept = zip_->buffers.emplace_back(std::move(bytes));
    zip_source_t* source = zip_source_buffer(zip_->archive, kept.data(), kept.size(), 0);
    if (source == nullptr) return false;
    const zip_int64_t index = zip_file_add(zip_->archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    // zlib's default level unless the writer chose one: libzip's own default would be the slowest one.
    if (zip_set_file_compression(zip_->archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(deflateLevel_)) != 0)
        return false;
    zip_->names.insert(name);
    return true;
}

bool AbsZrtWriter::addStoredEntry(const std::string& name, std::string bytes) {
    if (!zipOpen()) return false;
    const std::string& kept = zip_->buffers.emplace_back(std::move(bytes));
    return addStoredBytes(name, kept.data(), kept.size());
}

bool AbsZrtWriter::addStoredEntry(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> bytes) {
    if (!zipOpen() || bytes == nullptr) return false;
    const std::vector<uint8_t>& kept = *zip_->shared.emplace_back(std::move(bytes));
    return addStoredBytes(name, kept.data(), kept.size());
}

bool AbsZrtWriter::addStoredBytes(const std::string& name, const void* bytes, size_t size) {
    zip_source_t* source = zip_source_buffer(zip_->archive, bytes, size, 0);
    if (source == nullptr) return false;
    const zip_int64_t index = zip_file_add(zip_->archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    if (zip_set_file_compression(zip_->archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0) return false;
    zip_->names.insert(name);
    return true;
}

bool AbsZrtWriter::addDeflatedEntry(const std::string& name,
                                    sys::util::FunctionRef<void(sys::util::FunctionRef<void(std::string_view)>)> print,
                                    size_t maxTextBytes) {
    DeflatingEntry* entry = startDeflatedEntry();
    if (entry == nullptr) return false;
    PieceDeflater& deflater = *entry->pieces;
    try {
        print([&deflater](std::string_view piece) { deflater.feed(piece); });
    } catch (...) {
        dropDeflatedEntry(*entry);  // no helper outlives the step
        throw;
    }
    if (!deflater.finish()) return false;
    entry->pieces.reset();
    return storeDeflatedEntry(name, *entry, maxTextBytes);
}

AbsZrtWriter::DeflatingEntry* AbsZrtWriter::startDeflatedEntry() {
    if (!zipOpen()) return nullptr;
    DeflatingEntry& kept = zip_->deflated.emplace_back();
    if (!kept.out.begin(deflateLevel_, size_t{1} << 20)) return nullptr;
    kept.pieces.emplace(kept.out);
    return &kept;
}

void AbsZrtWriter::feedDeflatedEntry(DeflatingEntry& entry, std::string_view piece) { entry.pieces->feed(piece); }

bool AbsZrtWriter::addDeflatedEntry(const std::string& name, DeflatingEntry& entry, size_t maxTextBytes) {
    if (!zipOpen()) return false;
    if (!entry.pieces->finish()) return false;
    entry.pieces.reset();
    entry.out.mtime = std::time(nullptr);  // the entry is made now, however early its text came
    return storeDeflatedEntry(name, entry, maxTextBytes);
}

bool AbsZrtWriter::storeDeflatedEntry(const std::string& name, DeflatingEntry& entry, size_t maxTextBytes) {
    if (entry.out.textSize > maxTextBytes) return false;
    zip_source_t* source = zip_source_function(zip_->archive, &Deflated::source, &entry.out);
    if (source == nullptr) return false;
    if (zip_file_add(zip_->archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    zip_->names.insert(name);
    return true;
}

void AbsZrtWriter::dropDeflatedEntry(DeflatingEntry& entry) {
    if (!zip_) return;
    for (auto it = zip_->deflated.begin(); it != zip_->deflated.end(); ++it) {
        if (&*it == &entry) {
            zip_->deflated.erase(it);  // joins the helper, then ends the deflater
            return;
        }
    }
}

bool AbsZrtWriter::addFolderEntry(const std::string& name) {
    if (!zipOpen()) return false;
    if (zip_dir_add(zip_->archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) return false;
    zip_->names.insert(name);
    return true;
}

bool AbsZrtWriter::saveImageToZip(doc::core::AbsToolkitImage& image, const std::string& entryName, double) {
    imageWritten_ = false;
    if (!imagesFlag || !zipOpen()) return true;
    if (hasEntry(entryName)) return true;
    // The name is the picture's own entry, within the package's folders.
    bool safe = !entryName.empty();
    for (size_t start = 0; safe;) {
        const size_t slash = entryName.find('/', start);
        safe = isSafeFileName(std::string_view(entryName).substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (!safe) {
        fail("E046", "Save image exception");
        return false;
    }
    imageWritten_ = true;
    if (pictureFiles_) {
        if (std::shared_ptr<const std::vector<uint8_t>> file = image.sourcePng()) {
            if (file->size() > ZrtLimits::pictureBytes || !addStoredEntry(entryName, std::move(file))) {
                fail("E046", "Save image exception");
                return false;
            }
            return true;
        }
        if (doc::core::AbsToolkitImage::PngJob job = image.pngJob()) {
            if (!addPendingPicture(entryName, std::move(job))) {
                fail("E046", "Save image exception");
                return false;
            }
            return true;
        }
    }
    sys::util::MemoryOutputStream png;
    bool encoded = false;
    try {
        encoded = image.writePNG(png);
    } catch (const sys::util::IoError&) {
        encoded = false;
    }
    if (!encoded) {  // the image reported it
        markFailed();
        return false;
    }
    // A picture larger than a reader takes would make the file unopenable.
    std::string bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (png.size() > ZrtLimits::pictureBytes ||
        !(pictureFiles_ ? addStoredEntry(entryName, std::move(bytes)) : addEntry(entryName, std::move(bytes)))) {
        fail("E046", "Save image exception");
        return false;
    }
    return true;
}

bool AbsZrtWriter::saveFontsToZipFile() {
    if (!zipOpen()) return !failed();
    if (!addFolderEntry(std::string(kFontFolder))) {
        fail("E044", "Save fonts ZRT file exception");
        return false;
    }
    saveExtFonts();
    return !failed();
}

void AbsZrtWriter::saveExtFonts() {
    if (builder_ == nullptr || builder_->package() == nullptr) return;
    const sys::central::AbsFontManager* fonts = builder_->package()->fontManager();
    if (fonts == nullptr) return;
    // A set is already in the order of its texts.
    for (const std::string& face : usedFonts_) {
        if (failed()) return;
        const AbsExtFont* font = fonts->getExtFont(face);
        if (font == nullptr) continue;
        bool entered = true;
        if (isOneOf(font->source, AbsExtFont::ZARTO_PACKAGED_FONT, AbsExtFont::USER_SUPPLIED_FONT))
            entered = saveFileToZip(font->fullPath.value_or(""), font->fileName.value_or(""), kFontFolder);
        else if (font->source == AbsExtFont::EMBEDDED_FONT)
            entered = copyEmbeddedFont(*fonts, *font);
        if (entered) addToManifestFont(face, *this);
    }
}

bool AbsZrtWriter::saveFileToZip(const std::string& path, const std::string& fileName, std::string_view folder) {
    if (!zipOpen()) return false;
    const std::string entry = std::string(folder) + fileName;
    if (!isSafeFileName(fileName)) {
        report("E039", "Save ZRT file exception");
        return false;
    }
    if (hasEntry(entry)) return true;  // one file serving two faces
    // The source is read whole before the entry starts: a font that cannot
    // be opened gets no entry at all. One larger than a reader takes, or one
    // that fails while it is read, fails the save.
    std::string bytes;
    using Read = sys::util::FileCalls::ReadStatus;
    const Read read = sys::util::FileCalls::readFile(path, ZrtLimits::fontBytes, bytes);
    if (read == Read::unopened) {
        report("E039", "Save ZRT file exception");
        return false;
    }
    if (read != Read::read || !addEntry(entry, std::move(bytes))) {
        fail("E039", "Save ZRT file exception");
        return false;
    }
    return true;
}

bool AbsZrtWriter::copyEmbeddedFont(const sys::central::AbsFontManager& fonts, const AbsExtFont& font) {
    // The record's file name is its whole entry name in the file it was
    // read from, which is outside input: only "fonts/<name>" is ever written.
    const std::string entry = font.fileName.value_or("");
    const bool safe =
        entry.compare(0, kFontFolder.size(), kFontFolder) == 0 && isSafeFileName(entry.substr(kFontFolder.size()));
    if (!safe) {
        report("E040", "Save font to ZRT file exception");
        return false;
    }
    if (hasEntry(entry)) return true;
    // Its bytes were taken when the package was opened. A font that cannot
    // be had fails the save: a file whose text names a face it lacks would
    // replace one that holds it.
    const std::string* bytes = fonts.embeddedFontBytes(entry);
    if (bytes == nullptr || bytes->size() > ZrtLimits::fontBytes || !addEntry(entry, *bytes)) {
        fail("E040", "Save font to ZRT file exception");
        return false;
    }
    return true;
}

std::string AbsZrtWriter::imageManifestID(const doc::core::Part* image) {
    if (image == nullptr) return {};
    std::string id = "X";
    id += image->uuid();
    return id;
}

void AbsZrtWriter::initWriteFlag() {
    using namespace doc::core;
    FragmentStyle::initWriteFlag();
    ParagStyle::initWriteFlag();
    CellStyle::initWriteFlag();
    BookStyle::initWriteFlag();
    GraphStyle::initWriteFlag();
    FillStyle::initWriteFlag();
    AbsPageSizeStyle::initWriteFlag();
}

std::string AbsZrtWriter::clean(std::string_view text) {
    std::string out(text);
    // Bytes below 32 are never part of a longer UTF-8 sequence.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return out;
}

bool AbsZrtWriter::isSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || b < 32 || b == 127) return false;
    }
    return true;
}

}  // namespace zarto::io::zrt
