#pragma once
// A picture for core tests: a fixed size, counts of the serialisation
// hooks, and the bytes it was decoded from ("PNG" unless given) as its PNG.
#include <string>

#include "zarto/doc/core/part/AbsToolkitImage.h"

namespace zarto::test {

class FakeImage : public doc::core::AbsToolkitImage {
public:
    FakeImage(int32_t w = 4, int32_t h = 3) : w_(w), h_(h) {}
    // The bytes it writes as its PNG.
    std::string png = "PNG";
    int preSerialized = 0;
    int postSerialized = 0;

    int32_t width() const override { return w_; }
    int32_t height() const override { return h_; }
    bool writePNG(sys::util::OutputStream& out) override {
        out.write(reinterpret_cast<const uint8_t*>(png.data()), png.size());
        return true;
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
