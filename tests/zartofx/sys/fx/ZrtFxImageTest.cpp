/*
 * Takes a picture from bytes to pixels and back: decoding within limits, the pixel grid that a
 * serialised copy carries, and the PNG it writes. preSerlialize() fills the grid from the pixels
 * and postSerialize() makes the pixels from the grid, so a clone has no picture until the latter
 * has run. Encoded bytes are kept for the next save until a rebuild, which the tests observe
 * through the writer's running count of encoded images. Input files come from Qt's encoder or are
 * built byte by byte, and written files are read back by Qt.
 */
#include "zartofx/sys/fx/ZrtFxFactory.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/PngFile.h"
#include "support/TempHome.h"
#include "support/TestLogger.h"
#include "zarto/io/zrt/png/PNGWriter.h"
#include "zarto/sys/util/OutputStream.h"

using zarto::doc::core::cloneOf;
using zarto::doc::core::makeRef;
using zarto::doc::core::Ref;
using zarto::io::zrt::png::PNGWriter;
using zarto::sys::util::IoError;
using zarto::sys::util::MemoryOutputStream;
using zarto::test::bytesOf;
using zartofx::sys::fx::ZrtFxImage;

namespace {

using Report = zarto::test::TestLogger::Report;
// Both kinds of failure, a picture without pixels and a broken stream, must lead to this one
// report.
const Report kE051{"E051", "Write PNG image exception"};

class FailingStream : public zarto::sys::util::OutputStream {
public:
    void write(const uint8_t*, size_t) override { throw IoError("disk full"); }
};

// Pixels that differ in every channel, with transparent ones that keep colour.
QImage sample(int w, int h, QImage::Format format = QImage::Format_ARGB32) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Alpha is 0 where x + y divides by 3, else 60 + 17x + 5y cut to a byte: 77 at (1, 0),
            // 0 at (2, 1). Colour is set regardless of alpha, so code that drops the colour of
            // transparent pixels is caught.
            const uint32_t a = (x + y) % 3 == 0 ? 0 : static_cast<uint32_t>(60 + 17 * x + 5 * y) & 0xFF;
            image.setPixel(x, y,
                           (a << 24) | (static_cast<uint32_t>(11 * x) & 0xFF) << 16 |
                               (static_cast<uint32_t>(23 * y) & 0xFF) << 8 | static_cast<uint32_t>(x * y & 0xFF));
        }
    }
    // What the target format cannot hold is lost here, before a test wraps the image, so a
    // difference found later comes from the code under test.
    return format == QImage::Format_ARGB32 ? image : image.convertToFormat(format);
}

// Works on its own copy: QImage shares its data until setPixel() writes, so the caller's image
// keeps its alpha.
QImage opaque(QImage image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, image.pixel(x, y) | 0xFF000000u);
    return image;
}

// Compared as ARGB values that are not premultiplied (QImage::pixel answers
// premultiplied values for a premultiplied format).
void expectSamePixels(const QImage& actual, const QImage& expected, const std::string& what) {
    // Sizes first, since the loops would otherwise read outside the smaller image. ASSERT leaves
    // only this function; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < e.height(); ++y)
        for (int x = 0; x < e.width(); ++x) ASSERT_EQ(a.pixel(x, y), e.pixel(x, y)) << what << " at " << x << ", " << y;
}

std::vector<uint8_t> savedByQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return {bytes.begin(), bytes.end()};
}

