/*
 * Connects the core to Qt: install hands over a provider and a run-later function, and through the
 * factories so made the core gets its font managers and decoded pictures.
 */
#include "zartofx/sys/fx/ZrtFxFactory.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "zartofx/sys/fx/FX_FontManager.h"
#include "zartofx/sys/fx/ZrtFxImage.h"

namespace zartofx::sys::fx {

std::unique_ptr<zarto::sys::central::AbsFontManager> ZrtFxFactory::newFontManager() {
    return std::make_unique<FX_FontManager>();
}

zarto::doc::core::Ref<zarto::doc::core::AbsToolkitImage> ZrtFxFactory::newImage(std::span<const uint8_t> encoded) {
    auto image = zarto::doc::core::makeRef<ZrtFxImage>(encoded);
    // The constructor reports no failure, so a null QImage is the only sign that the bytes gave no
    // picture.
    if (image->image().isNull()) return nullptr;
    return image;
}

bool ZrtFxFactory::runLaterOnUi(std::function<void()> task) {
    // The application object lives on the UI thread: a queued call on it
    // runs there, after the events already posted.
    QCoreApplication* app = QCoreApplication::instance();
    // False means that the task was not queued and will not run.
    if (!app || !task) return false;
    return QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}

void ZrtFxFactory::install() {
    // Each call of the provider makes a new factory, which costs little as the class adds no state
    // of its own.
    zarto::sys::central::AbsToolkitFactory::installProvider(
        []() -> std::shared_ptr<zarto::sys::central::AbsToolkitFactory> { return std::make_shared<ZrtFxFactory>(); });
    zarto::sys::central::AbsToolkitFactory::installRunLater(&ZrtFxFactory::runLaterOnUi);
}

}  // namespace zartofx::sys::fx
