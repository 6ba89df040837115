#pragma once
// The picture an image part holds, as the core sees it. The toolkit decodes
// and keeps the pixels; the core asks for the size, has the pixels turned
// into a copyable form around serialised copies (preSerlialize and
// postSerialize) and has the picture written as PNG when a package is saved.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "zarto/doc/core/object/CoreComponent.h"
#include "zarto/sys/util/OutputStream.h"

namespace zarto::doc::core {

class AbsToolkitImage : public CoreComponent {
public:
    // The picture's size in pixels; 0 and 0 for a picture that did not decode.
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    // The picture as an RGBA PNG into the stream, which stays open for the
    // caller. Failures are reported here (E051) and answer false; the stream
    // then holds what was written before the failure.
    virtual bool writePNG(sys::util::OutputStream& out) = 0;
    // The PNG file the picture was read from, when showing that file shows
    // exactly the pixels the program draws; null otherwise. It never changes.
    virtual std::shared_ptr<const std::vector<uint8_t>> sourcePng() const { return nullptr; }
    // The picture's PNG encoding as a job another thread may run while the
    // UI thread goes on: it holds its own share of the pixels, which never
    // change, and touches nothing else. It answers null when the picture
    // cannot be encoded (nothing is reported). Empty where the picture
    // offers none; writePNG then does the work.
    using PngJob = std::function<std::shared_ptr<const std::vector<uint8_t>>()>;
    virtual PngJob pngJob() const { return {}; }
};

}  // namespace zarto::doc::core
