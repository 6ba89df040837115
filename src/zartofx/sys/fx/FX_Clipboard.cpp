/*
 * Puts clipboard content together as one QMimeData and reads it back through a replaceable store.
 * A write builds the whole object, hands it to the store and then renews the kept format names and
 * flags. Presence queries answer from those kept values, while the reads of bytes, text and image
 * go to the store's current object each time.
 */
#include "zartofx/sys/fx/FX_Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "zartofx/sys/fx/ZrtFxImage.h"

namespace zartofx::sys::fx {

namespace {

class SystemStore : public FX_Clipboard::Store {
public:
    const QMimeData* data() const override { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); }
    void set(std::unique_ptr<QMimeData> data) override {
        // The system clipboard takes ownership of the object, hence the release.
        QGuiApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
    }
};

class MemoryStore : public FX_Clipboard::Store {
public:
    const QMimeData* data() const override { return data_.get(); }
    // Frees the previous object, so a pointer got from data() earlier is dead after this.
    void set(std::unique_ptr<QMimeData> data) override { data_ = std::move(data); }

private:
    std::unique_ptr<QMimeData> data_;
};

// Widens byte by byte; an ASCII name such as "ZrtPage" comes back unchanged from the toStdString
// in renew().
QString formatName(std::string_view format) {
    return QString::fromLatin1(format.data(), static_cast<qsizetype>(format.size()));
}

}  // namespace

std::unique_ptr<FX_Clipboard::Store> FX_Clipboard::memoryStore() { return std::make_unique<MemoryStore>(); }

FX_Clipboard::FX_Clipboard() {
    // The cast gives null both without an application and with a console-only one, and neither has
    // a clipboard.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        store_ = std::make_unique<SystemStore>();
        watcher_ = std::make_unique<QObject>();
        // With the watcher as context, the connection ends when it is destroyed, so the lambda
        // never runs on a dead `this`.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, watcher_.get(), [this] { renew(); });
    } else {
        store_ = memoryStore();
    }
    renew();
}

FX_Clipboard::FX_Clipboard(std::unique_ptr<Store> store) : store_(std::move(store)) { renew(); }

FX_Clipboard::~FX_Clipboard() = default;

void FX_Clipboard::renew() {
    // Cleared before the null check, so an emptied store leaves no stale answers.
    formats_.clear();
    text_ = image_ = false;
    const QMimeData* d = store_->data();
    if (!d) return;
    for (const QString& f : d->formats()) formats_.insert(f.toStdString());
    text_ = d->hasText();
    image_ = d->hasImage();
}

void FX_Clipboard::replace(Entries entries) {
    auto d = std::make_unique<QMimeData>();
    for (const auto& [name, b] : entries.own)
        d->setData(formatName(name), QByteArray(b.data(), static_cast<qsizetype>(b.size())));
    if (entries.text) d->setText(QString::fromUtf8(entries.text->data(), static_cast<qsizetype>(entries.text->size())));
    // An absent picture, one of another class or a null one adds no image entry; the other entries
    // are still put.
    if (auto* picture = dynamic_cast<ZrtFxImage*>(entries.image.get()); picture && !picture->image().isNull())
        d->setImageData(picture->image());
    store_->set(std::move(d));
    // The system clipboard signals the change; a store in memory does not.
    renew();
}

bool FX_Clipboard::holds(std::string_view format) const { return formats_.find(format) != formats_.end(); }

std::optional<std::string> FX_Clipboard::bytes(std::string_view format) const {
    const QMimeData* d = store_->data();
    // Tells a missing format (none) from one present with zero bytes (an empty string).
    if (!d || !d->hasFormat(formatName(format))) return std::nullopt;
    const QByteArray b = d->data(formatName(format));
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::optional<std::string> FX_Clipboard::text() const {
    const QMimeData* d = store_->data();
    if (!d || !d->hasText()) return std::nullopt;
    return d->text().toStdString();
}

zarto::doc::core::Ref<zarto::doc::core::AbsToolkitImage> FX_Clipboard::image() const {
    const QMimeData* d = store_->data();
    if (!d || !d->hasImage()) return nullptr;
    const QImage picture = qvariant_cast<QImage>(d->imageData());
    if (picture.isNull()) return nullptr;
    // The wrap refuses a picture beyond the decoder's limits: it comes out empty.
    return zarto::doc::core::makeRef<ZrtFxImage>(picture);
}

}  // namespace zartofx::sys::fx
