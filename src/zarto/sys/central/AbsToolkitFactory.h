#pragma once
// The toolkit's factory handed to package building: it makes the objects the
// core needs but may not name, such as a package's font manager.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "zarto/doc/core/object/Ref.h"
#include "zarto/doc/core/object/ZrtObj.h"
#include "zarto/doc/core/part/AbsToolkitImage.h"
#include "zarto/sys/central/AbsFontManager.h"

namespace zarto::sys::central {

class AbsToolkitFactory : public doc::core::ZrtObj {
public:
    // A new font manager with no embedded fonts.
    virtual std::unique_ptr<AbsFontManager> newFontManager() = 0;
    // A picture decoded from the bytes of a package entry; none when the
    // bytes are no picture this toolkit reads.
    virtual doc::core::Ref<doc::core::AbsToolkitImage> newImage(std::span<const uint8_t> encoded) { return nullptr; }

    // The toolkit installs how its factory is made, once at start-up; the
    // New command and the file readers ask for a new one here.
    using Provider = std::shared_ptr<AbsToolkitFactory> (*)();
    static void installProvider(Provider provider) noexcept { provider_ = provider; }
    // None while no toolkit is installed.
    static std::shared_ptr<AbsToolkitFactory> newFactory() { return provider_ ? provider_() : nullptr; }

    // The toolkit's run-later call: hands a task to the UI thread, where it
    // runs after the events already queued, in the order posted. Callable
    // from any thread. Answers false (the task is dropped) while no toolkit
    // is installed or the toolkit cannot take it.
    using RunLater = bool (*)(std::function<void()> task);
    static void installRunLater(RunLater runLater) noexcept { runLater_ = runLater; }
    static bool runLater(std::function<void()> task) { return runLater_ ? runLater_(std::move(task)) : false; }

private:
    static inline Provider provider_ = nullptr;
    static inline RunLater runLater_ = nullptr;
};

}  // namespace zarto::sys::central
