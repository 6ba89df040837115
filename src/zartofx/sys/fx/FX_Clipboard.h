#pragma once
// The application's clipboard on the toolkit's: each of the program's own
// formats is a data format named as it is ("ZrtBook", "ZrtPage",
// "ZrtMarquee", "ZrtImage", "ZrtTextPacket"), beside plain text and an image
// (image/png to other programs). A put sets one data object holding all its
// entries, so a picture and its image part arrive together. Which formats
// are present is kept and renewed whenever the clipboard changes, so the
// queries that every refresh asks read no data.
//
// The store is the system clipboard (the clipboard mode only), or for tests
// one held in memory.
#include <QImage>
#include <QMimeData>
#include <QObject>
#include <memory>
#include <set>
#include <string>

#include "zarto/sys/central/AbsClipboard.h"

namespace zartofx::sys::fx {

class FX_Clipboard : public zarto::sys::central::AbsClipboard {
public:
    // Where the data object lives.
    class Store {
    public:
        virtual ~Store() = default;
        // None while the clipboard holds nothing.
        virtual const QMimeData* data() const = 0;
        virtual void set(std::unique_ptr<QMimeData> data) = 0;
    };
    // A store in memory, which other programs never see.
    static std::unique_ptr<Store> memoryStore();

    // Over the system clipboard; over a store in memory where the program
    // runs without a toolkit application.
    FX_Clipboard();
    explicit FX_Clipboard(std::unique_ptr<Store> store);
    ~FX_Clipboard() override;
    FX_Clipboard(const FX_Clipboard&) = delete;
    FX_Clipboard& operator=(const FX_Clipboard&) = delete;

    void replace(Entries entries) override;
    bool holds(std::string_view format) const override;
    std::optional<std::string> bytes(std::string_view format) const override;
    bool holdsText() const override { return text_; }
    std::optional<std::string> text() const override;
    bool holdsImage() const override { return image_; }
    zarto::doc::core::Ref<zarto::doc::core::AbsToolkitImage> image() const override;

    // Reads the formats present again (the store changed).
    void renew();
    // The data object as it stands (tests look at it); none when empty.
    const QMimeData* data() const { return store_->data(); }

    std::string_view shortName() const override { return "FX_Clipboard"; }

private:
    std::unique_ptr<Store> store_;
    std::unique_ptr<QObject> watcher_;  // renews on the system clipboard's change
    std::set<std::string, std::less<>> formats_;
    bool text_ = false;
    bool image_ = false;
};

}  // namespace zartofx::sys::fx