// Naming the format makes Qt use its PNG reader alone, so bytes of another format do not pass.
QImage decodedByQt(std::span<const uint8_t> bytes) {
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

std::vector<uint8_t> pngOf(ZrtFxImage& image) {
    MemoryOutputStream out;
    EXPECT_TRUE(image.writePNG(out));
    return bytesOf(out.bytes());
}

// A PNG made by hand: a w x h RGBA header and, when `complete`, every row
// (filter 0, transparent black), else only the first bytes of the data.
std::vector<uint8_t> handMade(uint32_t w, uint32_t h, bool complete = true) {
    std::vector<uint8_t> file = {137, 80, 78, 71, 13, 10, 26, 10};
    // Appends one chunk: length, type, data, CRC, with numbers high byte first. The length counts
    // the data alone while the CRC covers the type as well, hence the joined `covered`.
    auto chunk = [&file](const char* type, const std::vector<uint8_t>& data) {
        const auto n = static_cast<uint32_t>(data.size());
        for (int s : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(n >> s));
        std::vector<uint8_t> covered(type, type + 4);
        covered.insert(covered.end(), data.begin(), data.end());
        file.insert(file.end(), covered.begin(), covered.end());
        const uint32_t crc = zarto::test::bitwiseCrc32(covered);
        for (int s : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(crc >> s));
    };
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {w, h})
        for (int s : {24, 16, 8, 0}) ihdr.push_back(static_cast<uint8_t>(v >> s));
    // Eight bits per channel, colour type 6 (RGBA), then default compression and filtering and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);

    // A full row is one filter byte and four bytes per pixel, 33 bytes for width 8. The incomplete
    // form supplies 64 bytes in all, so an 8 x 2 picture, which needs 66, ends inside its second
    // row.
    std::vector<uint8_t> row(complete ? size_t{w} * 4 + 1 : 64, 0);
    std::vector<uint8_t> idat;
    uint8_t out[65536];
    // Zeroed so that zlib finds no allocator set and uses its own.
    z_stream z{};
    deflateInit(&z, 1);
    for (uint32_t y = 0; y < (complete ? h : 1); ++y) {
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        // Only the last row finishes the stream. Even the incomplete form ends it properly, so
        // what is wrong with that file is missing pixels, not broken compression.
        const int flush = y + 1 == (complete ? h : 1) ? Z_FINISH : Z_NO_FLUSH;
        int rc;
        // Repeats until the row is consumed and, for the last one, until zlib reports the end,
        // since the remaining output may not fit the buffer in one go.
        do {
            z.next_out = out;
            z.avail_out = sizeof out;
            rc = deflate(&z, flush);
            idat.insert(idat.end(), out, out + (sizeof out - z.avail_out));
        } while (z.avail_in > 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    }
    deflateEnd(&z);
    chunk("IDAT", idat);
    chunk("IEND", {});
    return file;
}

}  // namespace

TEST(ZrtFxImage, DecodesTheToolkitsFormats) {
    const QImage original = sample(7, 5);
    ZrtFxImage png(savedByQt(original, "PNG"));
    expectSamePixels(png.image(), original, "PNG");
    EXPECT_EQ(png.width(), 7);
    EXPECT_EQ(png.height(), 5);

    // JPEG is lossy, so only the size is compared; it has no alpha either, so the sample is made
    // opaque first.
    ZrtFxImage jpeg(savedByQt(opaque(original), "JPG"));
    EXPECT_EQ(jpeg.width(), 7);
    EXPECT_EQ(jpeg.height(), 5);
}

TEST(ZrtFxImage, BytesThatDoNotDecodeLeaveTheEmptyPicture) {
    // Cut to 40 bytes below, this file keeps its 33 bytes of signature and header and only 7 more,
    // so the header is readable but no pixel is.
    const std::vector<uint8_t> good = savedByQt(sample(4, 4), "PNG");
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"nothing", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"rows missing", handMade(8, 2, false)},
        // Whole files the toolkit would decode, beyond the side limit and
        // beyond the memory limit (8200 x 8200 ARGB is just over 256 MB).
        {"40000 x 1", handMade(40000, 1)},
        {"8200 x 8200", handMade(8200, 8200)},
        // Headers whose pixels would take 1.6 GB: refused before allocation.
        {"20000 x 20000 claimed", handMade(20000, 20000, false)},
    };
    // The two whole files test the limits apart. 40000 x 1 needs just 160,000 bytes, so only the
    // side limit refuses it; 8200 x 8200 needs 268,960,000 bytes against the 268,435,456 of 256
    // MB, while its sides are well within range.
    for (const auto& [what, bytes] : cases) {
        ZrtFxImage image(bytes);
        EXPECT_TRUE(image.image().isNull()) << what;
        EXPECT_EQ(image.width(), 0) << what;
        EXPECT_EQ(image.height(), 0) << what;
    }
    // Within the limits the same kind of file decodes.
    for (auto [w, h] : {std::pair{8u, 2u}, std::pair{32767u, 1u}}) {
        const ZrtFxImage image(handMade(w, h));
        EXPECT_EQ(image.width(), static_cast<int32_t>(w));
        EXPECT_EQ(image.height(), static_cast<int32_t>(h));
    }
}

