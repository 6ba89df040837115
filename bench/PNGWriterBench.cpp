// Encoding a 4000 x 3000 photo-like RGBA picture as PNG, rows unfiltered, at
// zlib's default level: the project's encoder (through a plain pixel buffer
// and through the toolkit image) against libpng writing the same ARGB words
// (png_set_bgr turns them into RGBA bytes) with the same filter and level.
// Then a package's twenty pictures (1600 x 1200 each, so that the first save
// stays within seconds) saved a first and a second time.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <QImage>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "zarto/io/zrt/png/PNGWriter.h"
#include "zarto/sys/util/OutputStream.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

using zarto::io::zrt::png::ArgbImageWrapper;
using zarto::io::zrt::png::PNGType;
using zarto::io::zrt::png::PNGWriter;
using zarto::sys::util::MemoryOutputStream;
using zartofx::sys::fx::ZrtFxImage;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth shapes of several sizes per channel, a soft vignette and a little
// sensor noise; opaque but for a feathered corner. The smooth terms are
// tabled per column, row and diagonal, so making twenty pictures is quick.
QImage photoLike(int w, int h, uint32_t seed) {
    QImage image(w, h, QImage::Format_ARGB32);
    std::mt19937 rng(seed);
    const double phase = seed * 0.7;
    struct Channel {
        std::vector<double> col, row, diag;
    };
    auto channel = [&](double a, double b, double c) {
        Channel ch{std::vector<double>(w), std::vector<double>(h), std::vector<double>(w + h)};
        for (int x = 0; x < w; ++x) ch.col[x] = std::sin(a * x / w * 6.28 + phase);
        for (int y = 0; y < h; ++y) ch.row[y] = std::cos(b * y / h * 6.28);
        for (int d = 0; d < w + h; ++d) ch.diag[d] = 30 * std::sin(c * d / (0.5 * (w + h)) * 6.28 + phase);
        return ch;
    };
    const Channel red = channel(1.3, 2.1, 7.0), green = channel(0.9, 1.7, 11.0), blue = channel(2.2, 0.8, 5.0);
    std::vector<double> vx(w), vy(h);
    for (int x = 0; x < w; ++x) vx[x] = 0.5 * (x / double(w) - 0.5) * (x / double(w) - 0.5);
    for (int y = 0; y < h; ++y) vy[y] = 0.5 * (y / double(h) - 0.5) * (y / double(h) - 0.5);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double vignette = 1.0 - vx[x] - vy[y];
            const uint32_t noise = static_cast<uint32_t>(rng());
            auto value = [&](const Channel& ch, int shift) {
                const double s = 128 + 70 * ch.col[x] * ch.row[y] + ch.diag[x + y];
                const int n = static_cast<int>(s * vignette) + static_cast<int>((noise >> shift) % 9) - 4;
                return static_cast<uint32_t>(n < 0 ? 0 : n > 255 ? 255 : n);
            };
            const uint32_t r = value(red, 0), g = value(green, 8), b = value(blue, 16);
            const double u = x / double(w), v = y / double(h), corner = u * u + v * v;
            const uint32_t a = corner < 0.02 ? static_cast<uint32_t>(255 * corner / 0.02) : 255;
            line[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return image;
}

const QImage& photo() {
    static const QImage image = photoLike(kWidth, kHeight, 1);
    return image;
}

// A plain pixel buffer read a row at a time: the encoder without the toolkit.
class WordRows : public ArgbImageWrapper {
public:
    explicit WordRows(const QImage& image) : ArgbImageWrapper(image.width(), image.height()), image_(image) {}
    uint32_t getArgb(int32_t x, int32_t y) const override { return row(y)[x]; }
    const uint32_t* argbRow(int32_t y, uint32_t*) const override { return row(y); }

private:
    const uint32_t* row(int32_t y) const { return reinterpret_cast<const uint32_t*>(image_.constScanLine(y)); }
    const QImage& image_;
};

void BM_PNGWriter(benchmark::State& state) {
    const WordRows rows(photo());
    size_t bytes = 0;
    for (auto _ : state) {
        MemoryOutputStream out;
        PNGWriter writer(out, PNGType::RGBA, -1);
        writer.write(rows);
        writer.close();
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PNGWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ZrtFxImageWritePNG(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ZrtFxImage image(photo());  // a fresh picture: nothing encoded yet
        MemoryOutputStream out;
        state.ResumeTiming();
        image.writePNG(out);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ZrtFxImageWritePNG)->Unit(benchmark::kMillisecond)->Iterations(3);

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void BM_LibpngReference(benchmark::State& state) {
    const QImage& image = photo();
    std::vector<png_bytep> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) rows[y] = const_cast<png_bytep>(image.constScanLine(y));
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> out;
        out.reserve(static_cast<size_t>(kWidth) * kHeight * 2);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) {
            state.SkipWithError("libpng failed");
            png_destroy_write_struct(&png, &info);
            break;
        }
        png_set_write_fn(png, &out, appendToVector, nullptr);
        png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, Z_DEFAULT_COMPRESSION);
        png_write_info(png, info);
        png_set_bgr(png);  // little-endian ARGB words are B, G, R, A in memory
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LibpngReference)->Unit(benchmark::kMillisecond)->Iterations(3);

// Twenty pictures of a package, each written into its own entry buffer.
constexpr int kPackageImages = 20;
constexpr int kPackageWidth = 1600;
constexpr int kPackageHeight = 1200;

std::vector<QImage> packagePhotos() {
    std::vector<QImage> photos;
    photos.reserve(kPackageImages);
    for (int i = 0; i < kPackageImages; ++i) photos.push_back(photoLike(kPackageWidth, kPackageHeight, 100 + i));
    return photos;
}

const std::vector<QImage>& photos() {
    static const std::vector<QImage> all = packagePhotos();
    return all;
}

size_t savePictures(std::vector<ZrtFxImage>& images) {
    size_t bytes = 0;
    for (ZrtFxImage& image : images) {
        MemoryOutputStream entry;
        image.writePNG(entry);
        bytes += entry.size();
    }
    return bytes;
}

void BM_PackageFirstSave(benchmark::State& state) {
    int64_t encodings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ZrtFxImage> images(photos().begin(), photos().end());
        const int64_t before = PNGWriter::imagesEncoded();
        state.ResumeTiming();
        benchmark::DoNotOptimize(savePictures(images));
        encodings = PNGWriter::imagesEncoded() - before;
    }
    state.counters["encodings"] = static_cast<double>(encodings);
}
BENCHMARK(BM_PackageFirstSave)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PackageSecondSave(benchmark::State& state) {
    std::vector<ZrtFxImage> images(photos().begin(), photos().end());
    savePictures(images);  // the first save
    const int64_t before = PNGWriter::imagesEncoded();
    for (auto _ : state) benchmark::DoNotOptimize(savePictures(images));
    state.counters["encodings"] = static_cast<double>(PNGWriter::imagesEncoded() - before);
}
BENCHMARK(BM_PackageSecondSave)->Unit(benchmark::kMillisecond);

}  // namespace
