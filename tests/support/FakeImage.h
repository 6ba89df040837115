#pragma once
// A picture for core tests: a fixed size, counts of the serialisation
// hooks, and the bytes it was decoded from ("PNG" unless given) as its PNG.
// A source file, when given, is what it answers as the file it was read from;
// when it offers a job, the job answers its PNG (or fails when told to).
#include <memory>
#include <string>
#include <vector>

#include "zarto/doc/core/part/AbsToolkitImage.h"

namespace zarto::test {

class FakeImage : public doc::core::AbsToolkitImage {
public:
    FakeImage(int32_t w = 4, int32_t h = 3) : w_(w), h_(h) {}
    // The bytes it writes as its PNG.
    std::string png = "PNG";
    std::shared_ptr<const std::vector<uint8_t>> source;
    bool offersJob = false;
    bool jobFails = false;
    int written = 0;  // writePNG calls
    int preSerialized = 0;
    int postSerialized = 0;

    int32_t width() const override { return w_; }
    int32_t height() const override { return h_; }
    bool writePNG(sys::util::OutputStream& out) override {
        ++written;
        out.write(reinterpret_cast<const uint8_t*>(png.data()), png.size());
        return true;
    }
    std::shared_ptr<const std::vector<uint8_t>> sourcePng() const override { return source; }
    PngJob pngJob() const override {
        if (!offersJob) return {};
        if (jobFails) return [] { return std::shared_ptr<const std::vector<uint8_t>>(); };
        auto bytes = std::make_shared<const std::vector<uint8_t>>(png.begin(), png.end());
        return [bytes] { return bytes; };
    }
    void preSerlialize() override { ++preSerialized; }
    void postSerialize() override {
        AbsToolkitImage::postSerialize();
        ++postSerialized;
    }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override {
        auto copy = doc::core::makeRef<FakeImage>(w_, h_);
        copy->png = png;
        return copy;
    }

private:
    int32_t w_, h_;
};

}  // namespace zarto::test