TEST(ZrtFxImage, TheFactoryGivesNoPictureForBytesThatDoNotDecode) {
    // What the document readers get for a picture entry of a package.
    zartofx::sys::fx::ZrtFxFactory factory;
    const auto good = factory.newImage(savedByQt(sample(3, 2), "PNG"));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->width(), 3);
    const std::vector<uint8_t> bad = {'h', 'e', 'l', 'l', 'o'};
    // The constructor alone would leave an empty picture; the factory answers null instead, so its
    // callers test the pointer and not the size.
    EXPECT_EQ(factory.newImage(bad), nullptr);
}

TEST(ZrtFxImage, APictureBeyondTheLimitsIsNotWrapped) {
    // The limits also hold for an image that is already decoded. kMaxSide itself is allowed and
    // one more is not.
    EXPECT_TRUE(ZrtFxImage(QImage(ZrtFxImage::kMaxSide + 1, 1, QImage::Format_ARGB32)).image().isNull());
    EXPECT_FALSE(ZrtFxImage(QImage(ZrtFxImage::kMaxSide, 1, QImage::Format_ARGB32)).image().isNull());
}

TEST(ZrtFxImage, TheGridHoldsColumnsOfThePixelReadersValues) {
    ZrtFxImage image(sample(3, 2));
    // The grid does not exist until it is captured.
    EXPECT_EQ(image.gridWidth(), 0);
    image.preSerlialize();
    EXPECT_EQ(image.gridWidth(), 3);
    EXPECT_EQ(image.gridHeight(), 2);
    for (int x = 0; x < 3; ++x) {
        // Columns come first: a 3 x 2 picture has three columns of two values, unlike the rows of
        // a QImage.
        ASSERT_EQ(image.gridColumn(x).size(), 2u);
        for (int y = 0; y < 2; ++y) EXPECT_EQ(image.gridAt(x, y), image.image().pixel(x, y)) << x << ", " << y;
    }
    // x 2, y 1 of sample(): alpha 0 with its colour kept: red 22, green 23, blue 2.
    EXPECT_EQ(image.gridAt(2, 1), 0x00161702u);
    // Valid columns are 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(image.gridColumn(3), zarto::sys::util::IndexOutOfRange);
}

TEST(ZrtFxImage, CaptureThenRebuildKeepsEveryPixel) {
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                  QImage::Format_RGB888, QImage::Format_Indexed8, QImage::Format_Grayscale8}) {
        // A premultiplied image has already lost the colour of its fully transparent pixels, while
        // plain ARGB32 keeps it. The grid must carry what each image really holds.
        const QImage original = sample(9, 4, format);
        ZrtFxImage image(original);
        image.preSerlialize();
        image.postSerialize();
        expectSamePixels(image.image(), original, "format " + std::to_string(format));
        // The grid is kept after the rebuild.
        EXPECT_EQ(image.gridWidth(), 9);
    }
}

TEST(ZrtFxImage, ASerialisedCopyCarriesTheGridAndRebuildsThePicture) {
    const QImage original = sample(5, 3);
    const Ref<ZrtFxImage> source = makeRef<ZrtFxImage>(original);
    source->preSerlialize();
    const Ref<ZrtFxImage> copy = cloneOf(*source);
    // The clone brings the grid but no pixels; they appear only after postSerialize().
    EXPECT_TRUE(copy->image().isNull());
    EXPECT_EQ(copy->gridWidth(), 5);
    EXPECT_EQ(copy->gridHeight(), 3);
    // Read before the rebuild, because postSerialize() also moves the object's id up by a fixed
    // amount.
    const int32_t id = copy->oid();
    copy->postSerialize();
    EXPECT_EQ(copy->oid(), id + 100000000);
    expectSamePixels(copy->image(), original, "copy");
    // The source must be untouched by the rebuild of its copy.
    expectSamePixels(source->image(), original, "source");
}

