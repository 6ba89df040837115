#pragma once
// A picture for core tests: a fixed size, counts of the serialisation
// hooks, and a few fixed bytes as its PNG.
#include "zarto/doc/core/part/AbsToolkitImage.h"

namespace zarto::test {

class FakeImage : public doc::core::AbsToolkitImage {
public:
    FakeImage(int32_t w = 4, int32_t h = 3) : w_(w), h_(h) {}
    int preSerialized = 0;
    int postSerialized = 0;

    int32_t width() const override { return w_; }
    int32_t height() const override { return h_; }
    bool writePNG(sys::util::OutputStream& out) override {
        static const uint8_t bytes[] = {'P', 'N', 'G'};
        out.write(bytes, sizeof bytes);
        return true;
    }
    void preSerlialize() override { ++preSerialized; }
    void postSerialize() override {
        AbsToolkitImage::postSerialize();
        ++postSerialized;
    }
    doc::core::Ref<doc::core::CoreComponent> newClone() const override { return doc::core::makeRef<FakeImage>(w_, h_); }

private:
    int32_t w_, h_;
};

}  // namespace zarto::test