TEST(ZrtFxImage, AGridOfNoPixelsRebuildsTheEmptyPicture) {
    // One byte that is no picture gives an object without pixels. Capture, rebuild and clone must
    // all cope with a 0 x 0 grid and not fail on a missing first column.
    ZrtFxImage image(std::vector<uint8_t>{'x'});
    image.preSerlialize();
    EXPECT_EQ(image.gridWidth(), 0);
    EXPECT_EQ(image.gridHeight(), 0);
    image.postSerialize();
    EXPECT_TRUE(image.image().isNull());
    const Ref<ZrtFxImage> copy = cloneOf(image);
    copy->postSerialize();
    EXPECT_TRUE(copy->image().isNull());
}

TEST(ZrtFxImage, WritesAPngThatTheToolkitReadsBack) {
    zarto::test::ScopedTestLogger log;
    QImage red(1, 1, QImage::Format_ARGB32);
    red.setPixel(0, 0, 0xFFFF0000u);
    ZrtFxImage one(red);
    MemoryOutputStream out;
    EXPECT_TRUE(one.writePNG(out));
    const std::vector<uint8_t> file = bytesOf(out.bytes());
    // The stream stays open for the caller.
    out.write(std::vector<uint8_t>{1});
    // One byte more proves that writePNG() neither closed the stream nor left it unusable.
    EXPECT_EQ(out.size(), file.size() + 1);
    const std::vector<uint8_t> ihdr = {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0};
    // The header's 13 data bytes start at 16, after the signature (8), the chunk length (4) and
    // the chunk type (4).
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 16, file.begin() + 29), ihdr);
    expectSamePixels(decodedByQt(file), red, "1 x 1");

    zarto::test::TempHome folder;
    for (QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                  QImage::Format_RGB888, QImage::Format_Indexed8, QImage::Format_Grayscale8}) {
        const QImage original = sample(64, 48, format);
        ZrtFxImage image(original);
        const std::vector<uint8_t> png = pngOf(image);
        expectSamePixels(decodedByQt(png), original, "format " + std::to_string(format));
        // An empty result means that there is no verdict, and then this extra check is left out;
        // Qt's reading above has still been compared.
        if (const std::optional<bool> verdict = zarto::test::pngcheckAccepts(png, folder.path())) {
            EXPECT_TRUE(*verdict) << "format " << format;
        }
    }
    EXPECT_TRUE(log.reports().empty());
}

TEST(ZrtFxImage, WritingFailuresAreReportedOnceAsE051) {
    zarto::test::ScopedTestLogger log;
    ZrtFxImage undecoded(std::vector<uint8_t>{'x'});
    MemoryOutputStream out;
    EXPECT_FALSE(undecoded.writePNG(out));
    // The refusal comes before any output, so a caller's stream holds no half-written file.
    EXPECT_EQ(out.size(), 0u);
    EXPECT_EQ(log.reports(), std::vector<Report>{kE051});

    log.clear();
    ZrtFxImage image(sample(2, 2));
    FailingStream failing;
    // The stream's exception stays inside writePNG(), which turns it into false and the report.
    EXPECT_FALSE(image.writePNG(failing));
    EXPECT_EQ(log.reports(), std::vector<Report>{kE051});
    // The failure was the stream's: a good stream then gets the whole file.
    log.clear();
    expectSamePixels(decodedByQt(pngOf(image)), sample(2, 2), "after a failed write");
    EXPECT_TRUE(log.reports().empty());
}

TEST(ZrtFxImage, ASecondSaveReusesTheEncodedBytes) {
    // Twenty pictures saved twice, as two saves of a package would.
    std::vector<ZrtFxImage> images;
    images.reserve(20);
    // Widths run from 30 to 49, so no two pictures are alike and each needs an encoding of its
    // own.
    for (int i = 0; i < 20; ++i) images.emplace_back(sample(30 + i, 20));
    auto save = [&images] {
        std::vector<std::vector<uint8_t>> files;
        files.reserve(images.size());
        for (ZrtFxImage& image : images) files.push_back(pngOf(image));
        return files;
    };
    // The count is shared by the whole process, so only differences from this value say something
    // about the test.
    const int64_t start = PNGWriter::imagesEncoded();
    const auto first = save();
    EXPECT_EQ(PNGWriter::imagesEncoded() - start, 20);
    const auto second = save();
    EXPECT_EQ(PNGWriter::imagesEncoded() - start, 20);
    EXPECT_EQ(second, first);

    // A rebuilt picture is a new picture: encoded once more, to the same bytes.
    images[3].preSerlialize();
    images[3].postSerialize();
    EXPECT_EQ(pngOf(images[3]), first[3]);
    // Of all pictures only the rebuilt one lost its kept bytes: 20 encodings and one more.
    EXPECT_EQ(PNGWriter::imagesEncoded() - start, 21);
}

TEST(ZrtFxImage, APngFileThatShowsAsDecodedIsKeptAsTheFileItWasReadFrom) {
    const std::vector<uint8_t> plain = handMade(8, 2);
    // The same file with a gamma after its header (IHDR ends at byte 33):
    // a viewer would show other pixels than the program draws.
    std::vector<uint8_t> gamma(plain.begin(), plain.begin() + 33);
    // A whole chunk except its CRC: length 4, the type and four bytes of data.
    const std::vector<uint8_t> gAMA = {0, 0, 0, 4, 'g', 'A', 'M', 'A', 0, 0, 0xb1, 0x8f};
    gamma.insert(gamma.end(), gAMA.begin(), gAMA.end());
    // Skips the four length bytes, which the CRC does not cover.
    const uint32_t crc = zarto::test::bitwiseCrc32(std::span(gAMA).subspan(4));
    for (int s : {24, 16, 8, 0}) gamma.push_back(static_cast<uint8_t>(crc >> s));
    gamma.insert(gamma.end(), plain.begin() + 33, plain.end());

    const ZrtFxImage read(plain);
    // The kept file must equal the input byte for byte, not merely decode to the same pixels.
    ASSERT_NE(read.sourcePng(), nullptr);
    EXPECT_EQ(*read.sourcePng(), plain);
    const ZrtFxImage withGamma(gamma);
    EXPECT_EQ(withGamma.width(), 8);  // it decodes; only its file is not kept
    EXPECT_EQ(withGamma.sourcePng(), nullptr);
    // These three have no PNG to keep: one came from a JPEG, one from an image in memory, and one
    // did not decode.
    EXPECT_EQ(ZrtFxImage(savedByQt(opaque(sample(7, 5)), "JPG")).sourcePng(), nullptr);
    EXPECT_EQ(ZrtFxImage(sample(7, 5)).sourcePng(), nullptr);
    EXPECT_EQ(ZrtFxImage(handMade(8, 2, false)).sourcePng(), nullptr);

    // A picture rebuilt from its grid is a new picture, with no file behind it.
    ZrtFxImage rebuilt(plain);
    rebuilt.preSerlialize();
    rebuilt.postSerialize();
    EXPECT_EQ(rebuilt.sourcePng(), nullptr);
    // A clone carries only the grid, so the file stays with the picture that was read.
    EXPECT_EQ(cloneOf(read)->sourcePng(), nullptr);
}

TEST(ZrtFxImage, ItsEncodingJobRunsOnAnotherThreadToTheBytesWritePngGives) {
    const QImage original = sample(40, 30);
    ZrtFxImage image(original);
    const auto job = image.pngJob();
    ASSERT_TRUE(job);
    std::shared_ptr<const std::vector<uint8_t>> encoded;
    // The thread is joined in the same statement, so the job has ended and its result can be read
    // without a lock.
    std::thread([&] { encoded = job(); }).join();
    ASSERT_NE(encoded, nullptr);
    expectSamePixels(decodedByQt(*encoded), original, "encoded on a helper thread");
    // Whichever way the bytes are made, by the job or by writePNG(), they must be the same, so a
    // save may use either.
    EXPECT_EQ(*encoded, pngOf(image));
    // Once kept, the job hands back the kept bytes without encoding.
    const int64_t start = PNGWriter::imagesEncoded();
    EXPECT_EQ(*image.pngJob()(), *encoded);
    EXPECT_EQ(PNGWriter::imagesEncoded(), start);
    // No pixels, no job: writePNG reports that picture.
    EXPECT_FALSE(ZrtFxImage(std::vector<uint8_t>{'x'}).pngJob());
}
